#pragma once

#include "gui/GUI/IEvent.h"
#include "gui/GUI/IWindowProc.h"

namespace Tessel::GUI {

// Runs the platform's default handling of the native message an event came
// from, through the owner's native event procedure (none: nothing).
inline void HandBackToNative(IWindowProc* procedure, const IEvent& event)
{
  if (procedure != nullptr)
    procedure->CallNativeDefault(event.GetNativeEvent());
}

} // namespace Tessel::GUI
