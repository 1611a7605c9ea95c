#pragma once

// The gestures and the keys the manual's tables tell a musician, as their
// first columns name them, in their order. The manual's test reads exactly
// these from the built manual; the factory skin's window test performs each
// gesture on the editor's knobs, and the screen's key test (ScreenKeysTest)
// each key through the X server, and see what the manual says it does. A
// row added to the manual without a performance, or one the editor stops
// answering, fails one of them.

#include <string>
#include <vector>

namespace Tessel::Testing::Manual {

inline const std::vector<std::string>& Gestures()
{
  static const std::vector<std::string> gestures = {"Drag",      "Shift-drag",   "Right-click",
                                                     "Alt-click", "Double-click", "Mouse wheel"};
  return gestures;
}

inline const std::vector<std::string>& Keys()
{
  static const std::vector<std::string> keys = {"Up or Right", "Down or Left", "Page Up or Page Down", "- or keypad +",
                                                "+", "d", "e"};
  return keys;
}

} // namespace Tessel::Testing::Manual
