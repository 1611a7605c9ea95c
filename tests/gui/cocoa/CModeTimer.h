#pragma once

// Objective-C++ only.
#import <AppKit/AppKit.h>

#include <functional>
#include <utility>

#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI::Testing {

// Runs a function on every tick of a repeating timer scheduled in one
// run-loop mode only: the way a test acts from inside a loop that Cocoa runs
// itself (a modal panel's, a menu's tracking) and ends it from there.
class CModeTimer
{
public:
  CModeTimer(NSString* mode, std::function<void()> tick, double interval = 0.05)
    : m_command(std::move(tick)), m_target(OSXGUIUtils::CreateActionTarget(&m_command))
  {
    m_timer = [NSTimer timerWithTimeInterval:interval
                                      target:m_target
                                    selector:@selector(onAction:)
                                    userInfo:nil
                                     repeats:YES];
    [[NSRunLoop currentRunLoop] addTimer:m_timer forMode:mode];
  }

  ~CModeTimer()
  {
    [m_timer invalidate];
    [m_target release];
  }

  CModeTimer(const CModeTimer&) = delete;
  CModeTimer& operator=(const CModeTimer&) = delete;

private:
  Tessel::Testing::CFunctionCommand m_command;
  id m_target;
  NSTimer* m_timer;
};

// Posts an application-defined event: a loop that Cocoa runs waits for the
// next event before it looks whether it was told to stop, and when the test
// stops it from a timer no real event may come.
inline void WakeEventLoop()
{
  OSXGUIUtils::WakeEventLoop();
}

} // namespace Tessel::GUI::Testing
