#pragma once

// Which tests CTest runs alone, in a process and on a display of their own:
// those whose name ("<suite>.<test>") holds one of the marks of
// cmake/AloneTests.cmake, the list the test listing
// (cmake/DiscoverSuites.cmake) schedules by and this library is compiled
// with.

#include <string>

namespace Tessel::Testing {

// Whether the test so named ("<suite>.<test>") runs alone.
bool RunsAlone(const std::string& name);

// The marks, as a message naming them reads: "...RealPointer..." or
// "...RealFocus...".
std::string AloneTestMarks();

} // namespace Tessel::Testing
