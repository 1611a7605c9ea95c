/*
 * Runs the curve proxy against a factory that another thread keeps changing. The audio thread
 * swaps in 20000 constant curves, each valued by its block number, and flips the capture state.
 * Meanwhile the main thread ticks one lasting proxy and builds and drops a short-lived one on each
 * pass. As the block numbers rise, a value that fell would mean an older curve had come back. Once
 * the thread is joined, a last tick has to bring the final state.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "datamodel/Objects/CConstCaptureCurveTimerProxy.h"
#include "datamodel/Objects/CCurveInfo.h"
#include "datamodel/Objects/IConstCaptureCurveFactory.h"
#include "foundation/System/CMTEventProvider.h"
#include "math/CConstantFunction.h"
#include "tests/datamodel/MTProxyFixtures.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CReaderHandshake.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;
using Tessel::Testing::CHandTimerProvider;
using Tessel::Testing::CReaderHandshake;

namespace {

// A curve factory fed by the audio thread: copies go in and out under one
// lock, and its events are thread-safe providers.
class CAudioCurveFactory : public virtual IConstCaptureCurveFactory
{
public:
  ~CAudioCurveFactory() override { delete m_curve; }

  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  IConstCurveInfo& GetInfo() override { return m_info; }
  Math::IFunction* CreateCurve() const override
  {
    // The lock keeps the curve from being swapped out, and then deleted, during the clone. No null
    // check is needed: m_curve starts as a constant and SetCurve swaps in another.
    std::lock_guard<std::mutex> lock(m_lock);
    return m_curve->Clone();
  }
  Core::IEventProvider& GetCurveChangedEvent() override { return m_changed; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_begin; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_end; }
  bool IsCaptured() const override { return m_captured; }

  void SetCurve(float value)
  {
    // Allocation and deletion stay outside the lock, which covers just the pointer swap. After it,
    // replaced holds the old curve.
    Math::IFunction* replaced = new Math::CConstantFunction(value);
    {
      std::lock_guard<std::mutex> lock(m_lock);
      std::swap(replaced, m_curve);
    }
    delete replaced;
    // Sent after the lock is released, since a listener that called CreateCurve would otherwise
    // lock m_lock twice on one thread.
    m_changed.Notify();
  }
  void SetCaptured(bool captured)
  {
    // exchange returns the previous state, so repeating a state fires nothing.
    if (m_captured.exchange(captured) != captured)
      (captured ? m_begin : m_end).Notify();
  }

private:
  mutable std::mutex m_lock;
  Math::IFunction* m_curve = new Math::CConstantFunction(0.0f);
  std::atomic<bool> m_captured{false};
  CCurveInfo m_info{"out", ""};
  System::CMTEventProvider m_changed;
  System::CMTEventProvider m_begin;
  System::CMTEventProvider m_end;
};

TEST(CConstCaptureCurveTimerProxyThreads, FollowsTheAudioThreadWhileProxiesComeAndGo)
{
  constexpr int kBlocks = 20000;
  CAudioCurveFactory factory;
  CHandTimerProvider timers;
  CConstCaptureCurveTimerProxy proxy(&factory, &timers);
  CEventLog log(proxy, [&] { return std::string(); });

  std::atomic<bool> done{false};
  CReaderHandshake handshake;
  std::thread audio([&] {
    for (int block = 1; block <= kBlocks; ++block)
    {
      if (block == kBlocks / 2)
        handshake.AwaitReads();
      // Captured for blocks 1 and 2, free for 3 to 5, captured for 6 to 8, and so on. As 20000 % 6
      // = 2, the loop ends captured, and the call after it really fires the end event.
      factory.SetCaptured(block % 6 < 3);
      factory.SetCurve(static_cast<float>(block));
    }
    factory.SetCaptured(false);
    done.store(true);
  });

  float last = 0.0f;
  while (!done.load())
  {
    CHandTimerProvider dialogTimers;
    // Connects and disconnects on each pass while the audio thread may be notifying.
    CConstCaptureCurveTimerProxy dialogProxy(&factory, &dialogTimers);
    dialogTimers.Tick();
    timers.Tick();
    const float value = proxy.GetValue().Evaluate(0.0f);
    EXPECT_GE(value, last) << "copies only move forward";
    last = value;
    handshake.Read();
  }
  audio.join();
  timers.Tick();
  EXPECT_EQ(proxy.GetValue().Evaluate(0.0f), static_cast<float>(kBlocks));
  EXPECT_FALSE(proxy.IsCaptured());
  // What was logged depends on thread timing, so it is dropped; the next tick must then find
  // nothing left to publish.
  log.Take();
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
}

} // namespace
