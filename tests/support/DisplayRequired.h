#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace Tessel::Testing {

// Whether the tests run under the test command (scripts/test.sh sets
// TESSEL_DISPLAY_REQUIRED), which always gives them an X display: a GUI
// test that finds none there has lost it and fails instead of passing as
// skipped. Run by hand without a display, it is skipped.
inline bool DisplayRequired()
{
  const char* required = std::getenv("TESSEL_DISPLAY_REQUIRED");
  return required != nullptr && required[0] != 0 && required[0] != '0';
}

} // namespace Tessel::Testing

// Ends the calling test function without a display (or what the display
// should have): failed under the test command, skipped otherwise.
#define TESSEL_SKIP_WITHOUT_DISPLAY(message)                                                                           \
  do                                                                                                                   \
  {                                                                                                                    \
    if (::Tessel::Testing::DisplayRequired())                                                                          \
      GTEST_FAIL() << (message) << " (the test command provides one)";                                                 \
    else                                                                                                               \
      GTEST_SKIP() << (message);                                                                                       \
  } while (false)
