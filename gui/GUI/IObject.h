#pragma once

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/IEventProvider.h"
#include "foundation/Core/TIArgEventProvider.h"
#include "graphics/I2DSize.h"
#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI {

class IEvent;

// What widgets, light widgets and windows share: enabled state, size,
// visibility, position, focus and opacity, each with its change event, and
// the input events they receive. Positions are in whole pixels, top-left
// origin: a widget's relative to its parent, a window's on the screen.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize
{
public:
  using InputEventProvider = Core::TIArgEventProvider<const IEvent&>;

  // The native window that holds the object; null when there is none.
  virtual NativeWindowHandle GetNativeWindow() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  // Visible on the screen, ancestors and host included.
  virtual bool IsShown() = 0;
  virtual Core::IEventProvider& GetVisibleChangedEvent() = 0;
  virtual void SetPosition(const Core::C2DPoint& position) = 0;
  virtual void MoveBy(const Core::C2DPoint& delta) = 0;
  virtual Core::C2DPoint GetPosition() = 0;
  virtual void BringToFront() = 0;
  virtual bool IsTransparent() = 0;
  virtual void SetFocus(bool focus) = 0;
  virtual bool HasFocus() = 0;
  virtual Core::IEventProvider& GetFocusChangedEvent() = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual float GetAlpha() const = 0;
  virtual Core::IEventProvider& GetAlphaChangedEvent() = 0;
  // Told every input event the object receives.
  virtual InputEventProvider& GetEventProvider() = 0;
};

} // namespace Tessel::GUI
