/*
 * Checks a control that edits a parameter through positions from 0 to 1. A position is limited,
 * turned into a value and snapped by the parameter, and the control's position then follows the
 * value that was stored. Gestures begun on the control are passed to the parameter, which other
 * viewers of it can observe. Fine mode temporarily refines the number of positions and later
 * returns to the coarse count. The tests configure a parameter first, attach the control, and read
 * results from both sides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Controls/CParamViewer.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/FloatLimits.h"

using namespace Tessel;
using namespace Tessel::DataModel::Controls;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::kNaN;
constexpr int kBooleanParam = 0, kIntegerParam = 1, kContinuousParam = 2;

using Tessel::Testing::CFunctionCommand;

// The value is written last, when the type and range are already the ones the test asks for.
void Configure(CCaptureParam& param, int type, float min, float max, float value, float defaultValue = 0)
{
  CParamInfo& info = param.GetParamInfo();
  info.SetType(type);
  info.SetMin(min);
  info.SetMax(max);
  info.SetDefault(defaultValue);
  param.SetValue(value);
}

} // namespace

TEST(CParamControl, NewControlIsEnabledAndCoarse)
{
  CCaptureParam param;
  CParamControl control(param);
  // GetEditedParam returns this type, so the parameter is converted to it before the addresses are
  // compared.
  CParamControl::EditedParam& edited = param;
  EXPECT_EQ(&control.GetEditedParam(), &edited);
  EXPECT_TRUE(control.IsEnabled());
  EXPECT_FALSE(control.IsFineMode());
  EXPECT_EQ(control.GetFineRatio(), 10);
  EXPECT_EQ(control.GetPageRatio(), 5.0f);
  EXPECT_FALSE(control.IsCaptured());
}

TEST(CParamControl, SetPositionLimitsItAndThePositionFollowsTheParameter)
{
  struct SCase
  {
    const char* name;
    int type;
    float max, start;
    float request;
    float value, position;
  };
  // A request of 1.7 is cut to 1 and gives 10; NaN also ends at the upper limit. For the integer,
  // 0.6 * 4 = 2.4 is stored as 2, so the position reads back as 2 / 4 = 0.5.
  const SCase cases[] = {
    {"above 1", kContinuousParam, 10, 5, 1.7f, 10, 1},
    {"below 0", kContinuousParam, 10, 5, -3, 0, 0},
    {"not a number", kContinuousParam, 10, 5, kNaN, 10, 1},
    {"inside", kContinuousParam, 10, 5, 0.25f, 2.5f, 0.25f},
    // The stored position shows the snapped value, not the request.
    {"integer", kIntegerParam, 4, 1, 0.6f, 2, 0.5f},
    {"boolean", kBooleanParam, 1, 0, 0.7f, 1, 1},
  };
  for (const SCase& c : cases)
  {
    CCaptureParam param;
    Configure(param, c.type, 0, c.max, c.start);
    CParamControl control(param);
    control.SetPosition(c.request);
    EXPECT_EQ(param.GetValue(), c.value) << c.name;
    EXPECT_EQ(control.GetPosition(), c.position) << c.name;
  }
}

TEST(CParamControl, DisabledControlStillPassesGesturesOn)
{
  CCaptureParam param;
  Configure(param, kContinuousParam, 0, 10, 5, 2);
  CParamControl control(param);
  std::string log;
  CFunctionCommand enabledChanged([&] { log += control.IsEnabled() ? "on" : "off"; });
  control.GetEnabledChangedEvent().AddListener(enabledChanged);

  // The second call repeats the current state and must not fire, so the log gets one "off".
  control.SetEnabled(false);
  control.SetEnabled(false);
  // While disabled, neither a new position nor a reset reaches the parameter, which keeps 5
  // instead of 10 or the default 2.
  control.SetPosition(1);
  control.ResetToDefault();
  EXPECT_EQ(param.GetValue(), 5.0f);
  // Disabling blocks edits of the value but not the gesture, which still begins and ends on the
  // parameter.
  control.BeginCapture();
  EXPECT_TRUE(param.IsCaptured());
  control.EndCapture();
  EXPECT_FALSE(param.IsCaptured());

  control.SetEnabled(true);
  control.ResetToDefault();
  EXPECT_EQ(param.GetValue(), 2.0f);
  EXPECT_EQ(log, "offon");
}

TEST(CParamControl, GestureActsOncePerTransitionAndReachesOtherViewers)
{
  CCaptureParam param;
  std::string log;
  CFunctionCommand paramBegun([&] { log += "B"; });
  CFunctionCommand paramEnded([&] { log += "E"; });
  param.GetCaptureBeginEvent().AddListener(paramBegun);
  param.GetCaptureEndEvent().AddListener(paramEnded);
  CParamControl control(param);
  // A listener logs its letter if the control already reads the new state; a "?" would mean the
  // event fired before the flag changed.
  CFunctionCommand begun([&] { log += control.IsCaptured() ? "b" : "?"; });
  CFunctionCommand ended([&] { log += control.IsCaptured() ? "?" : "e"; });
  control.GetCaptureBeginEvent().AddListener(begun);
  control.GetCaptureEndEvent().AddListener(ended);
  CParamViewer other(param);

  // An end without a begin, a second begin and a second end must have no effect, so the log holds
  // just four letters for six calls.
  control.EndCapture();
  control.BeginCapture();
  control.BeginCapture();
  EXPECT_TRUE(control.IsCaptured());
  EXPECT_TRUE(control.GetParamCapture().IsCaptured());
  // GetParamCapture shows the parameter's gesture to any viewer of it, whoever began it, while
  // IsCaptured tells whether this viewer holds the gesture itself. Hence the other viewer answers
  // true to the first and false to the second.
  EXPECT_TRUE(other.GetParamCapture().IsCaptured());
  EXPECT_FALSE(other.IsCaptured());
  control.EndCapture();
  control.EndCapture();
  EXPECT_FALSE(other.GetParamCapture().IsCaptured());
  // The control's own event first, then the parameter's.
  EXPECT_EQ(log, "bBeE");
}

// A control destroyed in the middle of its gesture (its widget went while
// held) ends it, its own event first; one that holds none ends nothing, not
// even a gesture another viewer of the parameter holds.
TEST(CParamControl, DestructionEndsTheGestureItHolds)
{
  const struct
  {
    const char* name;
    bool heldByControl;
    bool heldElsewhere;
    const char* log;
    bool paramCapturedAfter;
  } cases[] = {
    {"idle", false, false, "", false},
    {"held", true, false, "eE", false},
    {"held by the parameter's other user", false, true, "", true},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    CCaptureParam param;
    std::string log;
    // Both listeners and the parameter are declared outside the inner block because the control's
    // destructor can still fire at them when that block ends.
    CFunctionCommand paramEnded([&] { log += "E"; });
    CFunctionCommand ended([&] { log += "e"; });
    {
      CParamControl control(param);
      control.GetCaptureEndEvent().AddListener(ended);
      if (c.heldByControl)
        control.BeginCapture();
      // Beginning on the parameter itself leaves the control without a gesture of its own, so its
      // destruction must not release the parameter.
      if (c.heldElsewhere)
        param.BeginCapture();
      param.GetCaptureEndEvent().AddListener(paramEnded);
    }
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(param.IsCaptured(), c.paramCapturedAfter);
  }
}

TEST(CParamControl, MirroredCaptureBeginsWithoutTouchingTheParameter)
{
  CCaptureParam param;
  CParamControl control(param);
  // The mirrored state is set on the control's side alone: GetParamCapture reads captured while
  // neither the control nor the parameter does.
  control.BeginMirroredCapture();
  control.HoldMirroredCapture();
  EXPECT_TRUE(control.GetParamCapture().IsCaptured());
  EXPECT_FALSE(control.IsCaptured());
  EXPECT_FALSE(param.IsCaptured());
  // Only the parameter's own capture end ends it.
  control.EndCapture();
  EXPECT_TRUE(control.GetParamCapture().IsCaptured());
  // The parameter needs a gesture of its own before it can report an end, and that end clears the
  // mirrored state.
  param.BeginCapture();
  param.EndCapture();
  EXPECT_FALSE(control.GetParamCapture().IsCaptured());
}

TEST(CParamControl, FineModeMultipliesThePositionsWhereItCan)
{
  struct SCase
  {
    const char* name;
    int type;
    float max;
    int count; // 0 keeps the natural count
    int ratio;
    bool fine;
    int fineCount, coarseCount;
  };
  // Refining splits each step between positions, so the fine count is (count - 1) * ratio + 1: 11
  // positions with ratio 4 give 41. An integer refuses when this exceeds its natural count: ratio
  // 20 would need 201 positions where 0 to 100 has 101. Booleans refuse too, while a continuous
  // parameter enters fine mode and stays at -1.
  const SCase cases[] = {
    {"boolean", kBooleanParam, 1, 0, 10, false, 2, 2},
    {"integer at its natural count", kIntegerParam, 4, 0, 10, false, 5, 5},
    {"integer below its natural count", kIntegerParam, 100, 11, 10, true, 101, 11},
    {"integer, finer than its natural count", kIntegerParam, 100, 11, 20, false, 11, 11},
    {"continuous float", kContinuousParam, 1, 0, 10, true, -1, -1},
    {"float with positions", kContinuousParam, 1, 11, 4, true, 41, 11},
    {"float, default ratio", kContinuousParam, 1, 101, 10, true, 1001, 101},
  };
  for (const SCase& c : cases)
  {
    CCaptureParam param;
    Configure(param, c.type, 0, c.max, 0);
    CParamControl control(param);
    if (c.count != 0)
      control.SetPositionsCount(c.count);
    control.SetFineRatio(c.ratio);

    control.SetFineMode(true);
    EXPECT_EQ(control.IsFineMode(), c.fine) << c.name;
    EXPECT_EQ(control.GetEffectivePositionsCount(), c.fineCount) << c.name;
    // Leaving must restore the coarse count, and it must change nothing where fine mode was
    // refused.
    control.SetFineMode(false);
    EXPECT_FALSE(control.IsFineMode()) << c.name;
    EXPECT_EQ(control.GetEffectivePositionsCount(), c.coarseCount) << c.name;
  }
}

TEST(CParamControl, LeavingFineModeRemapsOnlyAtTheNextChange)
{
  CCaptureParam param;
  Configure(param, kContinuousParam, 0, 1, 0);
  CParamControl control(param);
  control.SetPositionsCount(11);
  control.SetFineMode(true);
  // 0.33 lies on the fine grid of 101 positions but not on the coarse grid of 11.
  param.SetValue(0.33f);
  EXPECT_FLOAT_EQ(control.GetPosition(), 0.33f);

  int changes = 0;
  CFunctionCommand changed([&] { ++changes; });
  control.GetConfigChangedEvent().AddListener(changed);
  // Leaving fine mode fires no configuration event and keeps the position at 0.33, so the
  // displayed position doesn't jump. Update then maps the value to the coarse grid: 0.33 * 10 =
  // 3.3, snapped to 3, gives 0.3.
  control.SetFineMode(false);
  EXPECT_EQ(changes, 0);
  EXPECT_FLOAT_EQ(control.GetPosition(), 0.33f);
  control.Update();
  EXPECT_FLOAT_EQ(control.GetPosition(), 0.3f);
}

TEST(CParamControl, FineModeKeepsTheCoarseCountOfZoomedPositions)
{
  CCaptureParam param;
  Configure(param, kContinuousParam, 0, 1, 0);

  // The zoomed count cannot be refined: the switch fails and the count it
  // started from stays, not the zoomed count.
  CParamControl zoomed(param);
  zoomed.SetPositionsCount(5);
  // Without a fixed count the 5 positions are the visible ones, so zoom 2 gives (5 - 1) * 2 + 1 =
  // 9 over the whole range.
  zoomed.SetFixedPositionsCount(false);
  zoomed.SetZoom(2);
  zoomed.SetFineMode(true);
  EXPECT_FALSE(zoomed.IsFineMode());
  EXPECT_EQ(zoomed.GetEffectivePositionsCount(), 9);
  EXPECT_EQ(zoomed.GetVisiblePositionsCount(), 5.0f);

  // A zoom set during fine mode does not leak into the coarse count.
  CParamControl later(param);
  later.SetPositionsCount(11);
  later.SetFineMode(true);
  later.SetFixedPositionsCount(false);
  later.SetZoom(2);
  later.SetFineMode(false);
  EXPECT_EQ(later.GetVisiblePositionsCount(), 11.0f);

  // Continuous positions stay continuous and fine mode stays on.
  CParamControl continuous(param);
  continuous.SetFixedPositionsCount(false);
  continuous.SetZoom(2);
  continuous.SetFineMode(true);
  EXPECT_TRUE(continuous.IsFineMode());
  EXPECT_EQ(continuous.GetEffectivePositionsCount(), -1);
}

TEST(CParamControl, FineRatioIsAtLeastOneAndRefinesAgainWhileFine)
{
  CCaptureParam param;
  Configure(param, kContinuousParam, 0, 1, 0);
  CParamControl control(param);
  // A ratio of 0 would collapse 11 positions to (11 - 1) * 0 + 1 = 1, so zero and negative ratios
  // are raised to 1, which leaves the count as it is.
  control.SetFineRatio(0);
  EXPECT_EQ(control.GetFineRatio(), 1);
  control.SetFineRatio(-5);
  EXPECT_EQ(control.GetFineRatio(), 1);

  control.SetFineRatio(10);
  control.SetPositionsCount(11);
  control.SetFineMode(true);
  EXPECT_EQ(control.GetEffectivePositionsCount(), 101);
  // The new ratio applies to the coarse 11, giving 10 * 4 + 1 = 41; refining the current 101 again
  // would give 401.
  control.SetFineRatio(4);
  EXPECT_TRUE(control.IsFineMode());
  EXPECT_EQ(control.GetEffectivePositionsCount(), 41);
  control.SetFineMode(false);
  EXPECT_EQ(control.GetEffectivePositionsCount(), 11);
}

TEST(CParamControl, ConnectMovesEditingToAnotherParameter)
{
  CCaptureParam first;
  Configure(first, kContinuousParam, 0, 10, 5);
  CCaptureParam second;
  Configure(second, kIntegerParam, 0, 4, 0);
  CParamControl control(first);

  control.Connect(second);
  CParamControl::EditedParam& edited = second;
  EXPECT_EQ(&control.GetEditedParam(), &edited);
  // Position 1 is now the top of the second parameter's range, 4. The first parameter must keep
  // its 5 and see no gesture.
  control.SetPosition(1);
  control.BeginCapture();
  EXPECT_EQ(second.GetValue(), 4.0f);
  EXPECT_TRUE(second.IsCaptured());
  EXPECT_EQ(first.GetValue(), 5.0f);
  EXPECT_FALSE(first.IsCaptured());
  control.EndCapture();
}
