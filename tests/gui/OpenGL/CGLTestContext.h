#pragma once

#include <string>

namespace Tessel::Testing {

// The GL context of the 3D tests: Mesa's software renderer on the X display
// that scripts/with-display.sh provides, drawing into a framebuffer object
// of kSize x kSize RGBA pixels (no window-system flip, so feedback
// coordinates come back exactly as drawn).
//
// Made once per process and kept until exit: closing the display unloads
// Mesa's driver, whose remaining allocations LeakSanitizer could then no
// longer attribute to it.
class CGLTestContext
{
public:
  static constexpr int kSize = 65;

  // Makes the context current on the calling thread, creating it first;
  // false with the reason when there is no display or GL fails.
  static bool MakeCurrent(std::string& reason);
};

} // namespace Tessel::Testing
