#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "gui/cocoa/COSXThreadInvoker.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI {
namespace {

using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;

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

} // namespace
} // namespace Tessel::GUI
