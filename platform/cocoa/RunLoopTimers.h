#pragma once

// Run-loop timers in the shape of Core Foundation's (which GNUstep lacks),
// over NSTimer and NSRunLoop: a run loop handle, timers with a C callout and
// an info pointer, and the absolute time. The default run-loop mode is
// used, so the timers pause while a modal or event-tracking loop runs, but
// for those added to modal loops as well.
//
// Threads: a timer belongs to the thread of the run loop it is added to;
// create, add, remove and release it there.
namespace Tessel::Platform::Cocoa {

// The NSRunLoop of a thread, not retained.
using RunLoopRef = void*;
using RunLoopTimerRef = struct RunLoopTimer*;
// Seconds since the first instant of 2001 (UTC).
using AbsoluteTime = double;
using RunLoopTimerCallout = void (*)(RunLoopTimerRef timer, void* info);

// The current thread's run loop (made on first use).
RunLoopRef GetCurrentRunLoop();
AbsoluteTime AbsoluteTimeGetCurrent();

// A timer that first fires at fireDate, then every interval seconds; an
// interval of 0 or less makes a one-shot timer. It does nothing until added.
// Null when the native timer cannot be made.
RunLoopTimerRef RunLoopTimerCreate(AbsoluteTime fireDate, double interval, RunLoopTimerCallout callout, void* info);
// Schedules the timer in the run loop's default mode; nothing for null.
void RunLoopAddTimer(RunLoopRef runLoop, RunLoopTimerRef timer);
// The same, and in the mode of a modal loop (a modal window, an alert, a
// file panel): the timer goes on while one runs.
void RunLoopAddTimerInModalLoops(RunLoopRef runLoop, RunLoopTimerRef timer);
// Stops the timer for good (NSRunLoop cannot take a timer back, so it is
// invalidated: it cannot be added again). Nothing for null.
void RunLoopRemoveTimer(RunLoopRef runLoop, RunLoopTimerRef timer);
// Stops the timer and frees it; nothing for null.
void RunLoopTimerRelease(RunLoopTimerRef timer);

} // namespace Tessel::Platform::Cocoa
