#pragma once

#include "gui/GUI/INativeEvent.h"

namespace Tessel::GUI {

// The native event procedure of a widget or window: runs the platform's
// default handling of a native event.
class IWindowProc
{
public:
  virtual void CallNativeDefault(INativeEvent& event) = 0;
  virtual ~IWindowProc() = default;
};

} // namespace Tessel::GUI
