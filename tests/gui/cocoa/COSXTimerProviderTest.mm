#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "foundation/System/CPollClock.h"
#include "foundation/System/TSkippableTickCommand.h"
#include "gui/cocoa/COSXTimerProvider.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI {
namespace {

using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;

// Appends its name to a shared log on each run; counts deletions.
struct CTick : Core::ICommand
{
  std::vector<std::string>* log;
  std::string name;
  int* deleted;
  std::function<void()> then;
  CTick(std::vector<std::string>* l, std::string n, int* d) : log(l), name(std::move(n)), deleted(d) {}
  ~CTick() override { ++*deleted; }
  void Execute() override
  {
    log->push_back(name);
    if (then)
      then();
  }
};

class COSXTimerProviderTest : public CGUITest
{
protected:
  int Count(const std::string& name) const
  {
    int count = 0;
    for (const std::string& entry : m_log)
      count += entry == name;
    return count;
  }

  std::vector<std::string> m_log;
  int m_deleted = 0;
};

TEST_F(COSXTimerProviderTest, PeriodsOrderTheRunsAndNothingRunsInsideAddTimer)
{
  COSXTimerProvider provider(Platform::Cocoa::GetCurrentRunLoop());
  CTick fast(&m_log, "fast", &m_deleted);
  CTick slow(&m_log, "slow", &m_deleted);
  provider.AddTimer(400, &slow);
  provider.AddTimer(20, &fast);
  EXPECT_TRUE(m_log.empty());
  ASSERT_TRUE(RunUntil([&] { return Count("slow") >= 1; }, 30));
  // Generous bounds: busy machines stretch the periods.
  EXPECT_EQ(m_log.front(), "fast");
  EXPECT_GE(Count("fast"), 3);
  Core::ICommand* slowCommand = &slow;
  Core::ICommand* fastCommand = &fast;
  provider.RemoveTimer(slowCommand, false);
  provider.RemoveTimer(fastCommand, false);
  EXPECT_EQ(slowCommand, &slow);
  EXPECT_EQ(m_deleted, 0);
}

// Made without a run loop on another thread (a host making an editor off
// its GUI thread), the provider runs its timers on the run loop of the
// thread that adds the first one: the widget's own.
TEST_F(COSXTimerProviderTest, WithoutARunLoopItTakesTheOneOfTheThreadAddingTheFirstTimer)
{
  std::unique_ptr<COSXTimerProvider> provider;
  std::thread([&] { provider = std::make_unique<COSXTimerProvider>(); }).join();
  provider->AddTimer(10, nullptr);
  CTick tick(&m_log, "tick", &m_deleted);
  provider->AddTimer(10, &tick);
  EXPECT_TRUE(RunUntil([&] { return Count("tick") >= 2; }, 30));
  Core::ICommand* command = &tick;
  provider->RemoveTimer(command, false);
}

TEST_F(COSXTimerProviderTest, AddingAgainReplacesThePeriod)
{
  COSXTimerProvider provider(Platform::Cocoa::GetCurrentRunLoop());
  CTick replaced(&m_log, "replaced", &m_deleted);
  CTick reference(&m_log, "reference", &m_deleted);
  provider.AddTimer(5000, &replaced);
  provider.AddTimer(20, &replaced);
  provider.AddTimer(300, &reference);
  ASSERT_TRUE(RunUntil([&] { return Count("reference") >= 1; }, 30));
  // One timer at the new period: several runs before the reference, and
  // none left at the old one.
  EXPECT_GE(Count("replaced"), 3);
  // Removed once, nothing of it is left running.
  Core::ICommand* replacedCommand = &replaced;
  provider.RemoveTimer(replacedCommand, false);
  const int replacedRuns = Count("replaced");
  ASSERT_TRUE(RunUntil([&] { return Count("reference") >= 2; }, 30));
  EXPECT_EQ(Count("replaced"), replacedRuns);
  Core::ICommand* command = &reference;
  provider.RemoveTimer(command, false);
}

TEST_F(COSXTimerProviderTest, RemovingStopsAndDeletesOnlyWhenAsked)
{
  COSXTimerProvider provider(Platform::Cocoa::GetCurrentRunLoop());
  CTick kept(&m_log, "kept", &m_deleted);
  CTick reference(&m_log, "reference", &m_deleted);
  Core::ICommand* owned = new CTick(&m_log, "owned", &m_deleted);
  provider.AddTimer(10, &kept);
  provider.AddTimer(10, owned);
  provider.AddTimer(100, &reference);
  ASSERT_TRUE(RunUntil([&] { return Count("kept") >= 1 && Count("owned") >= 1; }, 30));

  Core::ICommand* keptCommand = &kept;
  provider.RemoveTimer(keptCommand, false);
  EXPECT_EQ(keptCommand, &kept);
  provider.RemoveTimer(owned, true);
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(m_deleted, 1);

  const int keptRuns = Count("kept");
  const int ownedRuns = Count("owned");
  const int referenceRuns = Count("reference");
  ASSERT_TRUE(RunUntil([&] { return Count("reference") >= referenceRuns + 2; }, 30));
  EXPECT_EQ(Count("kept"), keptRuns);
  EXPECT_EQ(Count("owned"), ownedRuns);

  // Never added: nothing, unless deletion is asked for; null is ignored.
  CTick never(&m_log, "never", &m_deleted);
  Core::ICommand* neverCommand = &never;
  provider.RemoveTimer(neverCommand, false);
  EXPECT_EQ(neverCommand, &never);
  Core::ICommand* stranger = new CTick(&m_log, "stranger", &m_deleted);
  provider.RemoveTimer(stranger, true);
  EXPECT_EQ(stranger, nullptr);
  EXPECT_EQ(m_deleted, 2);
  Core::ICommand* null = nullptr;
  provider.RemoveTimer(null, true);
  provider.AddTimer(10, nullptr);
  Core::ICommand* referenceCommand = &reference;
  provider.RemoveTimer(referenceCommand, false);
}

TEST_F(COSXTimerProviderTest, PeriodZeroOrLessRunsOnce)
{
  COSXTimerProvider provider(Platform::Cocoa::GetCurrentRunLoop());
  CTick zero(&m_log, "zero", &m_deleted);
  CTick negative(&m_log, "negative", &m_deleted);
  CTick reference(&m_log, "reference", &m_deleted);
  provider.AddTimer(0, &zero);
  provider.AddTimer(-5, &negative);
  EXPECT_TRUE(m_log.empty());
  provider.AddTimer(20, &reference);
  ASSERT_TRUE(RunUntil([&] { return Count("reference") >= 5; }, 30));
  EXPECT_EQ(Count("zero"), 1);
  EXPECT_EQ(Count("negative"), 1);
  // Still registered: removing it with deletion of a borrowed command is
  // the caller's business; here it is only unregistered.
  Core::ICommand* zeroCommand = &zero;
  provider.RemoveTimer(zeroCommand, false);
}

TEST_F(COSXTimerProviderTest, ACommandMayRemoveItself)
{
  COSXTimerProvider provider(Platform::Cocoa::GetCurrentRunLoop());
  Core::ICommand* self = nullptr;
  auto* tick = new CTick(&m_log, "self", &m_deleted);
  tick->then = [&] { provider.RemoveTimer(self, true); };
  self = tick;
  provider.AddTimer(10, self);
  CTick reference(&m_log, "reference", &m_deleted);
  provider.AddTimer(50, &reference);
  ASSERT_TRUE(RunUntil([&] { return Count("reference") >= 3; }, 30));
  EXPECT_EQ(Count("self"), 1);
  EXPECT_EQ(m_deleted, 1);
  EXPECT_EQ(self, nullptr);
  Core::ICommand* referenceCommand = &reference;
  provider.RemoveTimer(referenceCommand, false);
}

TEST_F(COSXTimerProviderTest, TimersPauseWhileAModalLoopRuns)
{
  COSXTimerProvider provider(Platform::Cocoa::GetCurrentRunLoop());
  CTick paused(&m_log, "paused", &m_deleted);
  provider.AddTimer(10, &paused);
  // The modal loop's own clock: a timer in the modal panel mode only.
  int modalRuns = 0;
  CTick modal(&m_log, "modal", &m_deleted);
  modal.then = [&] { ++modalRuns; };
  id target = OSXGUIUtils::CreateActionTarget(&modal);
  NSTimer* modalTimer = [NSTimer timerWithTimeInterval:0.03 target:target selector:@selector(onAction:) userInfo:nil repeats:YES];
  [[NSRunLoop currentRunLoop] addTimer:modalTimer forMode:NSModalPanelRunLoopMode];
  EXPECT_TRUE(RunUntil([&] { return modalRuns >= 5; }, 30, NSModalPanelRunLoopMode));
  EXPECT_EQ(Count("paused"), 0);
  [modalTimer invalidate];
  [target release];
  EXPECT_TRUE(RunUntil([&] { return Count("paused") >= 1; }, 30));
  Core::ICommand* command = &paused;
  provider.RemoveTimer(command, false);
}

TEST_F(COSXTimerProviderTest, DestructionStopsEveryTimerWithoutDeleting)
{
  CTick first(&m_log, "first", &m_deleted);
  CTick second(&m_log, "second", &m_deleted);
  {
    COSXTimerProvider provider(Platform::Cocoa::GetCurrentRunLoop());
    provider.AddTimer(10, &first);
    provider.AddTimer(10, &second);
    ASSERT_TRUE(RunUntil([&] { return Count("first") >= 1 && Count("second") >= 1; }, 30));
  }
  const std::size_t runs = m_log.size();
  COSXTimerProvider other(Platform::Cocoa::GetCurrentRunLoop());
  CTick reference(&m_log, "reference", &m_deleted);
  other.AddTimer(30, &reference);
  ASSERT_TRUE(RunUntil([&] { return Count("reference") >= 3; }, 30));
  EXPECT_EQ(m_log.size(), runs + 3);
  EXPECT_EQ(m_deleted, 0);
  Core::ICommand* command = &reference;
  other.RemoveTimer(command, false);
}

TEST_F(COSXTimerProviderTest, WithoutARunLoopNothingIsScheduled)
{
  COSXTimerProvider provider(nullptr);
  CTick borrowed(&m_log, "borrowed", &m_deleted);
  provider.AddTimer(10, &borrowed);
  Core::ICommand* owned = new CTick(&m_log, "owned", &m_deleted);
  provider.AddTimer(10, owned);
  provider.RemoveTimer(owned, true);
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(m_deleted, 1);
  COSXTimerProvider reference(Platform::Cocoa::GetCurrentRunLoop());
  CTick tick(&m_log, "reference", &m_deleted);
  reference.AddTimer(20, &tick);
  ASSERT_TRUE(RunUntil([&] { return Count("reference") >= 3; }, 30));
  EXPECT_EQ(Count("borrowed"), 0);
  Core::ICommand* command = &tick;
  reference.RemoveTimer(command, false);
}

} // namespace
} // namespace Tessel::GUI

namespace Tessel::GUI {
namespace {

// Work flagged from any thread, with the wake a publisher gives the clock;
// counts the clock's questions and its runs (with the thread they ran on).
struct CFlaggedWork
{
  void Flag()
  {
    std::thread([this] {
      work = true;
      System::CPollClock::Wake();
    }).join();
  }
  void Run()
  {
    work = false;
    ++runs;
    onTheRunLoopsThread = onTheRunLoopsThread && [NSThread isMainThread];
  }
  bool Idle() const
  {
    ++asked;
    return !work;
  }

  std::atomic<bool> work{false};
  mutable std::atomic<int> asked{0};
  int runs = 0;
  bool onTheRunLoopsThread = true;
};

// A command that can skip its idle ticks costs the run loop nothing while
// idle: it is asked on another thread and not run, and that thread's clock
// then sleeps. Work flagged on another thread runs it on the run loop's
// thread at once, in the default mode only, as the provider's other timers.
TEST_F(COSXTimerProviderTest, ASkippableCommandRunsOnlyWhenItHasWork)
{
  COSXTimerProvider provider(Platform::Cocoa::GetCurrentRunLoop());
  CFlaggedWork flagged;
  System::TSkippableTickCommand<CFlaggedWork> tick(&flagged, &CFlaggedWork::Run, &CFlaggedWork::Idle);
  provider.AddTimer(10, &tick);
  System::CPollClock::CClaim claim;
  System::CPollClock* clock = claim.Acquire();
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(RunUntil([&] { return flagged.asked >= 1 && clock->IsAsleep(); }, 30));
  EXPECT_EQ(flagged.runs, 0);

  flagged.Flag();
  ASSERT_TRUE(RunUntil([&] { return flagged.runs == 1; }, 30));
  EXPECT_TRUE(flagged.onTheRunLoopsThread);
  EXPECT_FALSE(flagged.work);

  flagged.Flag();
  int modalRuns = 0;
  CTick modal(&m_log, "modal", &m_deleted);
  modal.then = [&] { ++modalRuns; };
  id target = OSXGUIUtils::CreateActionTarget(&modal);
  NSTimer* modalTimer =
    [NSTimer timerWithTimeInterval:0.03 target:target selector:@selector(onAction:) userInfo:nil repeats:YES];
  [[NSRunLoop currentRunLoop] addTimer:modalTimer forMode:NSModalPanelRunLoopMode];
  EXPECT_TRUE(RunUntil([&] { return modalRuns >= 5; }, 30, NSModalPanelRunLoopMode));
  [modalTimer invalidate];
  [target release];
  EXPECT_EQ(flagged.runs, 1) << "waits while a modal loop runs";
  EXPECT_TRUE(RunUntil([&] { return flagged.runs == 2; }, 30));

  // Removed, it is no longer asked while another one is.
  Core::ICommand* command = &tick;
  provider.RemoveTimer(command, false);
  EXPECT_EQ(command, &tick);
  const int last = flagged.asked;
  CFlaggedWork other;
  System::TSkippableTickCommand<CFlaggedWork> otherTick(&other, &CFlaggedWork::Run, &CFlaggedWork::Idle);
  provider.AddTimer(10, &otherTick);
  flagged.Flag();
  other.Flag();
  EXPECT_TRUE(RunUntil([&] { return other.runs == 1; }, 30));
  EXPECT_EQ(flagged.asked, last);
  EXPECT_EQ(flagged.runs, 2);
  command = &otherTick;
  provider.RemoveTimer(command, false);
}

// A provider made for modal loops (the timers of a modal dialog's own
// controls) runs its commands while one runs, plain and skippable alike.
TEST_F(COSXTimerProviderTest, AProviderForModalLoopsRunsItsCommandsWhileOneRuns)
{
  const std::unique_ptr<COSXTimerProvider> provider = COSXTimerProvider::MakeForModalLoops();
  CTick plain(&m_log, "plain", &m_deleted);
  provider->AddTimer(10, &plain);
  CFlaggedWork flagged;
  System::TSkippableTickCommand<CFlaggedWork> tick(&flagged, &CFlaggedWork::Run, &CFlaggedWork::Idle);
  provider->AddTimer(10, &tick);
  flagged.Flag();
  EXPECT_TRUE(RunUntil([&] { return Count("plain") >= 3 && flagged.runs == 1; }, 30, NSModalPanelRunLoopMode));
  for (Core::ICommand* command : {static_cast<Core::ICommand*>(&plain), static_cast<Core::ICommand*>(&tick)})
    provider->RemoveTimer(command, false);
}

} // namespace
} // namespace Tessel::GUI
