/*
 * Checks a link that combines the values of several source parameters into one number and writes
 * it to the targets. The value passes through a combine function, optionally works on values
 * normalised to each parameter's range, and can be reversed as 1 - c before it is written. A
 * trigger window with separately enabled bounds decides which source changes count and which
 * targets are written on enabling. Writing begins with SetEnabled; pausing then stops source
 * changes but not the setters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CMultipleCaptureParamLink.h"
#include "foundation/Containers/TPointerToRefConverter.h"
#include "foundation/Containers/TStdConstIterator.h"
#include "foundation/Core/TValue.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using Link = CMultipleCaptureParamLink;

using Tessel::Testing::CFunctionCommand;

// A parameter with its range, set to value.
struct SParam
{
  // The range goes in first, so the value is set on a parameter whose limits are already final.
  SParam(float min, float max, float value)
  {
    param.GetParamInfo().SetMin(min);
    param.GetParamInfo().SetMax(max);
    param.SetValue(value);
  }

  float Value() const { return param.GetValue(); }

  CCaptureParam param;
};

} // namespace

TEST(CMultipleCaptureParamLink, CombinesTheSourcesWithTheKeywordsFunction)
{
  struct SCase
  {
    const char* keyword;
    std::vector<float> values;
    float expected;
  };
  // Comparisons yield 1 if they hold for each pair of neighbours in source order, else 0; a single
  // source has no pair and gives 1. {1, 2, 1} with "<=" fails at 2 <= 1, though comparing with the
  // first value alone would pass. Unknown keywords fall back to the mean.
  const SCase cases[] = {
    {"max", {0.2f, 0.7f, 0.5f}, 0.7f},
    {"min", {0.2f, 0.7f, 0.5f}, 0.2f},
    {"mean", {0.2f, 0.7f, 0.5f}, 1.4f / 3.0f},
    {"-max", {0.2f, 0.7f, 0.5f}, -0.7f},
    {"-min", {0.2f, 0.7f, 0.5f}, -0.2f},
    {"-mean", {0.2f, 0.7f, 0.5f}, -1.4f / 3.0f},
    {"max", {-3.0f, -1.0f, -2.0f}, -1.0f},
    {"min", {3.0f, 1.0f, 2.0f}, 1.0f},
    {"<", {0.2f, 0.7f, 0.5f}, 0.0f},
    {"<", {1.0f, 2.0f, 3.0f}, 1.0f},
    {"<", {1.0f, 1.0f, 2.0f}, 0.0f},
    {"<=", {1.0f, 1.0f, 2.0f}, 1.0f},
    {"<=", {1.0f, 2.0f, 1.0f}, 0.0f},
    {">", {3.0f, 2.0f, 1.0f}, 1.0f},
    {">", {3.0f, 2.0f, 2.0f}, 0.0f},
    {">=", {3.0f, 2.0f, 2.0f}, 1.0f},
    {">=", {2.0f, 3.0f, 2.0f}, 0.0f},
    {"=", {2.0f, 2.0f, 2.0f}, 1.0f},
    {"=", {2.0f, 2.0f, 3.0f}, 0.0f},
    {"<", {5.0f}, 1.0f},
    {">", {5.0f}, 1.0f},
    {"=", {5.0f}, 1.0f},
    {"anything else", {0.2f, 0.7f, 0.5f}, 1.4f / 3.0f},
  };
  for (const SCase& c : cases)
  {
    // The link is given raw pointers into these objects. Holding them by unique_ptr keeps the
    // addresses fixed while the vector grows, and declaring the vector before the link makes the
    // link go first.
    std::vector<std::unique_ptr<SParam>> sources;
    // Starts at 9, a result that no case expects, so a target that was not written is noticed.
    SParam target(-10.0f, 10.0f, 9.0f);
    Link link;
    link.SetCombineFunction(Link::FindCombineFunction(c.keyword));
    for (float value : c.values)
    {
      sources.push_back(std::make_unique<SParam>(-10.0f, 10.0f, value));
      link.AddSource(&sources.back()->param);
    }
    link.AddTarget(&target.param);
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(target.Value(), c.expected) << c.keyword;
  }
  EXPECT_EQ(Link::FindCombineFunction(nullptr), &Link::CombineMean);
}

TEST(CMultipleCaptureParamLink, CombineFunctionsWithoutValues)
{
  // Stays empty; it exists to give the iterator a container and an element type.
  std::vector<std::unique_ptr<Core::TValue<float>>> none;
  Containers::TStdConstIterator<decltype(none), Containers::TPointerToRefConverter<Core::TIConstValue<float>>,
                                Core::TIConstValue<float>>
    empty(none);
  for (Link::CombineFunction plain : {&Link::CombineMax, &Link::CombineMin, &Link::CombineMean})
    EXPECT_EQ(plain(empty), 0.0f);
  // The negated functions return -0, which compares equal to 0, so the sign bit has to be tested.
  for (Link::CombineFunction negated : {&Link::CombineNegMax, &Link::CombineNegMin, &Link::CombineNegMean})
    EXPECT_TRUE(std::signbit(negated(empty)));
}

TEST(CMultipleCaptureParamLink, NewLinkCombinesWithMaxAndWritesNothingUntilEnabled)
{
  SParam a(0.0f, 1.0f, 0.2f);
  SParam b(0.0f, 1.0f, 0.7f);
  SParam target(0.0f, 1.0f, 0.0f);
  Link link;
  link.AddSource(&a.param);
  link.AddSource(&b.param);
  link.AddTarget(&target.param);
  // Connected but not enabled: the new value is stored in the source and reaches the target only
  // through the later enabling.
  a.param.SetValue(0.3f);
  EXPECT_EQ(target.Value(), 0.0f);
  link.SetEnabled(true);
  EXPECT_FLOAT_EQ(target.Value(), 0.7f);
  a.param.SetValue(0.9f);
  EXPECT_FLOAT_EQ(target.Value(), 0.9f);
}

TEST(CMultipleCaptureParamLink, ATargetThatIsTheChangedSourceKeepsItsUsersValue)
{
  SParam a(0.0f, 1.0f, 0.2f);
  SParam b(0.0f, 1.0f, 0.7f);
  SParam other(0.0f, 1.0f, 0.0f);
  Link link;
  link.SetCombineFunction(&Link::CombineMean);
  link.AddSource(&a.param);
  link.AddSource(&b.param);
  link.AddTarget(&a.param);
  link.AddTarget(&other.param);
  link.SetEnabled(true);
  // Enabling writes every target, the sources among them: mean(0.2, 0.7),
  // then a is 0.45.
  EXPECT_FLOAT_EQ(a.Value(), 0.45f);
  EXPECT_FLOAT_EQ(other.Value(), 0.45f);

  a.param.SetValue(0.1f);
  // The changed source keeps the 0.1 just set, while the other target gets mean(0.1, 0.7) = 0.4.
  EXPECT_FLOAT_EQ(a.Value(), 0.1f);
  EXPECT_FLOAT_EQ(other.Value(), 0.4f);

  b.param.SetValue(0.5f);
  // With b changed, a is an ordinary target again and gets mean(0.1, 0.5) = 0.3.
  EXPECT_FLOAT_EQ(a.Value(), 0.3f);
  EXPECT_FLOAT_EQ(other.Value(), 0.3f);
}

// Sources at a quarter and three quarters of their ranges; targets with
// ranges of their own.
TEST(CMultipleCaptureParamLink, NormalisedLinkWorksInEachObjectsOwnRange)
{
  struct SCase
  {
    const char* what;
    Link::CombineFunction combine;
    bool reverse;
    float expected1, expected2; // in 0..100 and in 10..20
  };
  // The sources normalise to 0.25 and 0.75. Their maximum 0.75 becomes 75 in 0..100 and 10 + 0.75
  // * 10 = 17.5 in 10..20; reversed it is 0.25, so 25 and 12.5. The negated maximum -0.75 is
  // clamped to 0, and reversing that gives 1, the upper end of both ranges.
  const SCase cases[] = {
    {"max", &Link::CombineMax, false, 75.0f, 17.5f},
    {"max reversed", &Link::CombineMax, true, 25.0f, 12.5f},
    {"min", &Link::CombineMin, false, 25.0f, 12.5f},
    {"below 0 is clamped", &Link::CombineNegMax, false, 0.0f, 10.0f},
    {"clamped, then reversed", &Link::CombineNegMax, true, 100.0f, 20.0f},
  };
  for (const SCase& c : cases)
  {
    SParam quarter(0.0f, 4.0f, 1.0f);
    SParam threeQuarters(-10.0f, 10.0f, 5.0f);
    // Both targets start in the middle of their ranges, a value that no case expects.
    SParam target1(0.0f, 100.0f, 50.0f);
    SParam target2(10.0f, 20.0f, 15.0f);
    Link link;
    link.SetNormalized(true);
    link.SetCombineFunction(c.combine);
    link.SetReverse(c.reverse);
    link.AddSource(&quarter.param);
    link.AddSource(&threeQuarters.param);
    link.AddTarget(&target1.param);
    link.AddTarget(&target2.param);
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(target1.Value(), c.expected1) << c.what;
    EXPECT_FLOAT_EQ(target2.Value(), c.expected2) << c.what;
  }

  // Reverse without normalisation is 1 - c too.
  SParam source(0.0f, 10.0f, 4.0f);
  SParam target(-10.0f, 10.0f, 0.0f);
  Link link;
  link.SetReverse(true);
  link.AddSource(&source.param);
  link.AddTarget(&target.param);
  link.SetEnabled(true);
  // The raw value is reversed, 1 - 4 = -3, which is why this target's range reaches below 0.
  EXPECT_FLOAT_EQ(target.Value(), -3.0f);
}

TEST(CMultipleCaptureParamLink, TriggerWindowGatesChangesAndSelectsTheTargetsOnEnable)
{
  SParam a(0.0f, 1.0f, 0.6f);
  SParam b(0.0f, 1.0f, 0.1f);
  SParam low(0.0f, 1.0f, 0.2f);
  SParam high(0.0f, 1.0f, 0.8f);
  Link link;
  link.AddSource(&a.param);
  link.AddSource(&b.param);
  link.AddTarget(&low.param);
  link.AddTarget(&high.param);
  link.SetTriggerMin(0.5f);
  // The bound and its switch are separate settings. The upper bound is not switched on yet, so the
  // window is open upwards.
  link.SetTriggerMinEnabled(true);

  // Enabling writes only the targets outside the window.
  link.SetEnabled(true);
  // The target's own old value is tested on enabling: low at 0.2 is outside and gets max(0.6, 0.1)
  // = 0.6, while high at 0.8 is inside and stays.
  EXPECT_FLOAT_EQ(low.Value(), 0.6f);
  EXPECT_FLOAT_EQ(high.Value(), 0.8f);

  a.param.SetValue(0.3f); // outside: nothing
  EXPECT_FLOAT_EQ(low.Value(), 0.6f);
  EXPECT_FLOAT_EQ(high.Value(), 0.8f);
  a.param.SetValue(0.5f); // on the bound: inside, every target written
  EXPECT_FLOAT_EQ(low.Value(), 0.5f);
  EXPECT_FLOAT_EQ(high.Value(), 0.5f);

  link.SetTriggerMax(0.7f);
  link.SetTriggerMaxEnabled(true);
  a.param.SetValue(0.9f); // above the upper bound: nothing
  EXPECT_FLOAT_EQ(high.Value(), 0.5f);
  // The upper bound belongs to the window as well, so exactly 0.7 passes.
  a.param.SetValue(0.7f);
  EXPECT_FLOAT_EQ(high.Value(), 0.7f);
}

TEST(CMultipleCaptureParamLink, NormalisedTriggerWindowTestsNormalisedValues)
{
  SParam source(0.0f, 10.0f, 6.0f);
  SParam target(0.0f, 100.0f, 0.0f);
  Link link;
  link.SetNormalized(true);
  link.SetTriggerMin(0.5f);
  link.SetTriggerMinEnabled(true);
  link.AddSource(&source.param);
  link.AddTarget(&target.param);
  link.SetEnabled(true);
  // The target's 0 is outside the window, so enabling writes it: 6 of 0..10 is 0.6, which is 60 in
  // 0..100.
  EXPECT_FLOAT_EQ(target.Value(), 60.0f);
  // The raw 4 would pass a bound of 0.5, but normalised it is 0.4 and is ignored.
  source.param.SetValue(4.0f);
  EXPECT_FLOAT_EQ(target.Value(), 60.0f);
  // Normalised to 0.5, exactly on the bound, so the change is passed on.
  source.param.SetValue(5.0f);
  EXPECT_FLOAT_EQ(target.Value(), 50.0f);
}

TEST(CMultipleCaptureParamLink, SettersWriteAtOnceWhenEnabledPausedOrNot)
{
  SParam a(0.0f, 1.0f, 0.2f);
  SParam b(0.0f, 1.0f, 0.6f);
  SParam target(0.0f, 1.0f, 0.0f);
  Link link;
  link.AddSource(&a.param);
  link.AddSource(&b.param);
  link.AddTarget(&target.param);
  int reverseChanges = 0;
  CFunctionCommand countReverse([&] { ++reverseChanges; });
  link.GetReverseChangedEvent().AddListener(countReverse);

  link.SetCombineFunction(&Link::CombineMin);
  link.SetReverse(true);
  EXPECT_EQ(target.Value(), 0.0f);
  // The change event of the reverse flag fires even while the link is disabled; just the write to
  // the target waits.
  EXPECT_EQ(reverseChanges, 1);

  link.SetEnabled(true);
  // Both settings made before enabling apply now: min(0.2, 0.6) = 0.2, reversed 0.8.
  EXPECT_FLOAT_EQ(target.Value(), 0.8f);
  link.SetPaused(true);
  link.SetReverse(false);
  // Repeats the value already set, so reverseChanges must rise by one and not by two.
  link.SetReverse(false);
  EXPECT_FLOAT_EQ(target.Value(), 0.2f);
  EXPECT_EQ(reverseChanges, 2);
  link.SetCombineFunction(&Link::CombineMax);
  EXPECT_FLOAT_EQ(target.Value(), 0.6f);
  a.param.SetValue(0.9f); // paused: source changes are ignored
  EXPECT_FLOAT_EQ(target.Value(), 0.6f);

  link.SetPaused(false);
  // Resuming catches up with the change ignored during the pause: max(0.9, 0.6) = 0.9.
  EXPECT_FLOAT_EQ(target.Value(), 0.9f);
  // Without a combine function nothing is written: the target keeps 0.9, where the maximum would
  // now give 0.6.
  link.SetCombineFunction(nullptr);
  a.param.SetValue(0.4f);
  EXPECT_FLOAT_EQ(target.Value(), 0.9f);
  // The command is declared after the link and dies before it, so it is taken off the link's event
  // first.
  link.GetReverseChangedEvent().RemoveListener(&countReverse);
}
