/*
 * Drives a curve capture factory through its public calls: a curve goes in through SetCurve or
 * ReplaceCurve, is held as a private copy, and leaves through CreateCurve as a new object owned by
 * the caller. The depth lock and the event counters of the fixtures show from outside when the
 * factory locks, copies and notifies. Infos and locks are handed over by pointer and declared
 * before the factory, so that they outlive it. A counter is declared after its factory, because
 * its destructor removes a listener from that factory's event.
 */
#include <atomic>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "audio/Plugin/CMTCaptureCurveFactory.h"
#include "datamodel/Objects/CCurveInfo.h"
#include "math/CConstantFunction.h"
#include "tests/audio/Plugin/CMTCaptureCurveFactoryFixtures.h"
#include "tests/support/AllocationCounter.h"

namespace Tessel::Audio::Plugin {
namespace {

using Math::CConstantFunction;
using Math::IFunction;
using Testing::CAssignableFlatCurve;
using Testing::CDepthLock;
using Testing::CEventCounter;
using Testing::CProbeCurve;

// The curves used here are flat, so their value at 0 stands for the whole curve. The pointer is
// dereferenced unchecked: the factory must hold a curve when the copy is taken.
float ValueOf(const std::unique_ptr<IFunction>& curve) { return curve->Evaluate(0.0f); }

TEST(CMTCaptureCurveFactoryTest, NewFactoryHasNoCurveNoInfoAndNoLock)
{
  CMTCaptureCurveFactory factory;
  EXPECT_EQ(factory.CreateCurve(), nullptr);
  EXPECT_FALSE(factory.IsCaptured());
  EXPECT_STREQ(factory.GetInfo().GetName(), "");
  // Compares addresses: both getters have to reach the same object, not two equal ones.
  EXPECT_EQ(&factory.GetObjectInfo(), &factory.GetInfo());
  EXPECT_EQ(factory.Lock(), 0);
  EXPECT_EQ(factory.Unlock(), 0);

  // Without a lock it works unsynchronised.
  factory.SetCurve(CConstantFunction(2.0f));
  const std::unique_ptr<IFunction> copy(factory.CreateCurve());
  // ASSERT rather than EXPECT, as the next line dereferences the copy.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ValueOf(copy), 2.0f);
}

TEST(CMTCaptureCurveFactoryTest, GivesTheInfoItWasGiven)
{
  DataModel::Objects::CCurveInfo info("Response", "Measured response");
  CMTCaptureCurveFactory factory;
  factory.SetCurveInfo(&info);
  // The address is compared, so the factory refers to the caller's info and does not copy it.
  EXPECT_EQ(&factory.GetInfo(), &info);
  EXPECT_STREQ(factory.GetObjectInfo().GetName(), "Response");
}

TEST(CMTCaptureCurveFactoryTest, SetCurveStoresACopyUnderTheLockAndNotifiesAfterIt)
{
  CDepthLock lock;
  std::atomic<int> depthAtClone{-1};
  CMTCaptureCurveFactory factory;
  factory.SetLock(&lock);
  CEventCounter changed(factory.GetCurveChangedEvent(), &lock);

  CProbeCurve source(3.0f, lock, depthAtClone);
  factory.SetCurve(source);
  // The probe notes the lock depth whenever it is cloned: 1 means it was cloned inside a single
  // lock, while -1 would mean it was not cloned at all.
  EXPECT_EQ(depthAtClone.load(), 1);
  EXPECT_EQ(changed.calls, 1);
  // The listener saw depth 0, so it ran after the unlock; 1 would mean it was called with the lock
  // held.
  EXPECT_EQ(changed.depth, 0);
  EXPECT_EQ(lock.GetDepth(), 0);

  // The factory's copy is its own.
  source.SetValue(9.0f);
  // Reset, so that the 1 expected below can only come from CreateCurve. The held copy is a probe
  // too, since its copy constructor carries the references to the lock and to this variable along.
  depthAtClone = -1;
  const std::unique_ptr<IFunction> first(factory.CreateCurve());
  EXPECT_EQ(depthAtClone.load(), 1);
  const std::unique_ptr<IFunction> second(factory.CreateCurve());
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(ValueOf(first), 3.0f);
  EXPECT_EQ(ValueOf(second), 3.0f);
}

TEST(CMTCaptureCurveFactoryTest, CopiesHandedOutAreIndependentOfTheFactory)
{
  CMTCaptureCurveFactory factory;
  factory.SetCurve(CConstantFunction(1.0f));
  std::unique_ptr<IFunction> first(factory.CreateCurve());
  const std::unique_ptr<IFunction> second(factory.CreateCurve());
  // The second copy is read after its sibling is deleted and again after the factory takes a new
  // curve; shared state would show in either reading.
  first.reset();
  EXPECT_EQ(ValueOf(second), 1.0f);
  factory.SetCurve(CConstantFunction(4.0f));
  EXPECT_EQ(ValueOf(second), 1.0f);
  EXPECT_EQ(ValueOf(std::unique_ptr<IFunction>(factory.CreateCurve())), 4.0f);
}

TEST(CMTCaptureCurveFactoryTest, ReplaceCurveNeitherLocksNorNotifies)
{
  CDepthLock lock;
  CMTCaptureCurveFactory factory;
  factory.SetLock(&lock);
  factory.SetCurve(CConstantFunction(1.0f));
  CEventCounter changed(factory.GetCurveChangedEvent(), &lock);
  // SetCurve above has already locked, so only a change of the count tells. It is compared before
  // CreateCurve, which locks as well.
  const int locks = lock.GetLocks();

  factory.ReplaceCurve(CConstantFunction(5.0f));
  EXPECT_EQ(lock.GetLocks(), locks);
  EXPECT_EQ(changed.calls, 0);
  // Locking and notifying are left to the caller of ReplaceCurve, so the event comes only with
  // this explicit call.
  factory.NotifyCurveChanged();
  EXPECT_EQ(changed.calls, 1);
  EXPECT_EQ(ValueOf(std::unique_ptr<IFunction>(factory.CreateCurve())), 5.0f);
}

// A new state is copied into the held copy only when both are assignable
// curves of one kind; otherwise it is cloned. Either way the factory then
// holds the new values.
TEST(CMTCaptureCurveFactoryTest, CopiesInPlaceOnlyWhatTheHeldCopyCanTake)
{
  // The flag inPlace describes the first round only; the second starts from what the first left in
  // the factory.
  const struct
  {
    const char* name;
    bool heldAssignable;
    bool newAssignable;
    bool inPlace;
  } cases[] = {
    {"assignable over assignable", true, true, true},
    {"plain over assignable", true, false, false},
    {"assignable over plain", false, true, false},
    {"plain over plain", false, false, false},
  };
  const auto make = [](bool assignable, float value) -> std::unique_ptr<IFunction> {
    if (assignable)
      return std::make_unique<CAssignableFlatCurve>(value);
    return std::make_unique<CConstantFunction>(value);
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    CDepthLock lock;
    CMTCaptureCurveFactory factory;
    factory.SetLock(&lock);
    factory.SetCurve(*make(c.heldAssignable, 1.0f));
    CEventCounter changed(factory.GetCurveChangedEvent(), &lock);
    // Taken before the rounds, to show that assigning into the held copy does not reach a copy
    // already handed out.
    const std::unique_ptr<IFunction> earlier(factory.CreateCurve());

    for (const bool replace : {true, false})
    {
      SCOPED_TRACE(replace ? "ReplaceCurve" : "SetCurve");
      const float value = replace ? 2.0f : 3.0f;
      // Made before the counter starts, so that its own allocation is not counted.
      const std::unique_ptr<IFunction> next = make(c.newAssignable, value);
      std::size_t allocated = 0;
      {
        const Tessel::Testing::CAllocationCounter allocations;
        if (replace)
          factory.ReplaceCurve(*next);
        else
          factory.SetCurve(*next);
        allocated = allocations.GetCount();
      }
      // After the first round the factory holds a clone of the new kind: the
      // second round assigns whenever the new curve is assignable.
      const bool inPlace = c.inPlace || (!replace && c.newAssignable);
      // For "assignable over plain", the first round clones and allocates, and the second finds an
      // assignable curve held and allocates nothing. "plain over assignable" clones in both
      // rounds.
      EXPECT_EQ(allocated == 0, inPlace);
      EXPECT_EQ(ValueOf(std::unique_ptr<IFunction>(factory.CreateCurve())), value);
      EXPECT_EQ(lock.GetDepth(), 0);
    }
    EXPECT_EQ(changed.calls, 1);  // SetCurve only
    EXPECT_EQ(changed.depth, 0);
    EXPECT_EQ(ValueOf(earlier), 1.0f);
  }
}

TEST(CMTCaptureCurveFactoryTest, LockAndUnlockForwardToTheSharedLock)
{
  CDepthLock lock;
  CMTCaptureCurveFactory factory;
  factory.SetLock(&lock);
  factory.Lock();
  // The second call on the same thread works because the depth lock is recursive. Depth 2 shows
  // that both calls reach it, and each needs its own Unlock.
  factory.Lock();
  EXPECT_EQ(lock.GetDepth(), 2);
  factory.Unlock();
  factory.Unlock();
  EXPECT_EQ(lock.GetDepth(), 0);
}

TEST(CMTCaptureCurveFactoryTest, CaptureEventsFireOnlyOnARealChange)
{
  const struct
  {
    const char* steps;  // b: BeginCapture, e: EndCapture
    int begins;
    int ends;
    bool captured;
  } cases[] = {
    {"b", 1, 0, true}, {"bb", 1, 0, true}, {"e", 0, 0, false}, {"be", 1, 1, false},
    {"bee", 1, 1, false}, {"bebe", 2, 2, false}, {"ebbe", 1, 1, false},
  };
  // Captures do not nest. In "ebbe" the first e finds nothing to end, the first b begins, the
  // second b changes nothing, and one e ends it: one event of each kind.
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.steps);
    CMTCaptureCurveFactory factory;
    CEventCounter begin(factory.GetCaptureBeginEvent());
    CEventCounter end(factory.GetCaptureEndEvent());
    for (const char* step = c.steps; *step != '\0'; ++step)
    {
      if (*step == 'b')
        factory.BeginCapture();
      else
        factory.EndCapture();
    }
    EXPECT_EQ(begin.calls, c.begins);
    EXPECT_EQ(end.calls, c.ends);
    EXPECT_EQ(factory.IsCaptured(), c.captured);
  }
}

TEST(CMTCaptureCurveFactoryTest, AssignmentTakesInfoLockAndACopyButNotListenersOrCapture)
{
  DataModel::Objects::CCurveInfo info("Response", "");
  CDepthLock lock;
  CMTCaptureCurveFactory source;
  source.SetCurveInfo(&info);
  source.SetLock(&lock);
  source.SetCurve(CConstantFunction(7.0f));
  source.BeginCapture();
  CEventCounter sourceChanged(source.GetCurveChangedEvent());

  CMTCaptureCurveFactory target;
  target.SetCurve(CConstantFunction(1.0f));
  CEventCounter targetChanged(target.GetCurveChangedEvent());
  target = source;
  EXPECT_EQ(&target.GetInfo(), &info);
  EXPECT_FALSE(target.IsCaptured());
  // The target's curve went from 1 to 7 without its own listener being told.
  EXPECT_EQ(targetChanged.calls, 0);
  // Counted after the assignment, so the one extra lock below shows that the target now uses the
  // source's lock.
  const int locks = lock.GetLocks();
  EXPECT_EQ(ValueOf(std::unique_ptr<IFunction>(target.CreateCurve())), 7.0f);
  EXPECT_EQ(lock.GetLocks(), locks + 1);

  // Each holds its own copy: changing one leaves the other.
  source.SetCurve(CConstantFunction(8.0f));
  EXPECT_EQ(ValueOf(std::unique_ptr<IFunction>(target.CreateCurve())), 7.0f);
  target.SetCurve(CConstantFunction(2.0f));
  // The one call comes from storing 8 in the source; had the assignment copied listeners, storing
  // 2 in the target would have made it two.
  EXPECT_EQ(sourceChanged.calls, 1);
  EXPECT_EQ(targetChanged.calls, 1);

  // An empty factory assigned empties the target.
  target = CMTCaptureCurveFactory();
  EXPECT_EQ(target.CreateCurve(), nullptr);
}

} // namespace
} // namespace Tessel::Audio::Plugin
