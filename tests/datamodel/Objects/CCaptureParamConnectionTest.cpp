/*
 * Joins two parameters through a CCaptureParamConnection and checks that values and gestures pass
 * both ways. Enabling lets the first end lead: its mapped value is written to the second, and from
 * then on a change at either end moves the other. The mode setters choose how a value is mapped,
 * and the cases cover normalised, plain, reversed, curved, constrained and difference mapping.
 * SLoggedParam records the events of an end, and the tests empty its log between steps to see what
 * each step caused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureParamConnection.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// A parameter whose events go to a log: "=value", "[" and "]".
struct SLoggedParam
{
  SLoggedParam(float min, float max, float value)
  {
    // The range comes before the value, which would otherwise be clamped to the old bounds, and
    // the listeners come last so that this setup leaves the log empty.
    param.GetParamInfo().SetMin(min);
    param.GetParamInfo().SetMax(max);
    param.SetValue(value);
    param.GetValueChangedEvent().AddListener(changed);
    param.GetCaptureBeginEvent().AddListener(begun);
    param.GetCaptureEndEvent().AddListener(ended);
  }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CCaptureParam param;
  std::string log;
  CFunctionCommand changed{[this] { log += "=" + std::to_string(static_cast<int>(param.GetValue())); }};
  CFunctionCommand begun{[this] { log += "["; }};
  CFunctionCommand ended{[this] { log += "]"; }};
};

struct ConnectionTest : ::testing::Test
{
  SLoggedParam first{0.0f, 10.0f, 4.0f};
  SLoggedParam second{0.0f, 100.0f, 50.0f};
  // The constructor takes the second end before the first, so these arguments are not in the order
  // of GetParam1 and GetParam2. Being declared last, the connection is destroyed while both
  // parameters still exist.
  CCaptureParamConnection connection{&second.param, &first.param};

  void SetUp() override { connection.SetNormalized(true); }
};

} // namespace

TEST_F(ConnectionTest, EnablingMovesTheSecondEndAndThenEachEndMovesTheOther)
{
  EXPECT_EQ(connection.GetParam1(), &first.param);
  EXPECT_EQ(connection.GetParam2(), &second.param);
  // Neither building the connection nor choosing its mode has written anything yet.
  EXPECT_EQ(second.TakeLog(), "");
  // The first end holds 4 of 0 to 10, which is 0.4 of its range and becomes 40 of 0 to 100.
  connection.SetEnabled(true);
  EXPECT_EQ(second.TakeLog(), "=40");

  second.param.SetValue(70.0f);
  EXPECT_EQ(first.TakeLog(), "=7");
  // A single entry shows that the first end's move to 7 was not echoed back to the second.
  EXPECT_EQ(second.TakeLog(), "=70");
  first.param.SetValue(2.0f);
  EXPECT_EQ(second.TakeLog(), "=20");

  connection.SetEnabled(false);
  first.param.SetValue(3.0f);
  second.param.SetValue(90.0f);
  // Still connected, the first end would have been moved to 9 by the 90 written to the second.
  EXPECT_EQ(first.param.GetValue(), 3.0f);
}

// Plain mode between ranges that differ: an end clamps what it is given.
// Unconstrained, the other end keeps the unclamped request; constrained, it
// is brought to the value that maps from what was accepted.
TEST(CCaptureParamConnection, ConstrainedModePushesAClampedValueBack)
{
  // In the second case the second end is asked for 50, the first accepts only 10, and the
  // constraint pulls the second back to 10. The third request of 8 fits both ranges, so nothing is
  // clamped.
  struct SCase
  {
    bool constrained;
    bool moveFirst;
    float request;
    float expectedFirst;
    float expectedSecond;
  };
  const SCase cases[] = {
    {false, false, 50.0f, 10.0f, 50.0f},
    {true, false, 50.0f, 10.0f, 10.0f},
    {false, true, 8.0f, 8.0f, 8.0f},
  };
  for (const SCase& c : cases)
  {
    SLoggedParam first(0.0f, 10.0f, 0.0f);
    SLoggedParam second(0.0f, 100.0f, 0.0f);
    CCaptureParamConnection connection(&second.param, &first.param);
    connection.SetConstrained(c.constrained);
    connection.SetEnabled(true);
    (c.moveFirst ? first : second).param.SetValue(c.request);
    EXPECT_EQ(first.param.GetValue(), c.expectedFirst) << c.constrained << c.moveFirst;
    EXPECT_EQ(second.param.GetValue(), c.expectedSecond) << c.constrained << c.moveFirst;
  }

  // The first end leading into a narrower second end.
  SLoggedParam first(0.0f, 100.0f, 0.0f);
  SLoggedParam second(0.0f, 10.0f, 0.0f);
  CCaptureParamConnection connection(&second.param, &first.param);
  connection.SetConstrained(true);
  connection.SetEnabled(true);
  // The second end accepts 10 of the requested 50, so the end that was set is itself brought back
  // to 10.
  first.param.SetValue(50.0f);
  EXPECT_EQ(first.param.GetValue(), 10.0f);
  EXPECT_EQ(second.param.GetValue(), 10.0f);
}

TEST_F(ConnectionTest, DifferenceModeMovesEachEndByTheOthersChange)
{
  connection.SetDiffMode(true);
  connection.SetEnabled(true);
  // Difference mode passes on changes, not positions, so enabling leaves the second end at 50
  // instead of moving it to 40.
  EXPECT_EQ(second.param.GetValue(), 50.0f);

  // A step from 4 to 6 is 0.2 of the first range, which adds 20 to the second end's 50.
  first.param.SetValue(6.0f);
  EXPECT_EQ(second.param.GetValue(), 70.0f);
  // Going from 70 to 60 is a tenth of the second range, so the first end drops by 1, from 6 to 5.
  second.param.SetValue(60.0f);
  EXPECT_EQ(first.param.GetValue(), 5.0f);

  // Leaving difference mode writes the full mapping again, and 5 of 10 gives 50.
  connection.SetDiffMode(false);
  EXPECT_EQ(second.param.GetValue(), 50.0f);
}

// The response curve maps the first end to the second, its inverse maps
// back, and the way back undoes the way forth, reversed or not.
TEST(CCaptureParamConnection, TheWayBackInvertsTheWayForth)
{
  // The curve is applied before the reversal: 0.5 squared is 0.25, reversed 1 - 0.25 = 0.75. Plain
  // reversal mirrors within the second range, 5 + 15 - 8 = 12.
  struct SCase
  {
    const char* what;
    bool normalized, reverse;
    int responseCurve;
    float firstMin, firstMax, secondMin, secondMax;
    float first, expectedSecond;
  };
  const SCase cases[] = {
    {"square curve", true, false, 8, 0, 1, 0, 1, 0.5f, 0.25f},
    {"square curve reversed", true, true, 8, 0, 1, 0, 1, 0.5f, 0.75f},
    {"plain reversed over different ranges", false, true, 6, 0, 30, 5, 15, 8.0f, 12.0f},
  };
  for (const SCase& c : cases)
  {
    SLoggedParam first(c.firstMin, c.firstMax, c.first);
    // The second end starts at its minimum, which no case expects, so the checked value must come
    // from the transfer.
    SLoggedParam second(c.secondMin, c.secondMax, c.secondMin);
    CCaptureParamConnection connection(&second.param, &first.param);
    connection.SetNormalized(c.normalized);
    connection.SetReverse(c.reverse);
    connection.SetResponseCurve(c.responseCurve);
    connection.SetEnabled(true);
    EXPECT_FLOAT_EQ(second.param.GetValue(), c.expectedSecond) << c.what;

    // Nudge the second end away and back: the first end returns exactly.
    const float secondValue = second.param.GetValue();
    // A tenth of the range keeps each case inside its bounds, so no clamp can spoil the way back.
    // In the plain case 13 maps to 5 + 15 - 13 = 7, and returning to 12 restores 8.
    second.param.SetValue(secondValue + (c.secondMax - c.secondMin) * 0.1f);
    EXPECT_NE(first.param.GetValue(), c.first) << c.what;
    second.param.SetValue(secondValue);
    EXPECT_FLOAT_EQ(first.param.GetValue(), c.first) << c.what;
  }
}

TEST_F(ConnectionTest, ModeSettersMoveTheSecondEndOnlyWhileEnabled)
{
  connection.SetReverse(true);
  connection.SetResponseCurve(8);
  connection.SetNormalized(false);
  EXPECT_EQ(second.TakeLog(), "");

  connection.SetNormalized(true);
  connection.SetEnabled(true);
  // The first end is at 0.4 of its range; squared that is 0.16, and reversed 0.84.
  EXPECT_FLOAT_EQ(second.param.GetValue(), 100.0f * (1.0f - 0.16f));
  connection.SetReverse(false);
  EXPECT_FLOAT_EQ(second.param.GetValue(), 16.0f);
  // Curve 6 maps straight through here, so 0.4 arrives as 40.
  connection.SetResponseCurve(6);
  EXPECT_FLOAT_EQ(second.param.GetValue(), 40.0f);
}

TEST_F(ConnectionTest, GesturesPassBothWaysAndEndWhenDisabled)
{
  connection.SetEnabled(true);
  second.TakeLog();
  first.param.BeginCapture();
  EXPECT_EQ(second.TakeLog(), "[");
  first.param.EndCapture();
  EXPECT_EQ(second.TakeLog(), "]");
  first.TakeLog();
  second.param.BeginCapture();
  EXPECT_EQ(first.TakeLog(), "[");
  // Disabling ends the gesture that the connection had begun on the first end. The one on the
  // second end was begun by the test and stays open.
  connection.SetEnabled(false);
  EXPECT_EQ(first.TakeLog(), "]");
  EXPECT_TRUE(second.param.IsCaptured());
  second.param.EndCapture();

  // Enabling during a gesture on either end begins it on the other.
  first.param.BeginCapture();
  second.TakeLog();
  connection.SetEnabled(true);
  EXPECT_EQ(second.TakeLog(), "[");
  first.param.EndCapture();
  connection.SetEnabled(false);
  second.param.BeginCapture();
  first.TakeLog();
  connection.SetEnabled(true);
  EXPECT_EQ(first.TakeLog(), "[");
}

TEST_F(ConnectionTest, ClearingAnEndRemovesEveryListenerAndEndsTheGesture)
{
  connection.SetEnabled(true);
  first.param.BeginCapture();
  second.TakeLog();
  // The gesture passed to the second end is closed as the first end is removed. The connection
  // stays enabled, though it has nothing to act on until a new end is set.
  connection.SetParam1(nullptr);
  EXPECT_EQ(second.TakeLog(), "]");
  EXPECT_TRUE(connection.IsEnabled());

  first.param.SetValue(9.0f);
  first.param.EndCapture();
  second.param.SetValue(10.0f);
  second.param.BeginCapture();
  // Both logs hold just what was done to each parameter directly, so no listener was left behind
  // on either.
  EXPECT_EQ(first.TakeLog(), "[=9]");
  EXPECT_EQ(second.TakeLog(), "=10[");

  // A new first end: the connection acts again, the first end leading.
  connection.SetParam1(&first.param);
  // The first end's 9 overrides the 10 set on the second in the meantime. The second end's gesture
  // is still open and therefore begins on the first.
  EXPECT_EQ(second.TakeLog(), "=90");
  EXPECT_EQ(first.TakeLog(), "[");

  connection.Disconnect();
  EXPECT_EQ(first.TakeLog(), "]");
  EXPECT_EQ(connection.GetParam1(), nullptr);
  EXPECT_EQ(connection.GetParam2(), nullptr);
  second.param.SetValue(20.0f);
  EXPECT_EQ(first.TakeLog(), "");
}

TEST_F(ConnectionTest, PausingStopsValuesButNotGesturesAndResumingReEnables)
{
  connection.SetEnabled(true);
  int enabledChanges = 0;
  CFunctionCommand countEnabled([&] { ++enabledChanges; });
  connection.GetEnabledChangedEvent().AddListener(countEnabled);
  second.TakeLog();

  // The value 8 is held back while the gesture still gets through, so the second end logs a
  // bracket and no number.
  connection.SetPaused(true);
  first.param.SetValue(8.0f);
  first.param.BeginCapture();
  EXPECT_EQ(second.TakeLog(), "[");

  second.param.SetValue(10.0f);
  // Resuming lets the first end lead again: its 8 becomes 80 and replaces the 10 written during
  // the pause. Pausing and resuming together fire the enabled event twice.
  connection.SetPaused(false);
  EXPECT_EQ(enabledChanges, 2);
  EXPECT_EQ(second.param.GetValue(), 80.0f);
  EXPECT_TRUE(second.param.IsCaptured());
  // The counter is a local object and the connection belongs to the fixture, so it must be
  // detached before it goes out of scope.
  connection.GetEnabledChangedEvent().RemoveListener(&countEnabled);
}

TEST(CCaptureParamConnection, DestroyingAnEnabledConnectionLeavesTheEndsAlone)
{
  SLoggedParam first(0.0f, 10.0f, 1.0f);
  SLoggedParam second(0.0f, 10.0f, 2.0f);
  {
    CCaptureParamConnection connection(&second.param, &first.param);
    // In plain mode this copies the 1 of the first end to the second, which is why 1 is expected
    // after the connection is gone.
    connection.SetEnabled(true);
    first.param.BeginCapture();
  }
  EXPECT_FALSE(second.param.IsCaptured());
  first.param.SetValue(5.0f);
  EXPECT_EQ(second.param.GetValue(), 1.0f);
}
