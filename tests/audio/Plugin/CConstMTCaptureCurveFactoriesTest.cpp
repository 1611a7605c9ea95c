/*
 * Checks a list of curve factories that keep their own copies of an audio filter's output curves
 * and give readers clones under a shared lock. The test filter gives curve i the value gain * (i +
 * 1), starting at gain 1, so a value shows which curve a factory holds and when it was taken. The
 * constructor takes the initial curves; later ones arrive by SetGain, Update and then
 * HandOverCurves, which passes the curves flagged dirty and fires their factories' events. Without
 * that last call the factories keep their old values.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "math/CConstantFunction.h"
#include "tests/audio/Plugin/CMTCaptureCurveFactoryFixtures.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"

namespace Tessel::Audio::Plugin {
namespace {

using Math::IFunction;
using Testing::CCurvesFilter;
using Testing::CDepthLock;
using Testing::CEventCounter;

// CreateCurve gives the caller a curve to own, so the unique_ptr frees it after one evaluation.
// The -1 for a null curve cannot be mistaken for a value, because the gains and constants used
// here are positive.
float CurveValue(const DataModel::Objects::IConstCaptureCurveFactory& factory)
{
  const std::unique_ptr<IFunction> curve(factory.CreateCurve());
  return curve != nullptr ? curve->Evaluate(0.0f) : -1.0f;
}

TEST(CConstMTCaptureCurveFactoriesTest, FilterWithoutCurvesGivesNoFactory)
{
  CCurvesFilter filter(0);
  CDepthLock lock;
  CConstMTCaptureCurveFactories factories(filter.GetCurveInfos(), filter.GetOutputCurves(), &lock);
  EXPECT_EQ(factories.GetCount(), 0);
  // A hand-over of empty lists is valid and must leave the lock released.
  factories.HandOverCurves(filter.GetOutputCurves(), filter.GetDirtyFlags());
  EXPECT_EQ(lock.GetDepth(), 0);
}

TEST(CConstMTCaptureCurveFactoriesTest, EachFactoryStartsWithItsCurveItsInfoAndTheSharedLock)
{
  CCurvesFilter filter(3);
  filter.SetGain(2.0f);
  filter.Update();
  // The constructor gets no dirty flags, so cleared ones must not keep it from taking the curves:
  // at gain 2 the factories still start with 2, 4 and 6.
  for (int i = 0; i < 3; ++i)
    filter.GetDirtyFlags().GetAt(i).ClearDirty();
  CDepthLock lock;
  CConstMTCaptureCurveFactories factories(filter.GetCurveInfos(), filter.GetOutputCurves(), &lock);
  Containers::TIVector<DataModel::Objects::IConstCaptureCurveFactory>& seen = factories;
  ASSERT_EQ(seen.GetCount(), 3);
  for (int i = 0; i < 3; ++i)
  {
    SCOPED_TRACE(i);
    DataModel::Objects::IConstCaptureCurveFactory& factory = seen.GetAt(i);
    EXPECT_EQ(CurveValue(factory), 2.0f * static_cast<float>(i + 1));
    EXPECT_EQ(&factory.GetInfo(), &filter.GetCurveInfos().GetAt(i));
    EXPECT_EQ(&factory.GetObjectInfo(), &filter.GetCurveInfos().GetAt(i));
    EXPECT_FALSE(factory.IsCaptured());
    // Counted afresh for each factory, since the reads before have locked too. One CreateCurve
    // takes the shared lock exactly once, and evaluating the clone takes it no more.
    const int locks = lock.GetLocks();
    (void)CurveValue(factory);
    EXPECT_EQ(lock.GetLocks(), locks + 1);
  }
  // The filter's curves are its own: changing them does not reach the factories.
  filter.SetGain(3.0f);
  filter.Update();
  EXPECT_EQ(CurveValue(seen.GetAt(0)), 2.0f);
}

TEST(CConstMTCaptureCurveFactoriesTest, HandOverPassesOnlyTheChangedCurvesAndNotifiesUnderTheLock)
{
  CCurvesFilter filter(3);
  CDepthLock lock;
  CConstMTCaptureCurveFactories factories(filter.GetCurveInfos(), filter.GetOutputCurves(), &lock);
  // Given the lock, a counter also records how deep it was held when the event fired.
  CEventCounter changed0(factories.GetFactory(0).GetCurveChangedEvent(), &lock);
  CEventCounter changed1(factories.GetFactory(1).GetCurveChangedEvent(), &lock);
  CEventCounter changed2(factories.GetFactory(2).GetCurveChangedEvent(), &lock);

  filter.SetGain(0.5f);
  filter.Update();
  // Curve 1 now has the value 0.5 * 2 = 1, but its flag says unchanged. The flag decides, not the
  // value: factory 1 must keep the 2 it took at construction, while 0 and 2 get 0.5 and 1.5.
  filter.GetDirtyFlags().GetAt(1).ClearDirty();
  factories.HandOverCurves(filter.GetOutputCurves(), filter.GetDirtyFlags());

  EXPECT_EQ(CurveValue(factories.GetAt(0)), 0.5f);
  EXPECT_EQ(CurveValue(factories.GetAt(1)), 2.0f);
  EXPECT_EQ(CurveValue(factories.GetAt(2)), 1.5f);
  EXPECT_EQ(changed0.calls, 1);
  EXPECT_EQ(changed1.calls, 0);
  EXPECT_EQ(changed2.calls, 1);
  // Depth 1 means the event fired while the hand-over held the lock once. A listener therefore
  // runs inside the lock and must not wait for a thread that needs it.
  EXPECT_EQ(changed0.depth, 1);
  EXPECT_EQ(changed2.depth, 1);
  EXPECT_EQ(lock.GetDepth(), 0);
  // The hand-over clears the flags of the curves it passed; left set, they would make the next
  // call pass and notify the same curves again.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(filter.GetDirtyFlags().GetAt(i).IsDirty()) << i;
}

TEST(CConstMTCaptureCurveFactoriesTest, HandOverWithoutChangesTouchesNothingLocksNothingAndAllocatesNothing)
{
  CCurvesFilter filter(4);
  CDepthLock lock;
  CConstMTCaptureCurveFactories factories(filter.GetCurveInfos(), filter.GetOutputCurves(), &lock);
  CEventCounter changed(factories.GetFactory(3).GetCurveChangedEvent());
  filter.Update();  // same gain: no curve changed

  // Read after the set-up, so that just the locks taken by the hand-over could raise it.
  const int locks = lock.GetLocks();
  {
    // The scope ends before CurveValue is called, because creating a clone there would be counted
    // as well.
    const Tessel::Testing::CAllocationCounter allocations;
    factories.HandOverCurves(filter.GetOutputCurves(), filter.GetDirtyFlags());
    EXPECT_EQ(allocations.GetCount(), 0u);
  }
  EXPECT_EQ(lock.GetLocks(), locks);
  EXPECT_EQ(changed.calls, 0);
  EXPECT_EQ(CurveValue(factories.GetAt(3)), 4.0f);
}

// The hand-over of changed curves that take their values in place: on the
// audio thread it allocates nothing and takes only the curve lock and the
// own lock of each event it fires, while readers see what they saw with
// clones: the new values in new copies, their earlier copies untouched.
TEST(CConstMTCaptureCurveFactoriesTest, HandOverOfAssignableCurvesAllocatesNothing)
{
  const struct
  {
    const char* name;
    float gain;
    bool clear[3];  // flags cleared before the hand-over
    int changed;
  } cases[] = {
    {"all change", 2.0f, {false, false, false}, 3},
    {"the middle one does not", 3.0f, {false, true, false}, 2},
    {"only the last one", 4.0f, {true, true, false}, 1},
  };
  // The filter and the factories live through all cases, so each case starts from what the one
  // before left behind.
  CCurvesFilter filter(3, true);
  CDepthLock lock;
  CConstMTCaptureCurveFactories factories(filter.GetCurveInfos(), filter.GetOutputCurves(), &lock);
  CEventCounter changed0(factories.GetFactory(0).GetCurveChangedEvent(), &lock);
  CEventCounter changed2(factories.GetFactory(2).GetCurveChangedEvent(), &lock);
  // The values at gain 1. The cases turn them into 2, 4, 6, then 3, 4, 9 and last 3, 4, 12: a
  // factory whose flag was cleared keeps its value from an earlier case.
  float expected[3] = {1.0f, 2.0f, 3.0f};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Taken from factory 2 because its curve changes in every case. If the hand-over wrote into a
    // curve already given to a reader, this copy would change with it.
    const std::unique_ptr<IFunction> before(factories.GetAt(2).CreateCurve());
    const float beforeValue = expected[2];
    filter.SetGain(c.gain);
    filter.Update();
    for (int i = 0; i < 3; ++i)
    {
      if (c.clear[i])
        filter.GetDirtyFlags().GetAt(i).ClearDirty();
      else
        expected[i] = c.gain * static_cast<float>(i + 1);
    }
    // The counters run on across the cases, so each case compares with its own start.
    const int calls0 = changed0.calls;
    const int calls2 = changed2.calls;
    {
      const Tessel::Testing::CAllocationCounter allocations;
      const Tessel::Testing::CLockCounter locks;
      factories.HandOverCurves(filter.GetOutputCurves(), filter.GetDirtyFlags());
      EXPECT_EQ(allocations.GetCount(), 0u);
      // One lock for the curves however many change, plus one for each event fired: 4, 3 and 2
      // locks in the three cases.
      EXPECT_EQ(locks.GetCount(), 1u + static_cast<std::size_t>(c.changed));
    }
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(CurveValue(factories.GetAt(i)), expected[i]) << i;
    EXPECT_EQ(changed0.calls, calls0 + (c.clear[0] ? 0 : 1));
    EXPECT_EQ(changed2.calls, calls2 + 1);
    EXPECT_EQ(changed2.depth, 1);
    EXPECT_EQ(lock.GetDepth(), 0);
    // A copy taken before is the reader's own.
    EXPECT_EQ(before->Evaluate(0.0f), beforeValue);
  }
}

// A filter that gives fewer curves than curve infos: the factories without
// a curve answer null instead of reading past the curves.
TEST(CConstMTCaptureCurveFactoriesTest, MissingInitialCurvesLeaveTheirFactoriesEmpty)
{
  CCurvesFilter filter(3);
  // One curve for three infos. The number of factories follows the infos, so there are still
  // three.
  CCurvesFilter::CCurves curves;
  curves.values.push_back(std::make_unique<Math::CConstantFunction>(6.0f));
  CDepthLock lock;
  CConstMTCaptureCurveFactories factories(filter.GetCurveInfos(), curves, &lock);
  ASSERT_EQ(factories.GetCount(), 3);
  EXPECT_EQ(CurveValue(factories.GetAt(0)), 6.0f);
  EXPECT_EQ(factories.GetAt(1).CreateCurve(), nullptr);
  EXPECT_EQ(factories.GetAt(2).CreateCurve(), nullptr);
  EXPECT_EQ(&factories.GetAt(2).GetInfo(), &filter.GetCurveInfos().GetAt(2));

  // The hand-over stays inside the shortest of the three lists.
  filter.SetGain(5.0f);
  filter.Update();
  // The list handed over is the separate one, so factory 0 gets 6 again and not the filter's new
  // 5. Flag 1 stays set because the list has no curve at that index.
  factories.HandOverCurves(curves, filter.GetDirtyFlags());
  EXPECT_EQ(CurveValue(factories.GetAt(0)), 6.0f);
  EXPECT_FALSE(filter.GetDirtyFlags().GetAt(0).IsDirty());
  EXPECT_TRUE(filter.GetDirtyFlags().GetAt(1).IsDirty());
}

} // namespace
} // namespace Tessel::Audio::Plugin
