/*
 * Exercises a wrapper over pthreads: starting, joining, cancelling and failing to start. Entry
 * functions reach the test's data through the pointer they are given, and the test reads what they
 * wrote after a join or an event, so plain fields need no lock. Wait(-1) is the join; it gives
 * ESRCH when there is no thread to join, be it not started, already joined or not created.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <cerrno>
#include <thread>

#include "foundation/System/CEvent.h"
#include "foundation/System/CThread.h"
#include "tests/foundation/System/CImpossibleThreadStacks.h"
#include "tests/foundation/System/SystemFixtures.h"

using Tessel::System::CEvent;
using Tessel::System::CThread;

namespace {

struct CProbe
{
  CThread* thread = nullptr;
  int runs = 0;
  bool onItsThread = false;
  pthread_t handle{};
};

int Record(void* data)
{
  CProbe& probe = *static_cast<CProbe*>(data);
  ++probe.runs;
  probe.handle = CThread::GetCurrentThreadHandle();
  // Null when the thread starts in the constructor: it may run before the test could store the
  // pointer.
  if (probe.thread != nullptr)
    probe.onItsThread = probe.thread->IsCurrentThread();
  return 7; // dropped: the thread ends with 0
}

int BlockOn(void* gate)
{
  static_cast<CEvent*>(gate)->Wait(-1);
  return 0;
}

} // namespace

TEST(CThreadThreads, RunsItsEntryOnceOnAThreadOfItsOwn)
{
  for (bool startAtOnce : {false, true})
  {
    CProbe probe;
    CThread thread(&Record, &probe, startAtOnce);
    if (!startAtOnce)
    {
      probe.thread = &thread;
      EXPECT_EQ(thread.Start(), 0);
    }
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_EQ(thread.Wait(-1), 0);

    EXPECT_EQ(probe.runs, 1);
    EXPECT_FALSE(CThread::IsSameThread(probe.handle, CThread::GetCurrentThreadHandle()));
    EXPECT_EQ(probe.onItsThread, !startAtOnce); // the thread pointer is known only then
    EXPECT_FALSE(thread.IsCurrentThread()); // compared with the finished thread
    EXPECT_EQ(thread.Wait(-1), ESRCH);      // nothing left to join
  }
  EXPECT_TRUE(CThread::IsSameThread(CThread::GetCurrentThreadHandle(), CThread::GetCurrentThreadHandle()));
}

TEST(CThreadThreads, ANullEntryFunctionEndsAtOnce)
{
  CThread thread(nullptr, nullptr, true);
  EXPECT_EQ(thread.Wait(-1), 0);
}

TEST(CThreadThreads, OnlyAnInfiniteWaitJoins)
{
  CEvent gate(false);
  CThread thread(&BlockOn, &gate, false);
  EXPECT_EQ(thread.Wait(-1), ESRCH); // not started
  ASSERT_EQ(thread.Start(), 0);

  // At once: without sleeping, the time-outs' or the thread's.
  const double slept = Tessel::Testing::SleptMilliseconds([&] {
    // Zero, a real time-out and a negative value other than -1 are each refused while the thread
    // still blocks on the gate.
    for (int timeout : {0, 100, -2})
      EXPECT_EQ(thread.Wait(timeout), EINVAL) << timeout;
  });
  // Sleeping through the 100 ms time-out would bring the total to 100 or more and fail here.
  EXPECT_LT(slept, 100);

  // Has to come before the join, or the thread would never end and Wait(-1) never return.
  gate.Set();
  EXPECT_EQ(thread.Wait(-1), 0);
}

TEST(CThreadThreads, AThreadCanBeJoinedByItsHandle)
{
  struct CHandleProbe
  {
    pthread_t handle{};
    CEvent known{false};
  } probe;
  CThread thread(
    [](void* data) {
      CHandleProbe& p = *static_cast<CHandleProbe*>(data);
      p.handle = CThread::GetCurrentThreadHandle();
      p.known.Set();
      return 0;
    },
    &probe, true);
  // The handle is written by the other thread; waiting for the event makes sure it is there to be
  // read.
  probe.known.Wait(-1);
  EXPECT_EQ(CThread::JoinThread(probe.handle), 0);
}

TEST(CThreadThreads, CancelStopsTheThreadAtACancellationPoint)
{
  CThread thread(
    [](void*) {
      for (;;) // no locals: nothing for the cancellation's unwinding to clean up
      {
        pthread_testcancel();
        sched_yield();
      }
      // Not reached; it gives the lambda the int result that the entry function needs.
      return 0;
    },
    nullptr, false);
  EXPECT_EQ(thread.Cancel(), ESRCH); // not started
  ASSERT_EQ(thread.Start(), 0);
  EXPECT_EQ(thread.Cancel(), 0);
  EXPECT_EQ(thread.Wait(-1), 0);
}

TEST(CThreadThreads, CreationFailureIsReturned)
{
  CProbe probe;
  CThread thread(&Record, &probe, false);
  {
    Tessel::Testing::CImpossibleThreadStacks impossible;
    EXPECT_NE(thread.Start(), 0);
  }
  // A failed start leaves the object as if not started: there is nothing to join or cancel, and a
  // later Start() can succeed.
  EXPECT_FALSE(thread.IsCurrentThread());
  EXPECT_EQ(thread.Wait(-1), ESRCH);
  EXPECT_EQ(thread.Cancel(), ESRCH);
  EXPECT_EQ(probe.runs, 0);

  EXPECT_EQ(thread.Start(), 0); // possible again
  EXPECT_EQ(thread.Wait(-1), 0);
  EXPECT_EQ(probe.runs, 1);
}
