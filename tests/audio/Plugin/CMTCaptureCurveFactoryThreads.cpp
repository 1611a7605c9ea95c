#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "foundation/System/CCriticalSection.h"
#include "math/CConstantFunction.h"
#include "tests/audio/Plugin/CMTCaptureCurveFactoryFixtures.h"
#include "tests/support/AllocationCounter.h"

namespace Tessel::Audio::Plugin {
namespace {

using Math::IFunction;
using Testing::CCallCommand;
using Testing::CCurvesFilter;

constexpr int kCurves = 3;
constexpr int kUpdates = 2000;

// The audio thread raises the gain step by step and hands the changed curves
// over after every update, as the host adaptor does; the GUI thread follows
// the value-changed events the way a timer proxy does (its listener only
// records the change) and takes its own copies, while it also begins and
// ends captures and adds and removes listeners. Every copy it takes is a
// whole curve of one update, and the copies never go back in time. With
// assignable curves, no hand-over allocates.
void HandOverWhileTheGuiTakesCopies(bool assignable)
{
  CCurvesFilter filter(kCurves, assignable);
  System::CCriticalSection curveLock;
  CConstMTCaptureCurveFactories factories(filter.GetCurveInfos(), filter.GetOutputCurves(), &curveLock);

  std::atomic<bool> changed[kCurves] = {};
  std::vector<std::unique_ptr<CCallCommand>> listeners;
  for (int i = 0; i < kCurves; ++i)
  {
    listeners.push_back(std::make_unique<CCallCommand>([&changed, i] { changed[i] = true; }));
    factories.GetFactory(i).GetCurveChangedEvent().AddListener(*listeners.back());
  }

  std::atomic<bool> done{false};
  std::size_t handOverAllocations = 0;
  std::thread audio([&] {
    for (int update = 1; update <= kUpdates; ++update)
    {
      filter.SetGain(static_cast<float>(update));
      filter.Update();
      const Tessel::Testing::CAllocationCounter allocations;
      factories.HandOverCurves(filter.GetOutputCurves(), filter.GetDirtyFlags());
      handOverAllocations += allocations.GetCount();
    }
    done = true;
  });

  float last[kCurves] = {1.0f, 2.0f, 3.0f};
  int copies = 0;
  CCallCommand extra([] {});
  bool finished = false;
  while (!finished)
  {
    finished = done.load();  // one more round after the last hand-over
    for (int i = 0; i < kCurves; ++i)
    {
      CMTCaptureCurveFactory& factory = factories.GetFactory(i);
      factory.BeginCapture();
      factory.GetCurveChangedEvent().AddListener(extra);
      if (changed[i].exchange(false))
      {
        // No ASSERT here: returning early would leave the audio thread unjoined.
        const std::unique_ptr<IFunction> copy(factory.CreateCurve());
        EXPECT_NE(copy, nullptr) << i;
        const float value = copy != nullptr ? copy->Evaluate(0.0f) : last[i];
        const float gain = value / static_cast<float>(i + 1);
        EXPECT_EQ(gain, static_cast<float>(static_cast<int>(gain))) << i;
        EXPECT_GE(value, last[i]) << i;
        last[i] = value;
        ++copies;
      }
      factory.GetCurveChangedEvent().RemoveListener(&extra);
      factory.EndCapture();
    }
  }
  audio.join();

  if (assignable)
    EXPECT_EQ(handOverAllocations, 0u);
  else
    EXPECT_GE(handOverAllocations, static_cast<std::size_t>(kUpdates));
  EXPECT_GT(copies, 0);
  for (int i = 0; i < kCurves; ++i)
  {
    EXPECT_EQ(last[i], static_cast<float>(kUpdates * (i + 1))) << i;
    EXPECT_FALSE(factories.GetFactory(i).IsCaptured());
    factories.GetFactory(i).GetCurveChangedEvent().RemoveListener(listeners[i].get());
  }
}

TEST(CMTCaptureCurveFactoryThreads, AudioThreadHandsCurvesOverWhileTheGuiTakesCopies)
{
  for (const bool assignable : {false, true})
  {
    SCOPED_TRACE(assignable ? "assignable curves" : "cloned curves");
    HandOverWhileTheGuiTakesCopies(assignable);
  }
}

// Several threads store and take copies of one factory at once.
TEST(CMTCaptureCurveFactoryThreads, ConcurrentSetAndCreateSeeWholeCurves)
{
  System::CCriticalSection lock;
  CMTCaptureCurveFactory factory;
  factory.SetLock(&lock);
  factory.SetCurve(Math::CConstantFunction(0.0f));
  std::atomic<int> notifications{0};
  CCallCommand counter([&notifications] { ++notifications; });
  factory.GetCurveChangedEvent().AddListener(counter);

  constexpr int kWriters = 2;
  constexpr int kSets = 1000;
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w)
  {
    threads.emplace_back([&factory, w] {
      for (int k = 0; k < kSets; ++k)
        factory.SetCurve(Math::CConstantFunction(static_cast<float>(w * kSets + k)));
    });
  }
  std::atomic<bool> bad{false};
  threads.emplace_back([&factory, &bad] {
    for (int k = 0; k < 2 * kSets; ++k)
    {
      const std::unique_ptr<IFunction> copy(factory.CreateCurve());
      const float value = copy != nullptr ? copy->Evaluate(0.0f) : -1.0f;
      if (!(value >= 0.0f && value < static_cast<float>(kWriters * kSets)))
        bad = true;
    }
  });
  for (std::thread& thread : threads)
    thread.join();

  EXPECT_FALSE(bad.load());
  EXPECT_EQ(notifications.load(), kWriters * kSets);
  factory.GetCurveChangedEvent().RemoveListener(&counter);
}

} // namespace
} // namespace Tessel::Audio::Plugin
