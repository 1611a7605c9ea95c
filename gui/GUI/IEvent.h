#pragma once

#include "gui/GUI/INativeEvent.h"

namespace Tessel::GUI {

// An input or window event handed to the targets. Event objects live for one
// call and own nothing.
class IEvent
{
public:
  // The native message the event came from, for the platform's default
  // handling.
  virtual INativeEvent& GetNativeEvent() const = 0;
  virtual ~IEvent() = default;
};

} // namespace Tessel::GUI
