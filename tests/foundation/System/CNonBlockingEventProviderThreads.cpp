#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/System/CNonBlockingEventProvider.h"
#include "foundation/Core/TCommand.h"

using namespace Tessel::Core;
using Tessel::System::CNonBlockingEventProvider;

namespace {

void WaitForFlag(const std::atomic<bool>& flag)
{
  while (!flag.load())
    std::this_thread::yield();
}

} // namespace

TEST(CNonBlockingEventProviderThreads, NotifyReturnsAtOnceAndTheHolderDeliversIt)
{
  // The first delivery, on thread X, blocks in its listener; a Notify from
  // this thread meanwhile must return without waiting, and X must deliver it
  // before it lets go of the list.
  struct CListener
  {
    void Run()
    {
      const int run = ++runs;
      if (run == 1)
      {
        inside.store(true);
        WaitForFlag(release);
      }
      else
      {
        secondRunOnX = std::this_thread::get_id() == xId;
      }
    }
    std::atomic<int> runs{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    std::thread::id xId;
    bool secondRunOnX = false;
    TCommand<CListener> command{this, &CListener::Run};
  };

  CNonBlockingEventProvider provider;
  CListener listener;
  provider.AddListener(listener.command);
  std::thread x([&] { provider.Notify(); });
  listener.xId = x.get_id();
  WaitForFlag(listener.inside);

  provider.Notify();
  EXPECT_EQ(1, listener.runs.load()) << "merged into a pending notification";
  listener.release.store(true);
  x.join();

  EXPECT_EQ(2, listener.runs.load());
  EXPECT_TRUE(listener.secondRunOnX);
  provider.RemoveListener(&listener.command);
}

TEST(CNonBlockingEventProviderThreads, NoNotificationIsLostWhileListenersComeAndGo)
{
  // The notifier publishes 1..N, notifying after each; another thread keeps
  // adding and removing (and deleting) listeners. The steady listener must
  // see the last value, and no deleted listener may run.
  constexpr int kCount = 20000;
  struct CSteady
  {
    void Run() { seen.store(value.load()); }
    std::atomic<int> value{0};
    std::atomic<int> seen{0};
    TCommand<CSteady> command{this, &CSteady::Run};
  };
  struct CPassing
  {
    void Run() { ++runs; }
    std::atomic<int> runs{0};
  };

  CNonBlockingEventProvider provider;
  CSteady steady;
  provider.AddListener(steady.command);
  std::atomic<bool> done{false};

  std::thread churn([&] {
    CPassing passing;
    while (!done.load())
    {
      ICommand* command = new TCommand<CPassing>(&passing, &CPassing::Run);
      provider.AddListener(command);
      std::this_thread::yield();
      provider.RemoveListener(command, true);
    }
  });
  std::thread notifier([&] {
    for (int i = 1; i <= kCount; ++i)
    {
      steady.value.store(i);
      provider.Notify();
    }
    done.store(true);
  });
  notifier.join();
  churn.join();

  EXPECT_EQ(kCount, steady.seen.load());
  provider.RemoveListener(&steady.command);
}
