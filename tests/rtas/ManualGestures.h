#pragma once

// The gestures the manual's table tells a musician, as its first column
// names them, in its order. The manual's test reads exactly these from the
// built manual; the factory skin's window test performs each on the
// editor's knobs and sees what the manual says it does. A gesture added to
// the manual without a performance, or one the editor stops answering,
// fails one of the two.

#include <string>
#include <vector>

namespace Tessel::Testing::Manual {

inline const std::vector<std::string>& Gestures()
{
  static const std::vector<std::string> gestures = {"Drag",      "Shift-drag",   "Right-click",
                                                     "Alt-click", "Double-click", "Mouse wheel"};
  return gestures;
}

} // namespace Tessel::Testing::Manual
