/*
 * Checks the one-way CCaptureParamLink, which writes a mapped source value to a target parameter.
 * The mapping goes through a transfer function or response curve, with optional normalising and
 * reversal, and the target clamps the result. Other tests cover when a write happens: on enabling,
 * on resuming, on a changed setting and on a source change, with modify-only and difference mode
 * holding some of these back. The link also records the last source value it saw, and difference
 * mode measures changes from that record. Ownership of functions and loops of links are tested as
 * well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureParamLink.h"
#include "math/FunctionsLibrary.h"
#include "math/TFunction.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// x + 1: a transfer function that never settles, for loops.
class CAddOne : public Math::IFunction
{
public:
  float Evaluate(float x) const override { return x + 1.0f; }
  IFunction* Clone() const override { return new CAddOne(); }
  const char* GetClassGUID() const override { return nullptr; }
  // The function has no state, so there is nothing to write or read and both directions report
  // success.
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

void SetRange(CCaptureParam& param, float min, float max, float value)
{
  // Bounds go first because SetValue clamps to the range in force at that moment.
  param.GetParamInfo().SetMin(min);
  param.GetParamInfo().SetMax(max);
  param.SetValue(value);
}

// A parameter that counts its value changes.
struct SCountedParam
{
  SCountedParam(float min, float max, float value)
  {
    // Setting up before the listener is added keeps the initial value out of the count.
    SetRange(param, min, max, value);
    param.GetValueChangedEvent().AddListener(count);
  }

  int TakeChanges()
  {
    const int taken = changes;
    changes = 0;
    return taken;
  }

  CCaptureParam param;
  int changes = 0;
  CFunctionCommand count{[this] { ++changes; }};
};

struct ParamLinkTest : ::testing::Test
{
  SCountedParam source{0.0f, 10.0f, 4.0f};
  SCountedParam target{0.0f, 100.0f, 50.0f};
  // Declared last, so the link is destroyed before the two parameters it points to.
  CCaptureParamLink link{&source.param, &target.param};
};

} // namespace

TEST(CCaptureParamLink, MapsTheSourceValueOntoTheTarget)
{
  // Worked examples: the plain reversal gives -10 + 100 - 4 = 86, and the normalised curve gives 5
  // / 10 = 0.5, squared 0.25, so 25 of 100. An empty source range has no width to divide by, so x
  // - min is used, here 5 - 5 = 0.
  struct SCase
  {
    const char* what;
    float sMin, sMax, x, tMin, tMax;
    bool normalized, reverse;
    int responseCurve; // -1: the identity transfer function
    float expected;
  };
  const SCase cases[] = {
    {"plain", 0, 10, 4, 0, 100, false, false, -1, 4},
    {"plain reversed: tMin + tMax - f(x)", 0, 10, 4, -10, 100, false, true, -1, 86},
    {"plain, clamped by the target", 0, 10, 4, 0, 2, false, false, -1, 2},
    {"plain through a curve", 0, 10, 3, 0, 100, false, false, 8, 9},
    {"normalised", 0, 10, 4, 0, 100, true, false, -1, 40},
    {"normalised reversed", 0, 10, 4, 0, 100, true, true, -1, 60},
    {"normalised, source at its minimum", -5, 5, -5, 20, 30, true, false, -1, 20},
    {"normalised reversed, source at its minimum", -5, 5, -5, 20, 30, true, true, -1, 30},
    {"normalised through a curve", 0, 10, 5, 0, 100, true, false, 8, 25},
    {"normalised, empty source range: x - min", 5, 5, 5, 0, 100, true, false, -1, 0},
  };
  for (const SCase& c : cases)
  {
    CCaptureParam source;
    CCaptureParam target;
    SetRange(source, c.sMin, c.sMax, c.x);
    SetRange(target, c.tMin, c.tMax, 50.0f);
    CCaptureParamLink link(&source, &target);
    link.SetNormalized(c.normalized);
    link.SetReverse(c.reverse);
    // With -1 no function is set at all, so the link keeps the identity it starts with.
    if (c.responseCurve >= 0)
      link.SetResponseCurve(c.responseCurve);
    // The settings above write nothing yet; enabling performs the one transfer that is checked.
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(target.GetValue(), c.expected) << c.what;
  }

  // An empty source range maps x to x - min before the clamp to 0..1 (the
  // source holds a value outside its range until its next SetValue).
  for (const auto& [x, expected] : {std::pair{5.25f, 25.0f}, std::pair{7.0f, 100.0f}})
  {
    CCaptureParam source;
    CCaptureParam target;
    SetRange(source, 5, 10, x);
    // Narrowing the range leaves the stored value alone, so the source can sit above its own
    // maximum. 5.25 - 5 = 0.25 gives 25, while 7 - 5 = 2 is clamped to 1 and gives 100.
    source.GetParamInfo().SetMax(5);
    SetRange(target, 0, 100, 50);
    CCaptureParamLink link(&source, &target);
    link.SetNormalized(true);
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(target.GetValue(), expected) << x;
  }
}

TEST_F(ParamLinkTest, WritesNothingUntilEnabledThenFollowsTheSource)
{
  source.param.SetValue(5.0f);
  EXPECT_EQ(target.TakeChanges(), 0);
  link.SetEnabled(true);
  EXPECT_EQ(target.param.GetValue(), 5.0f);
  source.param.SetValue(7.0f);
  EXPECT_EQ(target.param.GetValue(), 7.0f);
}

TEST_F(ParamLinkTest, ModifyOnlyWritesOnlyWhenTheSourceMovesAwayFromTheLastValueSeen)
{
  // Enabling, resuming, changing a setting and setting the target would each be an occasion to
  // write the mapping; in this mode all of them stay silent.
  link.SetModifyOnly(true);
  link.SetEnabled(true);
  link.SetPaused(true);
  link.SetPaused(false);
  link.SetNormalized(true);
  link.SetReverse(true);
  link.SetResponseCurve(8);
  link.SetFunction(new CAddOne(), 1);
  link.SetDiffMode(true);
  link.SetDiffMode(false);
  link.SetTarget(&target.param);
  EXPECT_EQ(target.TakeChanges(), 0);

  // The source leaves the recorded 4, and this is the first event that may write to the target.
  source.param.SetValue(5.0f);
  EXPECT_EQ(target.TakeChanges(), 1);
  // Normalised 0.5, plus one, reversed, clamped.
  EXPECT_EQ(target.param.GetValue(), 0.0f);
}

TEST_F(ParamLinkTest, DifferenceModeMovesTheTargetByTheChangeOfTheMapping)
{
  link.SetDiffMode(true);
  link.SetNormalized(true);
  EXPECT_EQ(target.param.GetValue(), 50.0f);
  // Enabling in difference mode only records the source; the plain mapping would have moved the
  // target to 40.
  link.SetEnabled(true);
  EXPECT_EQ(target.param.GetValue(), 50.0f);

  // From 4 to 5 is a tenth of the source range, so the target gains 10 and reaches 60.
  source.param.SetValue(5.0f);
  EXPECT_FLOAT_EQ(target.param.GetValue(), 60.0f);
  // Someone else moves the target; the link only adds its own changes.
  target.param.SetValue(20.0f);
  // The source falls from 5 to 3, which takes 20 off the target's current 20, not off the 60 the
  // link had left there.
  source.param.SetValue(3.0f);
  EXPECT_FLOAT_EQ(target.param.GetValue(), 0.0f);

  // Resuming records the source again and writes no change.
  link.SetPaused(true);
  source.param.SetValue(8.0f);
  target.TakeChanges();
  link.SetPaused(false);
  EXPECT_EQ(target.TakeChanges(), 0);
  // The change is measured from the 8 recorded on resuming, so the target gains 10. Measured from
  // the 3 seen before the pause, it would gain 60.
  source.param.SetValue(9.0f);
  EXPECT_FLOAT_EQ(target.param.GetValue(), 10.0f);

  // Back in normal mode the link writes the whole mapping, 9 of 10 as 90.
  link.SetDiffMode(false);
  EXPECT_FLOAT_EQ(target.param.GetValue(), 90.0f);
}

TEST_F(ParamLinkTest, PausedLinkIgnoresChangesAndGesturesAndResumingWritesTheMapping)
{
  link.SetEnabled(true);
  link.SetPaused(true);
  source.param.SetValue(6.0f);
  source.param.BeginCapture();
  // The target keeps the 4 it was given on enabling.
  EXPECT_EQ(target.param.GetValue(), 4.0f);
  EXPECT_FALSE(target.param.IsCaptured());

  // Resuming catches up on both: the current value is written, and the gesture that began during
  // the pause is begun on the target.
  link.SetPaused(false);
  EXPECT_EQ(target.param.GetValue(), 6.0f);
  EXPECT_TRUE(target.param.IsCaptured());
  source.param.EndCapture();
  EXPECT_FALSE(target.param.IsCaptured());
}

TEST_F(ParamLinkTest, ReverseSetterTransfersWhileConnectedAndAnnouncesOnlyRealChanges)
{
  int reverseChanges = 0;
  CFunctionCommand countReverse([&] { ++reverseChanges; });
  link.GetReverseChangedEvent().AddListener(countReverse);
  link.SetEnabled(true);
  target.TakeChanges();
  // The link is not reversed yet, so this call changes nothing and neither fires the event nor
  // writes.
  link.SetReverse(false);
  EXPECT_EQ(reverseChanges, 0);
  EXPECT_EQ(target.TakeChanges(), 0);
  link.SetReverse(true);
  EXPECT_EQ(reverseChanges, 1);
  EXPECT_TRUE(link.IsReverse());
  // In plain mode the reversal is 0 + 100 - 4.
  EXPECT_EQ(target.param.GetValue(), 96.0f);
}

// Configuring a link that is not connected writes nothing; in difference
// mode a transfer then would add Map(x) - Map(0) to a target that never saw
// the source.
TEST_F(ParamLinkTest, ConfiguringADisabledOrPausedLinkWritesNothing)
{
  link.SetDiffMode(true);
  link.SetNormalized(true);
  link.SetReverse(true);
  link.SetResponseCurve(8);
  link.SetFunction(new CAddOne(), 1);
  EXPECT_EQ(target.TakeChanges(), 0);
  link.SetEnabled(true);
  EXPECT_EQ(target.param.GetValue(), 50.0f);

  link.SetDiffMode(false);
  link.SetPaused(true);
  // Leaving difference mode may have moved the target, so it is put back to 50 and the count
  // cleared; whatever follows is then due to the paused link.
  target.param.SetValue(50.0f);
  target.TakeChanges();
  link.SetReverse(false);
  // A null function puts the identity back, not the curve chosen earlier: 4 of 10 arrives as 40,
  // where curve 8 would give 16.
  link.SetFunction(nullptr, 0);
  EXPECT_EQ(target.TakeChanges(), 0);
  link.SetPaused(false);
  EXPECT_EQ(target.param.GetValue(), 40.0f);
}

TEST_F(ParamLinkTest, OwnedFunctionsAreReleasedAndTheOneHeldCanBeHandedInAgain)
{
  // Under the address sanitizer a double free or a use after free fails.
  auto* addOne = new CAddOne();
  link.SetEnabled(true);
  // The 1 hands the function over to the link, so the test itself deletes none of them.
  link.SetFunction(addOne, 1);
  // Replacing a function releases the old one, but here old and new are the same object, which
  // must survive to give 4 + 1 = 5.
  link.SetFunction(addOne, 1);
  EXPECT_EQ(target.param.GetValue(), 5.0f);
  link.SetFunction(new CAddOne(), 1);
  link.SetFunction(nullptr, 0);
  EXPECT_EQ(target.param.GetValue(), 4.0f);
  // This one is still held when the test ends, so releasing it falls to the link's destructor.
  link.SetFunction(new CAddOne(), 1);
}

TEST(CCaptureParamLink, ALoopOfLinksEnds)
{
  CCaptureParam a;
  CCaptureParam b;
  SetRange(a, 0, 100, 0);
  SetRange(b, 0, 100, 0);
  CCaptureParamLink forth(&a, &b);
  CCaptureParamLink back(&b, &a);
  // Each link adds one, so a value fed round the loop would climb 10, 11, 12 and on until a range
  // stopped it.
  forth.SetFunction(new CAddOne(), 1);
  back.SetFunction(new CAddOne(), 1);
  forth.SetEnabled(true);
  back.SetEnabled(true);

  // The change of a reaches b once and is not fed back into a.
  a.SetValue(10.0f);
  EXPECT_EQ(b.GetValue(), 11.0f);
  EXPECT_EQ(a.GetValue(), 10.0f);
  // The same from the other side: a gets 20 + 1, and b keeps 20 instead of being sent 22.
  b.SetValue(20.0f);
  EXPECT_EQ(a.GetValue(), 21.0f);
  EXPECT_EQ(b.GetValue(), 20.0f);
}

TEST(CCaptureParamLink, WithoutATargetTheLastSourceValueIsStillRecorded)
{
  CCaptureParam source;
  CCaptureParam target;
  SetRange(source, 0, 10, 2);
  SetRange(target, 0, 100, 50);
  CCaptureParamLink link(&source, nullptr);
  link.SetDiffMode(true);
  link.SetEnabled(true);
  // There is no target to write to, but the link still moves its record from 2 to 7.
  source.SetValue(7.0f);
  link.SetTarget(&target);
  EXPECT_EQ(target.GetValue(), 50.0f);
  // The step from 7 to 8 adds 1 to the target's 50. With the record still at 2 the result would be
  // 56.
  source.SetValue(8.0f);
  EXPECT_EQ(target.GetValue(), 51.0f);
}
