#pragma once

// Pointer moves posted straight into the application's queue: the in-process
// measure of what a move costs, without the X server's round trip.

#import <AppKit/AppKit.h>

namespace Tessel::Benchmarks {

// A window point of a point of the view (y down from its top-left).
inline NSPoint InWindow(NSView* view, double x, double y)
{
  const double inView = [view isFlipped] ? y : NSHeight([view bounds]) - y;
  return [view convertPoint:NSMakePoint(x, inView) toView:nil];
}

// Posts a move to the window point and hands every queued event to the
// application (which also fires the timers they start, as between real
// events); whether the move asked for a redraw.
inline bool PostMoveAndHandle(NSWindow* window, NSPoint point)
{
  NSEvent* event = [NSEvent mouseEventWithType:NSMouseMoved
                                      location:point
                                 modifierFlags:0
                                     timestamp:0
                                  windowNumber:[window windowNumber]
                                       context:nil
                                   eventNumber:0
                                    clickCount:0
                                      pressure:0];
  [NSApp postEvent:event atStart:NO];
  bool redraw = false;
  while (NSEvent* queued = [NSApp nextEventMatchingMask:NSAnyEventMask
                                              untilDate:[NSDate distantPast]
                                                 inMode:NSDefaultRunLoopMode
                                                dequeue:YES])
  {
    [NSApp sendEvent:queued];
    if (queued == event && [window viewsNeedDisplay])
      redraw = true;
  }
  return redraw;
}

} // namespace Tessel::Benchmarks
