#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gui/cocoa/COSXThreadInvoker.h"
#include "tests/platform/cocoa/CLiveTimers.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI {
namespace {

using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::CLiveTimers;
using Platform::Cocoa::Testing::RunUntil;
using Tessel::Testing::CFunctionCommand;

// Counts its runs and its deletion; remembers the thread it ran on and may
// run a nested action.
struct CProbe : Core::ICommand
{
  std::atomic<int>* runs;
  std::atomic<int>* deleted;
  NSThread* ranOn = nil;
  std::function<void()> nested;

  CProbe(std::atomic<int>* r, std::atomic<int>* d) : runs(r), deleted(d) {}
  ~CProbe() override { ++*deleted; }
  void Execute() override
  {
    ranOn = [NSThread currentThread];
    ++*runs;
    if (nested)
      nested();
  }
};

class COSXThreadInvokerTest : public CGUITest
{
protected:
  std::atomic<int> m_runs{0};
  std::atomic<int> m_deleted{0};
  CProbe* Probe() { return new CProbe(&m_runs, &m_deleted); }
};

TEST_F(COSXThreadInvokerTest, InvokeAndWaitFromAnotherThreadReturnsAfterTheCommandRanHere)
{
  COSXThreadInvoker invoker([NSThread currentThread]);
  CProbe borrowed(&m_runs, &m_deleted);
  std::atomic<bool> done{false};
  std::atomic<int> runsWhenReturned{-1};
  bool result = false;
  std::thread caller([&] {
    result = invoker.InvokeAndWait(&borrowed, false);
    runsWhenReturned = m_runs.load();
    done = true;
  });
  EXPECT_TRUE(RunUntil([&] { return done.load(); }));
  caller.join();
  EXPECT_TRUE(result);
  EXPECT_EQ(runsWhenReturned.load(), 1);
  EXPECT_EQ(borrowed.ranOn, [NSThread currentThread]);
  EXPECT_EQ(m_deleted.load(), 0);
}

TEST_F(COSXThreadInvokerTest, OnTheTargetThreadWaitRunsAtOnceAndAsyncOnALaterPass)
{
  COSXThreadInvoker invoker([NSThread currentThread]);
  EXPECT_TRUE(invoker.InvokeAndWait(Probe(), true));
  EXPECT_EQ(m_runs.load(), 1);
  EXPECT_EQ(m_deleted.load(), 1);

  EXPECT_TRUE(invoker.InvokeAsync(Probe(), true));
  EXPECT_EQ(m_runs.load(), 1) << "ran inside the call";
  EXPECT_TRUE(RunUntil([&] { return m_runs.load() == 2; }));
  EXPECT_EQ(m_deleted.load(), 2);
}

TEST_F(COSXThreadInvokerTest, WithoutAThreadNothingRunsAndOnlyAnOwnedCommandIsDeleted)
{
  COSXThreadInvoker never(nil);
  COSXThreadInvoker cleared([NSThread currentThread]);
  cleared.SetThread(nil);
  COSXThreadInvoker notAThread(reinterpret_cast<NSThread*>([NSObject class]));
  for (COSXThreadInvoker* invoker : {&never, &cleared, &notAThread})
  {
    m_runs = 0;
    m_deleted = 0;
    CProbe borrowed(&m_runs, &m_deleted);
    EXPECT_FALSE(invoker->InvokeAndWait(&borrowed, false));
    EXPECT_FALSE(invoker->InvokeAsync(&borrowed, false));
    EXPECT_EQ(m_deleted.load(), 0);
    EXPECT_FALSE(invoker->InvokeAndWait(Probe(), true));
    EXPECT_FALSE(invoker->InvokeAsync(Probe(), true));
    EXPECT_EQ(m_deleted.load(), 2);
    EXPECT_EQ(m_runs.load(), 0);
  }
  EXPECT_FALSE(never.InvokeAsync(nullptr, true));
}

TEST_F(COSXThreadInvokerTest, CancelledAndDestroyedWorkNeverRuns)
{
  CProbe borrowed(&m_runs, &m_deleted);
  {
    COSXThreadInvoker invoker([NSThread currentThread]);
    EXPECT_TRUE(invoker.InvokeAsync(Probe(), true));
    EXPECT_TRUE(invoker.InvokeAsync(&borrowed, false));
    invoker.CancelPending();
    EXPECT_EQ(m_deleted.load(), 1);
    EXPECT_TRUE(invoker.InvokeAsync(Probe(), true));
    EXPECT_TRUE(invoker.InvokeAsync(&borrowed, false));
  }
  EXPECT_EQ(m_deleted.load(), 2);
  // The queued callbacks come and do nothing; a later invocation still runs.
  COSXThreadInvoker later([NSThread currentThread]);
  EXPECT_TRUE(later.InvokeAsync(Probe(), true));
  EXPECT_TRUE(RunUntil([&] { return m_runs.load() > 0; }));
  EXPECT_EQ(m_runs.load(), 1);
  EXPECT_EQ(m_deleted.load(), 3);
}

TEST_F(COSXThreadInvokerTest, ACommandMayInvokeAgainFromInside)
{
  COSXThreadInvoker invoker([NSThread currentThread]);
  CProbe* outer = Probe();
  outer->nested = [&] {
    EXPECT_TRUE(invoker.InvokeAndWait(Probe(), true));
    EXPECT_EQ(m_runs.load(), 2) << "nested wait runs at once";
    EXPECT_TRUE(invoker.InvokeAsync(Probe(), true));
    EXPECT_EQ(m_runs.load(), 2);
  };
  EXPECT_TRUE(invoker.InvokeAsync(outer, true));
  EXPECT_TRUE(RunUntil([&] { return m_runs.load() == 3; }));
  EXPECT_EQ(m_deleted.load(), 3);
}

// A command the GUI thread posts for itself runs once, in order, in
// whichever mode's loop runs, and leaves no timer behind: none in the mode
// that ran it, at most one in each mode that has not run since (the one
// that would run the next command there), none once every mode has run. A
// host that posts every 20 ms and never opens a menu must not pile them up
// in the event-tracking mode.
TEST_F(COSXThreadInvokerTest, SameThreadCommandsLeaveNoTimersInAnyMode)
{
  constexpr int kPosts = 400;
  constexpr int kOtherModes = CLiveTimers::kModeCount - 1;
  // What earlier tests left goes first.
  CLiveTimers::RunEachMode();
  const CLiveTimers timers;
  COSXThreadInvoker invoker([NSThread currentThread]);
  std::vector<int> expected(kPosts);
  for (int i = 0; i < kPosts; ++i)
    expected[i] = i;
  std::vector<int> ran;
  for (int mode = 0; mode < CLiveTimers::kModeCount; ++mode)
  {
    SCOPED_TRACE([CLiveTimers::Mode(mode) UTF8String]);
    ran.clear();
    for (int i = 0; i < kPosts; ++i)
      ASSERT_TRUE(invoker.InvokeAsync(new CFunctionCommand([&, i] { ran.push_back(i); }), true));
    EXPECT_TRUE(RunUntil([&] { return ran.size() >= kPosts; }, 30, CLiveTimers::Mode(mode)));
    EXPECT_EQ(ran, expected);
    EXPECT_LE(timers.Count(), kOtherModes) << "timers left after " << kPosts << " commands";
  }
  // Each mode again: what was left for it comes, finds nothing and ends.
  EXPECT_TRUE(RunUntil([&] {
    CLiveTimers::RunEachMode();
    return timers.Count() <= 0;
  })) << timers.Count() << " timers left";
  EXPECT_EQ(ran, expected);
}

// An invoker kept to the default mode leaves the GUI thread's own commands
// waiting while a modal or tracking loop runs the others'; in the default
// mode both run, in the order they were posted.
TEST_F(COSXThreadInvokerTest, SameThreadCommandsOfADefaultModeInvokerWaitForTheDefaultMode)
{
  COSXThreadInvoker everywhere([NSThread currentThread]);
  COSXThreadInvoker defaultOnly([NSThread currentThread], true);
  std::vector<std::string> ran;
  const auto post = [&](COSXThreadInvoker& invoker, std::string name) {
    EXPECT_TRUE(invoker.InvokeAsync(new CFunctionCommand([&, name] {
                                      ran.push_back(name + " in " + [[[NSRunLoop currentRunLoop] currentMode] UTF8String]);
                                    }),
                                    true));
  };
  struct SRow
  {
    NSString* mode;
    std::vector<std::string> inMode;
    std::vector<std::string> thenInDefaultMode;
  };
  const SRow rows[] = {
    {NSModalPanelRunLoopMode, {"every a", "every b"}, {"default a", "default b"}},
    {NSEventTrackingRunLoopMode, {"every a", "every b"}, {"default a", "default b"}},
    {NSDefaultRunLoopMode, {"default a", "every a", "default b", "every b"}, {}},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE([row.mode UTF8String]);
    ran.clear();
    for (const char* name : {"a", "b"})
    {
      post(defaultOnly, std::string("default ") + name);
      post(everywhere, std::string("every ") + name);
    }
    std::vector<std::string> expected;
    for (const std::string& name : row.inMode)
      expected.push_back(name + " in " + [row.mode UTF8String]);
    // Were the default-mode commands run in a modal or tracking loop, the
    // first would come first.
    EXPECT_TRUE(RunUntil([&] { return ran.size() >= expected.size(); }, 10, row.mode));
    EXPECT_EQ(ran, expected);
    for (const std::string& name : row.thenInDefaultMode)
      expected.push_back(name + " in NSDefaultRunLoopMode");
    EXPECT_TRUE(RunUntil([&] { return ran.size() >= expected.size(); }));
    EXPECT_EQ(ran, expected);
  }
}

} // namespace
} // namespace Tessel::GUI
