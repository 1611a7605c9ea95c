#pragma once

// Pointer moves through the X server (XTEST), as a hand makes them: the
// measure of a move as the user meets it, the server's round trip and the
// application's event road included.

#import <AppKit/AppKit.h>

#include <cmath>

namespace Tessel::Benchmarks {

// Draws what the window has to draw; true once nothing is left to draw.
inline bool DrawUntilDone(NSWindow* window)
{
  for (int pass = 0; pass < 4 && [window viewsNeedDisplay]; ++pass)
    [window displayIfNeeded];
  return ![window viewsNeedDisplay];
}

// Handles the application's events until a mouse move at the window point
// came, drawing what each asks for; false when none came within a second.
// Then the run loop looks at its timers, as a host's does while it waits
// for the hand's next move: the moves come faster than a hand's, each
// already read from X when asked for, so the loop never waits and never
// looks on its own. GNUstep drops the timers that ended (a tool tip's
// delay timer at every leave) only when it looks: left, they pile up, one
// a hover, and every timer added scans them all.
inline bool HandleMoveTo(NSWindow* window, NSPoint point)
{
  NSDate* deadline = [NSDate dateWithTimeIntervalSinceNow:1.0];
  for (;;)
  {
    NSAutoreleasePool* passPool = [[NSAutoreleasePool alloc] init];
    NSEvent* event =
      [NSApp nextEventMatchingMask:NSAnyEventMask untilDate:deadline inMode:NSDefaultRunLoopMode dequeue:YES];
    bool arrived = false;
    if (event != nil)
    {
      const NSPoint at = [event locationInWindow];
      // The server moves to whole pixels.
      arrived = [event type] == NSMouseMoved && [event window] == window && std::fabs(at.x - point.x) <= 1 &&
                std::fabs(at.y - point.y) <= 1;
      [NSApp sendEvent:event];
    }
    DrawUntilDone(window);
    if (arrived)
      [[NSRunLoop currentRunLoop] limitDateForMode:NSDefaultRunLoopMode];
    [passPool release];
    if (arrived || event == nil)
      return arrived;
  }
}

} // namespace Tessel::Benchmarks
