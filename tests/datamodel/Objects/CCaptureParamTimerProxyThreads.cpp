#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "datamodel/Objects/CCaptureParamTimerProxy.h"
#include "datamodel/Objects/CConstCaptureParamTimerProxy.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/System/CMTEventProvider.h"
#include "foundation/System/CNonBlockingEventProvider.h"
#include "foundation/System/CPollClock.h"
#include "foundation/System/CTimerWithThreadSynchronization.h"
#include "foundation/System/CThreadedTimer.h"
#include "foundation/System/TSkippableTickCommand.h"
#include "tests/datamodel/MTProxyFixtures.h"
#include "tests/foundation/System/SystemFixtures.h"
#include "tests/support/CQueuedInvoker.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CReaderHandshake.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;
using Tessel::Testing::CHandTimerProvider;
using Tessel::Testing::CReaderHandshake;

namespace {

// A parameter as the audio side keeps it: a single float, thread-safe event
// providers (or ones that never wait, for a real-time writer), written from
// the audio thread and from the GUI's proxy.
template <typename TEventProvider>
class TAudioParam : public virtual TICaptureObject<float, IConstParamInfo>
{
public:
  Core::IEventProvider& GetValueChangedEvent() override { return m_changed; }
  float GetValue() const override { return m_value; }
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  IConstParamInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_begin; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_end; }
  bool IsCaptured() const override { return m_captured; }

  void SetValue(float value) override
  {
    if (m_value.exchange(value) != value)
      m_changed.Notify();
  }
  void BeginCapture() override
  {
    if (!m_captured.exchange(true))
      m_begin.Notify();
  }
  void EndCapture() override
  {
    if (m_captured.exchange(false))
      m_end.Notify();
  }

private:
  std::atomic<float> m_value{0.0f};
  std::atomic<bool> m_captured{false};
  CParamInfo m_info{2, 0.0f, 1.0f};
  TEventProvider m_changed;
  TEventProvider m_begin;
  TEventProvider m_end;
};

using CAudioParam = TAudioParam<System::CMTEventProvider>;

// The audio thread moves the parameter in gestures; the GUI thread ticks
// its proxy, writes through it now and then, and meanwhile creates and
// destroys short-lived proxies over the same parameter, as dialogs do.
TEST(CCaptureParamTimerProxyThreads, FollowsTheAudioThreadWhileProxiesComeAndGo)
{
  constexpr int kBlocks = 20000;
  CAudioParam param;
  CHandTimerProvider timers;
  CCaptureParamTimerProxy proxy(&param, &timers);
  CEventLog log(proxy, [&] { return std::string(); });

  std::atomic<bool> done{false};
  CReaderHandshake handshake;
  std::thread audio([&] {
    for (int block = 1; block <= kBlocks; ++block)
    {
      if (block == kBlocks / 2)
        handshake.AwaitReads();
      if (block % 8 == 0)
        param.BeginCapture();
      param.SetValue(static_cast<float>(block % 100) / 100.0f);
      if (block % 8 == 5)
        param.EndCapture();
    }
    param.SetValue(1.0f);
    param.EndCapture();
    done.store(true);
  });

  // Capture events alternate, however the ticks cut the gestures.
  bool shownCaptured = false;
  auto followEvents = [&] {
    for (const char event : log.Take())
      if (event == '[' || event == ']')
      {
        EXPECT_NE(shownCaptured, event == '[') << "a capture event without a transition";
        shownCaptured = event == '[';
      }
  };
  for (int i = 0; !done.load(); ++i)
  {
    CHandTimerProvider dialogTimers;
    CConstCaptureParamTimerProxy dialogProxy(&param, &dialogTimers);
    dialogTimers.Tick();
    if (i % 16 == 0)
      proxy.SetValue(0.5f);
    timers.Tick();
    followEvents();
    const float value = proxy.GetValue();
    EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << value;
    handshake.Read();
  }
  audio.join();
  timers.Tick();
  followEvents();
  EXPECT_FALSE(shownCaptured) << "the last gesture's end is shown";
  EXPECT_FALSE(proxy.IsCaptured());
  timers.Tick();
  EXPECT_EQ(log.Take(), "") << "nothing left to publish";
}

} // namespace

// Clocked by a thread of its own, the proxy is asked on that thread whether
// a tick has anything to publish, while the audio thread changes the
// parameter: only ticks with a change or a gesture are posted to the owner,
// and each posted tick publishes what happened, in order.
TEST(CCaptureParamTimerProxyThreads, OnAThreadedClockOnlyTicksWithAChangeReachTheOwner)
{
  CAudioParam param;
  Tessel::Testing::CQueuedInvoker owner;
  System::CThreadedTimer clock(&owner, true);
  // Its questions tell that the clock ticks.
  std::atomic<int> asked{0};
  struct CWitness
  {
    std::atomic<int>* asked;
    void Run() {}
    bool Idle() const
    {
      ++*asked;
      return true;
    }
  } witness{&asked};
  System::TSkippableTickCommand<CWitness> witnessTick(&witness, &CWitness::Run, &CWitness::Idle);
  clock.AddTimer(10, &witnessTick);
  const auto ticks = [&](int count) {
    const int from = asked;
    return Tessel::Testing::WaitUntil([&] { return asked >= from + count; });
  };
  {
    CConstCaptureParamTimerProxy proxy(&param, &clock);
    CEventLog log(proxy, [&] { return std::to_string(proxy.GetValue()).substr(0, 3); });
    ASSERT_TRUE(ticks(10));
    EXPECT_EQ(owner.Posts(), 0) << "idle";

    std::string seen;
    std::thread([&] { param.SetValue(0.5f); }).join();
    ASSERT_TRUE(Tessel::Testing::WaitUntil([&] {
      owner.Drain();
      seen += log.Take();
      return !seen.empty();
    }));
    EXPECT_EQ(seen, "=0.5");
    seen.clear();
    std::thread([&] {
      param.BeginCapture();
      param.SetValue(0.25f);
    }).join();
    ASSERT_TRUE(Tessel::Testing::WaitUntil([&] {
      owner.Drain();
      seen += log.Take();
      return seen.size() >= 5;
    }));
    EXPECT_EQ(seen, "[=0.2");
    EXPECT_TRUE(proxy.IsCaptured());
    const int posts = owner.Posts();
    ASSERT_TRUE(ticks(10));
    EXPECT_EQ(owner.Posts(), posts) << "idle again, in a gesture";
    clock.SetEnabled(false);
    owner.Discard();
  }
  Core::ICommand* removed = &witnessTick;
  clock.RemoveTimer(removed, false);
}

// On the process's poll clock, asleep while the proxy has nothing to publish,
// a change from the audio thread allocates nothing and takes no lock there
// (the listener flags it and wakes the clock), and still reaches the owner;
// the clock then sleeps again.
TEST(CCaptureParamTimerProxyThreads, AChangeFromTheAudioThreadWakesTheSleepingPollClockWithoutALock)
{
  TAudioParam<System::CNonBlockingEventProvider> param;
  Tessel::Testing::CQueuedInvoker owner;
  System::CPollClock clock;
  ASSERT_TRUE(clock.IsRunning());
  System::CTimerWithThreadSynchronization ticks(&clock, &owner);
  {
    CConstCaptureParamTimerProxy proxy(&param, &ticks);
    CEventLog log(proxy, [&] { return std::to_string(proxy.GetValue()).substr(0, 3); });
    ASSERT_TRUE(Tessel::Testing::WaitUntil([&] { return clock.IsAsleep(); }));

    for (const float value : {0.5f, 0.25f})
    {
      SCOPED_TRACE(value);
      std::size_t allocations = 1, locks = 1;
      std::thread([&] {
        const Tessel::Testing::CAllocationCounter allocated;
        const Tessel::Testing::CLockCounter locked;
        param.SetValue(value);
        allocations = allocated.GetCount();
        locks = locked.GetCount();
      }).join();
      EXPECT_EQ(allocations, 0u);
      EXPECT_EQ(locks, 0u);
      std::string seen;
      ASSERT_TRUE(Tessel::Testing::WaitUntil([&] {
        owner.Drain();
        seen += log.Take();
        return !seen.empty();
      }));
      EXPECT_EQ(seen, "=" + std::to_string(value).substr(0, 3));
      ASSERT_TRUE(Tessel::Testing::WaitUntil([&] { return clock.IsAsleep(); })) << "idle again";
    }
  }
  owner.Discard();
}
