#pragma once

#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/IEventProvider.h"
#include "foundation/System/IThreadInvoker.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::GUI {

// The native object of a widget or window.
class ISystemObject
{
public:
  // Destroys the native object (the toolkit object stays).
  virtual void Destroy() = 0;
  // Fired when the native object goes away.
  virtual Core::IEventProvider& GetDestroyedEvent() = 0;
  virtual bool Exists() const = 0;
  virtual Core::C2DSize GetNativeSize() = 0;
  virtual Core::C2DRectangle GetClientRectangle() = 0;
  // The timer provider and thread invoker of the object's GUI thread.
  virtual System::ITimerProvider* GetTimerProvider() = 0;
  virtual System::IThreadInvoker* GetThreadInvoker() = 0;
  virtual ~ISystemObject() = default;
};

} // namespace Tessel::GUI
