#pragma once

#include <cstdint>

#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI {

// The platform message behind an event: its receiver, selector and
// arguments, and a way to run the superclass's implementation of it (the
// platform's default handling).
class INativeEvent
{
public:
  // The superclass's answer, pointer-sized; 0 when it was not called.
  virtual std::intptr_t CallSuper(NativeClassHandle superclass) = 0;
  virtual NativeObjectHandle GetObject() = 0;
  virtual NativeSelectorHandle GetSelector() = 0;
  // The platform's event object, or null.
  virtual NativeEventObjectHandle GetNSEvent() = 0;
  // The message's argument block, or null.
  virtual void* GetArguments() = 0;
  virtual ~INativeEvent() = default;
};

} // namespace Tessel::GUI
