#pragma once

// Objective-C++ only.
#import <AppKit/AppKit.h>

#include <algorithm>
#include <vector>

namespace Tessel::GUI::Testing {

// The windows a test has already acted on (the panels it answered), told
// apart from new ones. Each is kept alive while the set lives: a panel that
// the code under test releases once answered leaves its address free, the
// next panel it makes may take it (the optimised build's allocator does,
// the sanitised one's quarantine hides it), and a bare address would then
// pass the new panel off as answered and leave its modal loop waiting.
class CSeenWindows
{
public:
  CSeenWindows() = default;
  ~CSeenWindows()
  {
    for (NSWindow* window : m_windows)
      [window release];
  }
  CSeenWindows(const CSeenWindows&) = delete;
  CSeenWindows& operator=(const CSeenWindows&) = delete;

  // True the first time a window is given; from then on it is kept.
  bool Add(NSWindow* window)
  {
    if (window == nil || std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end())
      return false;
    m_windows.push_back([window retain]);
    return true;
  }

private:
  std::vector<NSWindow*> m_windows;
};

} // namespace Tessel::GUI::Testing
