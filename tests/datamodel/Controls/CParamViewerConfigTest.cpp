/*
 * Checks the mapping between a parameter's values and the positions of a view, along with the
 * events that changes to this mapping fire. Values pass through range, logarithmic scale or
 * response curve, position count, reversal, and zoom with offset, and positions take the way back.
 * Tables give worked numbers for both directions, mostly on a fresh configuration per row. Other
 * tests cover the setters' notifications and how the configuration follows its info when that
 * changes or is exchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "datamodel/Controls/CParamViewerConfig.h"
#include "datamodel/Objects/CParamInfo.h"
#include "math/CConstantFunction.h"
#include "math/EParamValueCurve.h"
#include "math/ResponseCurves.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/FloatLimits.h"

using namespace Tessel;
using namespace Tessel::DataModel::Controls;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::kNaN;
// Both 0 and 3 are two-state kinds and get the same treatment in the tables below.
constexpr int kBoolean = 0, kInteger = 1, kContinuous = 2, kTwoState = 3;

using Tessel::Testing::CFunctionCommand;

// A configuration on its own info, with its events logged as letters:
// R reverse, Z zoom, O offset, C configuration, I info.
struct SConfig
{
  // info is declared before config, which is built on it and listens to it. The listeners are
  // added after construction, so the log holds only what a test does later.
  SConfig(int type, float min, float max, float defaultValue = 0.0f)
    : info(type, min, max, defaultValue), config(info)
  {
    config.GetReverseChangedEvent().AddListener(reverse);
    config.GetZoomChangedEvent().AddListener(zoom);
    config.GetOffsetChangedEvent().AddListener(offset);
    config.GetConfigChangedEvent().AddListener(changed);
    config.GetInfoChangedEvent().AddListener(infoChanged);
  }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CParamInfo info;
  CParamViewerConfig config;
  std::string log;
  CFunctionCommand reverse{[this] { log += "R"; }};
  CFunctionCommand zoom{[this] { log += "Z"; }};
  CFunctionCommand offset{[this] { log += "O"; }};
  CFunctionCommand changed{[this] { log += "C"; }};
  CFunctionCommand infoChanged{[this] { log += "I"; }};
};

} // namespace

TEST(CParamViewerConfig, NewConfigurationTakesTheNaturalCountOfItsInfo)
{
  struct SCase
  {
    const char* name;
    int type;
    float min, max;
    // The count that follows from the type and range alone: max - min + 1 for integers, 2 for
    // two-state kinds and -1 for continuous ones. It is reported unlimited, so the inverted range
    // 10 to 2 gives 2 - 10 + 1 = -7, while the effective count is then -1.
    int natural;
    int count;
  };
  const SCase cases[] = {
    {"boolean", kBoolean, 0, 1, 2, 2},
    {"second two-state kind", kTwoState, 0, 1, 2, 2},
    {"integer", kInteger, 0, 4, 5, 5},
    {"integer of one value", kInteger, 3, 3, 1, 1},
    {"continuous", kContinuous, -20, 20, -1, -1},
    {"unknown type", 7, 0, 10, -1, -1},
    {"inverted integer range", kInteger, 10, 2, -7, -1},
    // Saturates rather than overflowing the int.
    {"huge integer range", kInteger, 0, 1e12f, INT_MAX, INT_MAX},
  };
  for (const SCase& c : cases)
  {
    CParamInfo info(c.type, c.min, c.max);
    CParamViewerConfig config(info);
    EXPECT_EQ(config.GetEffectivePositionsCount(), c.count) << c.name;
    EXPECT_EQ(config.GetNaturalPositionsCount(), c.natural) << c.name;
    EXPECT_EQ(&config.GetInfo(), &info) << c.name;
  }
}

TEST(CParamViewerConfig, SetPositionsCountLimitsTheRequestAndFiresOnAChange)
{
  struct SCase
  {
    const char* name;
    int type;
    float max;
    int request;
    int count;
    const char* log;
  };
  // The event depends on the count that results, not on the request. An integer from 0 to 4 starts
  // with 5 positions, so asking for 9 is limited to 5 and stays silent, while asking for 3 changes
  // the count and fires.
  const SCase cases[] = {
    {"zero stores one", kContinuous, 10, 0, 1, "C"},
    {"negative is continuous", kContinuous, 10, -7, -1, ""},
    {"any positive count on a float", kContinuous, 10, 1000, 1000, "C"},
    {"integer above its natural count", kInteger, 4, 9, 5, ""},
    {"integer below its natural count", kInteger, 4, 3, 3, "C"},
    {"integer, negative is its natural count", kInteger, 4, -7, 5, ""},
    {"integer, zero stores one", kInteger, 4, 0, 1, "C"},
    {"boolean above two", kBoolean, 1, 5, 2, ""},
    {"boolean of one position", kBoolean, 1, 1, 1, "C"},
  };
  for (const SCase& c : cases)
  {
    SConfig s(c.type, 0, c.max);
    s.config.SetPositionsCount(c.request);
    EXPECT_EQ(s.config.GetEffectivePositionsCount(), c.count) << c.name;
    EXPECT_EQ(s.TakeLog(), c.log) << c.name;
  }

  SConfig integer(kInteger, 0, 4);
  integer.config.SetPositionsCount(2);
  // Returns to the natural count of the info, 4 - 0 + 1 = 5, and not to the last count that was
  // set.
  integer.config.ResetPositionsCount();
  EXPECT_EQ(integer.config.GetEffectivePositionsCount(), 5);
}

TEST(CParamViewerConfig, ConvertsTheWorkedValues)
{
  struct SCase
  {
    const char* name;
    int type;
    float min, max;
    bool log;
    float value, position; // value -> position
    float fromPosition, toValue; // position -> value
  };
  // Five positions lie 0.25 apart and the nearest one wins: 2.9 of 0 to 4 is 0.725 and becomes
  // 0.75, while position 0.6 becomes 0.5 and so value 2. On the logarithmic scale 100 lies one
  // decade into the two from 10 to 1000, hence 0.5.
  const SCase cases[] = {
    {"float", kContinuous, -20, 20, false, 0, 0.5f, 0.25f, -10},
    {"integer, quantised both ways", kInteger, 0, 4, false, 2, 0.5f, 0.6f, 2},
    {"integer, value between positions", kInteger, 0, 4, false, 2.9f, 0.75f, 0.1f, 0},
    {"boolean, high", kBoolean, 0, 1, false, 1, 1, 0.7f, 1},
    {"boolean, low", kBoolean, 0, 1, false, 0, 0, 0.4f, 0},
    {"logarithmic", kContinuous, 10, 1000, true, 100, 0.5f, 0.5f, 100},
    {"logarithmic ends", kContinuous, 10, 1000, true, 1000, 1, 0, 10},
    // A minimum of 0 maps every value to the shaped 0 and every position to 0.
    {"logarithmic from 0", kContinuous, 0, 1000, true, 500, 0, 0.8f, 0},
    {"zero-width range", kContinuous, 5, 5, false, 7, 0, 0.8f, 5},
  };
  for (const SCase& c : cases)
  {
    CParamInfo info(c.type, c.min, c.max);
    CParamViewerConfig config(info);
    config.SetLog(c.log);
    EXPECT_FLOAT_EQ(config.ValueToPosition(c.value, false), c.position) << c.name;
    EXPECT_FLOAT_EQ(config.PositionToValue(c.fromPosition), c.toValue) << c.name;
  }
}

TEST(CParamViewerConfig, ResponseCurveShapesBothDirections)
{
  SConfig s(kContinuous, 0, 1);
  s.config.SetResponseCurve(kParamValueCurveSquare);
  // The inverse (square root) maps values, the curve (square) positions.
  EXPECT_FLOAT_EQ(s.config.ValueToPosition(0.25f, false), 0.5f);
  EXPECT_FLOAT_EQ(s.config.PositionToValue(0.5f), 0.25f);

  // Reversal is applied after the curve has shaped the value: 0.04 has the root 0.2, which becomes
  // 1 - 0.2 = 0.8. The way back undoes the reversal first and then squares 0.2.
  s.config.SetReverse(true);
  EXPECT_FLOAT_EQ(s.config.ValueToPosition(0.04f, false), 0.8f);
  EXPECT_FLOAT_EQ(s.config.PositionToValue(0.8f), 0.04f);

  // Unknown kinds and null functions are linear.
  s.config.SetResponseCurve(99);
  EXPECT_FLOAT_EQ(s.config.ValueToPosition(0.25f, false), 0.75f);
  // Puts a curve in place for the null functions to replace. The square would turn the reversed
  // 0.75 into 0.5625, so the result 0.75 shows that the mapping is linear again.
  s.config.SetResponseCurve(kParamValueCurveSquare);
  s.config.SetResponseFunction(nullptr, nullptr);
  EXPECT_FLOAT_EQ(s.config.PositionToValue(0.25f), 0.75f);
}

TEST(CParamViewerConfig, ReverseRunsFromMaximumToMinimum)
{
  SConfig s(kContinuous, 0, 10, 2);
  s.config.SetReverse(true);
  EXPECT_EQ(s.config.ValueToPosition(0, true), 1.0f);
  EXPECT_EQ(s.config.ValueToPosition(10, true), 0.0f);
  // These are the ends of the position range and not the positions of the minimum and maximum
  // values, so reversal does not swap them.
  EXPECT_EQ(s.config.GetMinPosition(true), 0.0f);
  EXPECT_EQ(s.config.GetMaxPosition(true), 1.0f);
  // The default value 2 lies at 0.2 of the range and at 0.8 when reversed.
  EXPECT_FLOAT_EQ(s.config.GetDefaultPosition(true), 0.8f);
  EXPECT_FLOAT_EQ(s.config.PositionToValue(0.25f), 7.5f);
}

// With a single position there is no distance to divide the range by. The position is 0 for every
// value tried, even 25 beyond the maximum, and each position gives the value at the low end, which
// is the maximum when reversed.
TEST(CParamViewerConfig, OnePositionMapsEverythingToTheLowEnd)
{
  for (bool reverse : {false, true})
  {
    SConfig s(kContinuous, 0, 10);
    s.config.SetPositionsCount(1);
    s.config.SetReverse(reverse);
    for (float value : {0.0f, 3.0f, 10.0f, 25.0f})
      EXPECT_EQ(s.config.ValueToPosition(value, false), 0.0f) << value;
    for (float position : {0.0f, 0.5f, 1.0f})
      EXPECT_EQ(s.config.PositionToValue(position), reverse ? 10.0f : 0.0f) << position;
  }
}

TEST(CParamViewerConfig, ZoomAndOffsetShowAWindowOfTheRange)
{
  SConfig s(kContinuous, 0, 1);
  s.config.SetZoom(2);
  // The shift is (zoom - 1) * offset = 0.5. A position is then value * 2 - 0.5, which puts 0.25 at
  // 0 and 0.75 at 1, and the way back is (position + 0.5) / 2.
  s.config.SetOffset(0.5f);
  EXPECT_EQ(s.config.ValueToPosition(0.25f, false), 0.0f);
  EXPECT_EQ(s.config.ValueToPosition(0.75f, false), 1.0f);
  EXPECT_EQ(s.config.ValueToPosition(0, false), -0.5f);
  // The second argument limits the result to 0..1, which turns the -0.5 above into 0 and also
  // gives a number for NaN.
  EXPECT_EQ(s.config.ValueToPosition(0, true), 0.0f);
  EXPECT_EQ(s.config.ValueToPosition(1, true), 1.0f);
  EXPECT_EQ(s.config.ValueToPosition(kNaN, true), 0.0f);
  EXPECT_EQ(s.config.PositionToValue(0), 0.25f);
  EXPECT_EQ(s.config.PositionToValue(1), 0.75f);
  // Never clamped.
  EXPECT_EQ(s.config.PositionToValue(-1), -0.25f);
}

TEST(CParamViewerConfig, ZoomedCountsFollowTheFixedPositionsFlag)
{
  struct SCase
  {
    const char* name;
    int count;
    float zoom;
    bool fixed;
    int effective;
    float visible;
    float position; // of the value 0.1
    float value; // at the position 0.3
  };
  // With the fixed flag the whole range keeps 5 positions and the window shows (5 - 1) / 2 + 1 =
  // 3. Without it the window keeps 5 and the range gets (5 - 1) * 2 + 1 = 9. Value 0.1 then snaps
  // to 0.125 instead of 0 and, zoomed by 2, lands at 0.25.
  const SCase cases[] = {
    {"fixed", 5, 2, true, 5, 3, 0, 0.25f},
    {"visible window keeps the count", 5, 2, false, 9, 5, 0.25f, 0.125f},
    {"unzoomed", 5, 1, false, 5, 5, 0, 0.25f},
    // A continuous configuration stays continuous at any zoom.
    {"continuous, fixed", -1, 2, true, -1, -1, 0.2f, 0.15f},
    {"continuous, zoomed", -1, 2, false, -1, -1, 0.2f, 0.15f},
    {"continuous, fractional zoom", -1, 2.5f, false, -1, -1, 0.25f, 0.12f},
  };
  for (const SCase& c : cases)
  {
    SConfig s(kContinuous, 0, 1);
    s.config.SetPositionsCount(c.count);
    s.config.SetZoom(c.zoom);
    s.config.SetFixedPositionsCount(c.fixed);
    EXPECT_EQ(s.config.GetEffectivePositionsCount(), c.effective) << c.name;
    EXPECT_EQ(s.config.GetVisiblePositionsCount(), c.visible) << c.name;
    EXPECT_FLOAT_EQ(s.config.ValueToPosition(0.1f, false), c.position) << c.name;
    EXPECT_FLOAT_EQ(s.config.PositionToValue(0.3f), c.value) << c.name;
  }
}

TEST(CParamViewerConfig, PositionToValueSnapsToTheInfoType)
{
  struct SCase
  {
    const char* name;
    int type;
    float min, max;
    float shaped; // the response function's constant value
    float value;
  };
  // The unsnapped value is min + shaped * (max - min). For a boolean from 1 to 3, 0.4 gives 1.8.
  // That is above half the width, 1, so the result is 3, although 1.8 lies below the midpoint 2.
  // Exactly half the width counts as low. For integers from -5 to 5, 0.25 gives -2.5, which rounds
  // to -3.
  const SCase cases[] = {
    // Half the width of the range, not its midpoint, decides.
    {"boolean above half the width", kBoolean, 1, 3, 0.5f, 3},
    {"boolean below the midpoint", kBoolean, 1, 3, 0.4f, 3},
    {"boolean at half the width", kBoolean, 1, 3, 0, 1},
    {"second two-state kind", kTwoState, 1, 3, 0.4f, 3},
    {"boolean from 0", kBoolean, 0, 1, 0.5f, 0},
    {"integer, half down away from zero", kInteger, -5, 5, 0.25f, -3},
    {"integer, half up away from zero", kInteger, -5, 5, 0.75f, 3},
    {"integer, below half", kInteger, -5, 5, 0.73f, 2},
    // Zero from either side is plain 0, never -0.
    {"integer, zero at the bottom", kInteger, 0, 4, 0, 0},
    {"integer, just below zero", kInteger, -5, 5, 0.48f, 0},
    {"unknown type rounds like integers", 7, -5, 5, 0.75f, 3},
    {"continuous", kContinuous, -5, 5, 0.75f, 2.5f},
  };
  for (const SCase& c : cases)
  {
    SConfig s(c.type, c.min, c.max);
    // A constant function makes the result independent of the position passed in, so each row
    // controls the exact number that gets snapped. It has to outlive the conversion, since the
    // configuration is handed its address.
    const Math::CConstantFunction shaped(c.shaped);
    s.config.SetResponseFunction(&shaped, &shaped);
    const float value = s.config.PositionToValue(0.3f);
    EXPECT_EQ(value, c.value) << c.name;
    // EXPECT_EQ treats -0 and 0 as equal, so the sign is compared separately.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.name;
  }
}

TEST(CParamViewerConfig, SettersFireOnlyOnARealChange)
{
  struct SCase
  {
    const char* name;
    std::function<void(CParamViewerConfig&)> action;
    const char* log;
  };
  // An event for a specific property comes before the general C, and for the info C comes before
  // I. The response setters and SetParamInfo do not compare with what is already set, so they
  // notify even for the same curve, functions or info. A NaN zoom or offset is ignored without an
  // event.
  const SCase cases[] = {
    {"same reverse", [](CParamViewerConfig& c) { c.SetReverse(false); }, ""},
    {"reverse", [](CParamViewerConfig& c) { c.SetReverse(true); }, "RC"},
    {"same logarithmic flag", [](CParamViewerConfig& c) { c.SetLog(false); }, ""},
    {"logarithmic", [](CParamViewerConfig& c) { c.SetLog(true); }, "C"},
    {"same fixed flag", [](CParamViewerConfig& c) { c.SetFixedPositionsCount(true); }, ""},
    {"fixed flag", [](CParamViewerConfig& c) { c.SetFixedPositionsCount(false); }, "C"},
    {"same zoom", [](CParamViewerConfig& c) { c.SetZoom(1); }, ""},
    {"zoom not a number", [](CParamViewerConfig& c) { c.SetZoom(kNaN); }, ""},
    // Compared before limiting: stored as 1 again, yet it notifies.
    {"zoom below 1", [](CParamViewerConfig& c) { c.SetZoom(0.5f); }, "ZC"},
    {"zoom", [](CParamViewerConfig& c) { c.SetZoom(3); }, "ZC"},
    {"same offset", [](CParamViewerConfig& c) { c.SetOffset(0); }, ""},
    {"offset not a number", [](CParamViewerConfig& c) { c.SetOffset(kNaN); }, ""},
    {"offset", [](CParamViewerConfig& c) { c.SetOffset(-2); }, "OC"},
    {"same response curve", [](CParamViewerConfig& c) { c.SetResponseCurve(kParamValueCurveLinear); }, "C"},
    {"same response function",
     [](CParamViewerConfig& c) {
       const Math::IFunction* function = nullptr;
       const Math::IFunction* inverse = nullptr;
       // Fills both pointers, giving the linear pair for a configuration that has had no other
       // curve set.
       Math::GetResponseCurveFunctions(kParamValueCurveLinear, function, inverse);
       c.SetResponseFunction(function, inverse);
     },
     "C"},
    {"same count", [](CParamViewerConfig& c) { c.SetPositionsCount(-1); }, ""},
    {"count", [](CParamViewerConfig& c) { c.SetPositionsCount(3); }, "C"},
    {"same info", [](CParamViewerConfig& c) { c.SetParamInfo(c.GetInfo()); }, "CI"},
  };
  for (const SCase& c : cases)
  {
    SConfig s(kContinuous, 0, 1);
    c.action(s.config);
    EXPECT_EQ(s.TakeLog(), c.log) << c.name;
  }

  SConfig s(kContinuous, 0, 1);
  s.config.SetZoom(0.5f);
  EXPECT_EQ(s.config.GetZoom(), 1.0f);
  // A zoom above 1 is needed for the offset to have any effect, because the shift is scaled by
  // zoom - 1. Here 0.25 is zoomed to 1 and shifted by 0.75, which gives 0.25.
  s.config.SetZoom(4);
  s.config.SetOffset(0.25f);
  EXPECT_EQ(s.config.GetZoom(), 4.0f);
  EXPECT_EQ(s.config.GetOffset(), 0.25f);
  // The zoom offset follows either setter: (4 - 1) * 0.25.
  EXPECT_EQ(s.config.ValueToPosition(0.25f, false), 0.25f);
}

TEST(CParamViewerConfig, FollowsChangesOfItsInfo)
{
  SConfig s(kInteger, 0, 10);
  EXPECT_EQ(s.config.GetEffectivePositionsCount(), 11);

  // A narrower range shrinks the count; widening it again keeps the smaller one.
  s.info.SetMax(4);
  EXPECT_EQ(s.config.GetEffectivePositionsCount(), 5);
  EXPECT_EQ(s.config.ValueToPosition(1, false), 0.25f);
  s.info.SetMax(10);
  EXPECT_EQ(s.config.GetEffectivePositionsCount(), 5);
  EXPECT_EQ(s.config.ValueToPosition(5, false), 0.5f);
  // Each SetMax fires once, the second one too, although it leaves the count at 5: the mapping of
  // values changed with the range.
  EXPECT_EQ(s.TakeLog(), "CC");

  // A continuous configuration takes on the natural count of a new type.
  SConfig continuous(kContinuous, 0, 1);
  // The stored count of -1 sets no limit of its own, so the two positions of a boolean replace it.
  // A count that was already positive is kept or reduced when the range changes, as above.
  continuous.info.SetType(kBoolean);
  EXPECT_EQ(continuous.config.GetEffectivePositionsCount(), 2);
  EXPECT_EQ(continuous.TakeLog(), "C");
}

TEST(CParamViewerConfig, SetParamInfoMovesToAnotherInfo)
{
  CParamInfo other(kInteger, 0, 4); // outlives the configuration that follows it
  SConfig s(kContinuous, 0, 1);
  s.config.SetParamInfo(other);
  EXPECT_EQ(s.TakeLog(), "CI");
  EXPECT_EQ(&s.config.GetInfo(), &other);
  // The count comes from the new info, 4 - 0 + 1 = 5, and replaces the continuous -1 of the old
  // one.
  EXPECT_EQ(s.config.GetEffectivePositionsCount(), 5);
  EXPECT_EQ(s.config.ValueToPosition(2, false), 0.5f);

  // The old info still exists and changes, but the configuration no longer listens to it.
  s.info.SetMax(100);
  EXPECT_EQ(s.TakeLog(), "");
  // Raising the minimum shrinks the range to 2 to 4, so the count drops to 4 - 2 + 1 = 3.
  other.SetMin(2);
  EXPECT_EQ(s.TakeLog(), "C");
  EXPECT_EQ(s.config.GetEffectivePositionsCount(), 3);
}
