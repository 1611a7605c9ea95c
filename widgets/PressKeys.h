#pragma once

#include "gui/GUI/IKeyEvent.h"

namespace Tessel::DataModel::GUIWidgets {

// Return, the four arrows, Page Up and Page Down: the keys that press the
// parameter button and the toggle switch at key down and let them go at
// key up.
bool IsPressKey(const GUI::IKeyEvent& event);

} // namespace Tessel::DataModel::GUIWidgets
