#include <gtest/gtest.h>

#include <vector>

#include "platform/cocoa/RunLoopTimers.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;
using Testing::RunUntil;

void Count(RunLoopTimerRef, void* info)
{
  ++*static_cast<int*>(info);
}

using RunLoopTimersTest = CGUITest;

// A one-shot timer (interval 0) runs once while a repeating one keeps
// running; timers released without being added, and null handles, do
// nothing.
TEST_F(RunLoopTimersTest, OneShotAndRepeatingTimersAndNullHandles)
{
  RunLoopRef runLoop = GetCurrentRunLoop();
  ASSERT_NE(runLoop, nullptr);
  EXPECT_GT(AbsoluteTimeGetCurrent(), 0);

  int once = 0;
  int repeating = 0;
  RunLoopTimerRef oneShot = RunLoopTimerCreate(AbsoluteTimeGetCurrent(), 0, &Count, &once);
  RunLoopTimerRef periodic = RunLoopTimerCreate(AbsoluteTimeGetCurrent() + 0.01, 0.01, &Count, &repeating);
  ASSERT_NE(oneShot, nullptr);
  ASSERT_NE(periodic, nullptr);
  RunLoopAddTimer(runLoop, oneShot);
  RunLoopAddTimer(runLoop, periodic);
  EXPECT_EQ(once, 0);
  EXPECT_TRUE(RunUntil([&] { return repeating >= 5; }));
  EXPECT_EQ(once, 1);
  RunLoopRemoveTimer(runLoop, periodic);
  const int stopped = repeating;
  RunLoopTimerRelease(periodic);
  RunLoopTimerRelease(oneShot);

  int reference = 0;
  RunLoopTimerRef later = RunLoopTimerCreate(AbsoluteTimeGetCurrent() + 0.01, 0.01, &Count, &reference);
  RunLoopAddTimer(runLoop, later);
  EXPECT_TRUE(RunUntil([&] { return reference >= 3; }));
  EXPECT_EQ(repeating, stopped);
  RunLoopTimerRelease(later);

  RunLoopTimerRelease(RunLoopTimerCreate(AbsoluteTimeGetCurrent(), 1, &Count, &reference));
  RunLoopAddTimer(nullptr, nullptr);
  RunLoopAddTimer(runLoop, nullptr);
  RunLoopRemoveTimer(runLoop, nullptr);
  RunLoopTimerRelease(nullptr);
}

} // namespace
} // namespace Tessel::Platform::Cocoa
