#include <gtest/gtest.h>

#include "platform/cocoa/PerformThenWake.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

// Stops the application's modal loop as a panel's button does, but touches
// no window: nothing comes from the X server after the stop.
@interface TesselPerformThenWakeTestStopper : NSObject
{
@public
  int m_stops;
  NSTimeInterval m_stoppedAt;
}
- (void)stop:(id)unused;
- (void)press:(NSTimer*)timer;
- (void)giveUp:(NSTimer*)timer;
@end

@implementation TesselPerformThenWakeTestStopper
- (void)stop:(id)__attribute__((unused))unused
{
  ++m_stops;
  m_stoppedAt = [NSDate timeIntervalSinceReferenceDate];
  [NSApp stopModal];
}
- (void)press:(NSTimer*)__attribute__((unused))timer
{
  Tessel::Platform::Cocoa::PerformThenWake(self, @selector(stop:), nil);
}
// The deadline of a round whose stop never came.
- (void)giveUp:(NSTimer*)__attribute__((unused))timer
{
  [NSApp stopModal];
  Tessel::Platform::Cocoa::WakeEventLoop();
}
@end

// Counts its runs; each run lets the default mode's loop take what is due,
// as a button's click does to show its highlight.
@interface TesselPerformThenWakeTestNester : NSObject
{
@public
  int m_runs;
}
- (void)run:(id)unused;
@end

@implementation TesselPerformThenWakeTestNester
- (void)run:(id)__attribute__((unused))unused
{
  ++m_runs;
  [[NSRunLoop currentRunLoop] runMode:NSDefaultRunLoopMode beforeDate:[NSDate distantPast]];
}
@end

namespace Tessel::Platform::Cocoa {
namespace {

class PerformThenWakeTest : public Testing::CGUITest
{
};

// An action that stops a modal loop, asked for from that loop's timer (as
// the host's scripted presses are), ends the loop at once, round after
// round, though no event of the user's or the X server's follows it. A loop
// left waiting runs on until its next timer: here the deadline's.
TEST_F(PerformThenWakeTest, AModalLoopStoppedByTheActionEndsWithNoOtherEvent)
{
  constexpr int kRounds = 100;
  constexpr NSTimeInterval kDeadlineSeconds = 10;
  NSWindow* panel = MakeWindow(NSMakeSize(60, 40));
  ASSERT_TRUE(Show(panel));
  TesselPerformThenWakeTestStopper* stopper = [[TesselPerformThenWakeTestStopper alloc] init];
  NSRunLoop* loop = [NSRunLoop currentRunLoop];
  for (int round = 0; round < kRounds && !HasFailure(); ++round)
  {
    NSTimer* press = [NSTimer timerWithTimeInterval:0
                                             target:stopper
                                           selector:@selector(press:)
                                           userInfo:nil
                                            repeats:NO];
    NSTimer* giveUp = [NSTimer timerWithTimeInterval:kDeadlineSeconds
                                              target:stopper
                                            selector:@selector(giveUp:)
                                            userInfo:nil
                                             repeats:NO];
    [loop addTimer:press forMode:NSModalPanelRunLoopMode];
    [loop addTimer:giveUp forMode:NSModalPanelRunLoopMode];
    [NSApp runModalForWindow:panel];
    const NSTimeInterval ranOn = [NSDate timeIntervalSinceReferenceDate] - stopper->m_stoppedAt;
    [press invalidate];
    [giveUp invalidate];
    ASSERT_EQ(stopper->m_stops, round + 1) << "round " << round << ": the stop never ran";
    EXPECT_LT(ranOn, kDeadlineSeconds / 2) << "round " << round << ": the loop ran on after it was stopped";
  }
  [stopper release];
}

// An action run from the modal panel mode's loop that runs the default
// mode's loop inside it (a scripted answer that opens a question, whose
// button shows its click's highlight there) runs once: the action waits in
// both modes, and ran again from the inner loop, answering twice.
TEST_F(PerformThenWakeTest, AnActionThatRunsTheOtherModesLoopRunsOnce)
{
  TesselPerformThenWakeTestNester* nester = [[TesselPerformThenWakeTestNester alloc] init];
  PerformThenWake(nester, @selector(run:), nil);
  NSRunLoop* loop = [NSRunLoop currentRunLoop];
  EXPECT_TRUE(Testing::RunUntil([&] { return nester->m_runs > 0; }, 10, NSModalPanelRunLoopMode));
  // Whatever else was due in either mode.
  [loop runMode:NSModalPanelRunLoopMode beforeDate:[NSDate distantPast]];
  [loop runMode:NSDefaultRunLoopMode beforeDate:[NSDate distantPast]];
  EXPECT_EQ(nester->m_runs, 1);
  [nester release];
}

} // namespace
} // namespace Tessel::Platform::Cocoa
