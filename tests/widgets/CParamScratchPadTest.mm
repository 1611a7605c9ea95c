#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gui/GUI/LightWidgetScreen.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CParamScratchPad.h"
#include "widgets/PixelRangeRounding.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Platform::Cocoa::Testing::RunUntil;
using Strings = std::vector<std::string>;

constexpr C2DRectangle kPadRect(40, 40, 200, 150);

// Three parameters of 0 to 1 (values are positions) under a pad in the
// window; each records its gestures from here on.
struct SScratchPad
{
  SScratchPad(float x, float y, float z) : xParam(x, 1.0f), yParam(y, 1.0f), zParam(z, 1.0f)
  {
    pad.SetPosition(C2DPoint(kPadRect.x, kPadRect.y));
    pad.SetSize(C2DSize(kPadRect.width, kPadRect.height));
  }
  Strings& X() { return xParam.recorder.log; }
  Strings& Y() { return yParam.recorder.log; }
  Strings& Z() { return zParam.recorder.log; }
  void ClearLogs()
  {
    X().clear();
    Y().clear();
    Z().clear();
  }

  Tessel::Testing::CRecordedParam xParam;
  Tessel::Testing::CRecordedParam yParam;
  Tessel::Testing::CRecordedParam zParam;
  CParamScratchPad pad{xParam.param, yParam.param, zParam.param};
};

NSString* FunctionKey(unichar key)
{
  return [NSString stringWithCharacters:&key length:1];
}

class CParamScratchPadTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(ShowWindow());
  }

  // A mouse event at a point of the pad.
  void PadMouse(NSEventType type, int x, int y, NSUInteger flags = 0, NSInteger clicks = 1)
  {
    Mouse(type, kPadRect.x + x, kPadRect.y + y, flags, clicks);
  }

  // A press at from, one drag event at each point, a release at the last.
  void Drag(C2DPoint from, const std::vector<C2DPoint>& to, NSUInteger flags = 0)
  {
    PadMouse(NSLeftMouseDown, from.x, from.y, flags);
    for (const C2DPoint& point : to)
      PadMouse(NSLeftMouseDragged, point.x, point.y, flags);
    const C2DPoint last = to.empty() ? from : to.back();
    PadMouse(NSLeftMouseUp, last.x, last.y, flags);
  }

  void Key(NSEventType type, NSString* key, NSUInteger flags = 0)
  {
    [Window() sendEvent:KeyEvent(Window(), type, key, key, flags)];
  }

  // A wheel turn over the pad, which has the focus.
  void Wheel(CGFloat steps)
  {
    [Window() sendEvent:ScrollWheelEvent(Window(), At(kPadRect.x + 10, kPadRect.y + 10), steps)];
  }
};

TEST_F(CParamScratchPadTest, ADragMovesXAndYByItsTravelOverThePixelRangeFromWhereThePressFoundThem)
{
  struct SCase
  {
    const char* name;
    int xRange;
    int yRange;
    C2DPoint to;
    Strings x;
    Strings y;
  };
  // From x 0.25 and y 0.5, pressed at (100, 75). Up raises y.
  const SCase cases[] = {
    {"40 right", 40, 40, {140, 75}, {"begin", "set 1.00", "end"}, {"begin", "end"}},
    {"20 right", 40, 40, {120, 75}, {"begin", "set 0.75", "end"}, {"begin", "end"}},
    {"10 down", 40, 40, {100, 85}, {"begin", "end"}, {"begin", "set 0.25", "end"}},
    {"10 up and left", 40, 40, {90, 65}, {"begin", "set 0.00", "end"}, {"begin", "set 0.75", "end"}},
    {"reversed x", -40, 40, {90, 75}, {"begin", "set 0.50", "end"}, {"begin", "end"}},
    {"stopped x", 0, 80, {200, 55}, {"begin", "end"}, {"begin", "set 0.75", "end"}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SScratchPad shown(0.25f, 0.5f, 0.5f);
    shown.pad.SetXPixelRange(c.xRange);
    shown.pad.SetYPixelRange(c.yRange);
    Root().AddChild(&shown.pad, false);
    Drag(C2DPoint(100, 75), {c.to});
    EXPECT_EQ(c.x, shown.X());
    EXPECT_EQ(c.y, shown.Y());
    // A plain press captures x and y only.
    EXPECT_EQ(Strings{}, shown.Z());
  }
}

TEST_F(CParamScratchPadTest, ShiftInTheMiddleOfADragContinuesFromThereAtATenthOfTheSpeed)
{
  SScratchPad shown(0.25f, 0.5f, 0.5f);
  Root().AddChild(&shown.pad, false);
  PadMouse(NSLeftMouseDown, 50, 50);
  PadMouse(NSLeftMouseDragged, 70, 50);
  EXPECT_FLOAT_EQ(0.75f, shown.xParam.param.GetValue());
  // Shift down where the pointer is: nothing jumps.
  PadMouse(NSLeftMouseDragged, 70, 50, NSShiftKeyMask);
  EXPECT_FLOAT_EQ(0.75f, shown.xParam.param.GetValue());
  PadMouse(NSLeftMouseDragged, 90, 50, NSShiftKeyMask);
  EXPECT_FLOAT_EQ(0.80f, shown.xParam.param.GetValue());
  // And back to full speed from there.
  PadMouse(NSLeftMouseDragged, 94, 50);
  EXPECT_FLOAT_EQ(0.90f, shown.xParam.param.GetValue());
  PadMouse(NSLeftMouseUp, 94, 50);
  EXPECT_EQ((Strings{"begin", "set 0.75", "set 0.80", "set 0.90", "end"}), shown.X());
  EXPECT_FALSE(shown.pad.GetXControl().IsFineMode());
}

TEST_F(CParamScratchPadTest, AltClickAndTheRightButtonResetAllThreeAxesAndLeaveNoCaptureOpen)
{
  struct SCase
  {
    const char* name;
    NSEventType down;
    NSEventType up;
    NSUInteger flags;
  };
  const SCase cases[] = {{"Alt-click", NSLeftMouseDown, NSLeftMouseUp, NSAlternateKeyMask},
                         {"right button", NSRightMouseDown, NSRightMouseUp, 0}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SScratchPad shown(0.9f, 0.9f, 0.9f);
    for (Tessel::Testing::CRecordedParam* axis : {&shown.xParam, &shown.yParam, &shown.zParam})
      axis->param.GetParamInfo().SetDefault(0.5f);
    Root().AddChild(&shown.pad, false);
    PadMouse(c.down, 20, 20, c.flags);
    // A drag after the press moves nothing.
    PadMouse(NSLeftMouseDragged, 60, 20, c.flags);
    PadMouse(c.up, 60, 20, c.flags);
    for (Strings* log : {&shown.X(), &shown.Y(), &shown.Z()})
      EXPECT_EQ((Strings{"begin", "set 0.50", "end"}), *log);
    for (Tessel::Testing::CRecordedParam* axis : {&shown.xParam, &shown.yParam, &shown.zParam})
      EXPECT_FALSE(axis->param.IsCaptured());
  }
}

TEST_F(CParamScratchPadTest, TheWheelMovesZAloneWithinItsOwnGesture)
{
  struct SCase
  {
    const char* name;
    int positions;
    int zRange;
    CGFloat steps;
    float z;
  };
  const SCase cases[] = {
    {"continuous", -1, 40, 1, 0.525f},
    {"continuous, two steps down", -1, 40, -2, 0.45f},
    {"continuous, stopped", -1, 0, 3, 0.5f},
    {"five positions", 5, 40, 1, 0.75f},
    {"five positions, the range unused", 5, 0, -1, 0.25f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SScratchPad shown(0.5f, 0.5f, 0.5f);
    shown.pad.GetZControl().SetPositionsCount(c.positions);
    shown.pad.SetZPixelRange(c.zRange);
    Root().AddChild(&shown.pad, false);
    shown.pad.SetFocus(true);
    Wheel(c.steps);
    EXPECT_FLOAT_EQ(c.z, shown.zParam.param.GetValue());
    const Strings& z = shown.Z();
    ASSERT_EQ(c.z != 0.5f ? 3u : 2u, z.size());
    EXPECT_EQ("begin", z.front());
    EXPECT_EQ("end", z.back());
    EXPECT_FALSE(shown.pad.GetZControl().IsFineMode());
    EXPECT_EQ(Strings{}, shown.X());
    EXPECT_EQ(Strings{}, shown.Y());
  }
}

TEST_F(CParamScratchPadTest, KeysStepTheirAxisFromKeyDownAndTheKeyUpEndsEveryCapture)
{
  struct SCase
  {
    const char* name;
    NSString* key;
    bool zReversed;
    float x;
    float y;
    float z;
  };
  // From 0.5 on every axis; a key step is 1/40.
  const SCase cases[] = {
    {"up", FunctionKey(NSUpArrowFunctionKey), false, 0.5f, 0.525f, 0.5f},
    {"down", FunctionKey(NSDownArrowFunctionKey), false, 0.5f, 0.475f, 0.5f},
    {"left", FunctionKey(NSLeftArrowFunctionKey), false, 0.475f, 0.5f, 0.5f},
    {"right", FunctionKey(NSRightArrowFunctionKey), false, 0.525f, 0.5f, 0.5f},
    {"page up", FunctionKey(NSPageUpFunctionKey), false, 0.5f, 0.625f, 0.5f},
    {"page down", FunctionKey(NSPageDownFunctionKey), false, 0.5f, 0.375f, 0.5f},
    {"+", @"+", false, 0.5f, 0.5f, 0.525f},
    {"-", @"-", false, 0.5f, 0.5f, 0.475f},
    {"+ on a reversed z", @"+", true, 0.5f, 0.5f, 0.525f},
    {"- on a reversed z", @"-", true, 0.5f, 0.5f, 0.475f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SScratchPad shown(0.5f, 0.5f, 0.5f);
    shown.pad.GetZControl().SetReverse(c.zReversed);
    Root().AddChild(&shown.pad, false);
    shown.pad.SetFocus(true);
    Key(NSKeyDown, c.key);
    EXPECT_FLOAT_EQ(c.x, shown.xParam.param.GetValue());
    EXPECT_FLOAT_EQ(c.y, shown.yParam.param.GetValue());
    EXPECT_FLOAT_EQ(c.z, shown.zParam.param.GetValue());
    // A key this pad does not take is not delivered: nothing ends.
    Key(NSKeyUp, @"x");
    int captured = 0;
    for (Tessel::Testing::CRecordedParam* axis : {&shown.xParam, &shown.yParam, &shown.zParam})
      captured += axis->param.IsCaptured() ? 1 : 0;
    EXPECT_EQ(1, captured);
    Key(NSKeyUp, c.key);
    for (Tessel::Testing::CRecordedParam* axis : {&shown.xParam, &shown.yParam, &shown.zParam})
    {
      EXPECT_FALSE(axis->param.IsCaptured());
      const Strings& log = axis->recorder.log;
      if (!log.empty())
      {
        EXPECT_EQ(3u, log.size());
        EXPECT_EQ("begin", log.front());
        EXPECT_EQ("end", log.back());
      }
    }
  }
}

TEST_F(CParamScratchPadTest, ShiftMakesKeyStepsFineAndZeroRangesStopOnlyContinuousKeySteps)
{
  SScratchPad fine(0.5f, 0.5f, 0.5f);
  Root().AddChild(&fine.pad, false);
  fine.pad.SetFocus(true);
  Key(NSKeyDown, FunctionKey(NSRightArrowFunctionKey), NSShiftKeyMask);
  Key(NSKeyUp, FunctionKey(NSRightArrowFunctionKey), NSShiftKeyMask);
  EXPECT_FLOAT_EQ(0.5025f, fine.xParam.param.GetValue());

  // A discrete axis still steps by one position.
  SScratchPad stopped(0.5f, 0.5f, 0.5f);
  stopped.pad.SetXPixelRange(0);
  stopped.pad.SetYPixelRange(0);
  stopped.pad.GetYControl().SetPositionsCount(5);
  Root().AddChild(&stopped.pad, false);
  stopped.pad.SetFocus(true);
  for (unichar key : {NSRightArrowFunctionKey, NSUpArrowFunctionKey})
  {
    Key(NSKeyDown, FunctionKey(key));
    Key(NSKeyUp, FunctionKey(key));
  }
  EXPECT_FLOAT_EQ(0.5f, stopped.xParam.param.GetValue());
  EXPECT_FLOAT_EQ(0.75f, stopped.yParam.param.GetValue());
}

TEST_F(CParamScratchPadTest, DResetsAllThreeWithoutACaptureAndItsKeyUpEndsNothingOpen)
{
  SScratchPad shown(0.9f, 0.8f, 0.7f);
  Root().AddChild(&shown.pad, false);
  shown.pad.SetFocus(true);
  Key(NSKeyDown, @"D");
  for (Strings* log : {&shown.X(), &shown.Y(), &shown.Z()})
    EXPECT_EQ((Strings{"set outside 0.00"}), *log);
  Key(NSKeyUp, @"D");
  for (Strings* log : {&shown.X(), &shown.Y(), &shown.Z()})
    EXPECT_EQ((Strings{"set outside 0.00"}), *log);

  // Shift alone is no key of the pad's: it goes to the platform.
  struct CShift : Tessel::Testing::CFakeEvent
  {
    int GetKeyCode() const override { return 5; }
  } shift;
  EXPECT_FALSE(shown.pad.GetKeyboardControl().AcceptsKeyEvent(shift));
}

TEST_F(CParamScratchPadTest, ADoubleClickOrEOpensOneDialogOnZWhereTheyPointUnlessSwitchedOff)
{
  SScratchPad shown(0.5f, 0.5f, 0.5f);
  Root().AddChild(&shown.pad, false);
  const auto doubleClick = [&](int x, int y) {
    PadMouse(NSLeftMouseDown, x, y, 0, 1);
    PadMouse(NSLeftMouseUp, x, y, 0, 1);
    PadMouse(NSLeftMouseDown, x, y, 0, 2);
    PadMouse(NSLeftMouseUp, x, y, 0, 2);
  };
  doubleClick(20, 30);
  CGUISysParamFineEditDialog* first = shown.pad.GetMouseControl().GetFineEditDialog();
  ASSERT_NE(nullptr, first);
  ASSERT_TRUE(RunUntil([&] { return first->HasFocus(); }));
  C2DPoint pointer(20, 30);
  GUI::LightWidgetPointToScreen(shown.pad, pointer);
  ExpectPlacedAt(pointer, *first);
  EXPECT_EQ((Strings{"begin"}), shown.Z());
  EXPECT_EQ(nullptr, shown.pad.GetKeyboardControl().GetFineEditDialog());

  // The next double click's dialog replaces it: one gesture ends, one begins.
  ASSERT_TRUE(Show(Window()));
  doubleClick(25, 30);
  ASSERT_NE(nullptr, shown.pad.GetMouseControl().GetFineEditDialog());
  EXPECT_EQ((Strings{"begin", "end", "begin"}), shown.Z());
  shown.ClearLogs();

  ASSERT_TRUE(Show(Window()));
  shown.pad.SetFocus(true);
  Key(NSKeyDown, @"e");
  Key(NSKeyUp, @"e");
  CGUISysParamFineEditDialog* typed = shown.pad.GetKeyboardControl().GetFineEditDialog();
  ASSERT_NE(nullptr, typed);
  C2DPoint middle = GUI::GetLightWidgetScreenPosition(shown.pad);
  middle.x += kPadRect.width / 2;
  middle.y += kPadRect.height / 2;
  ExpectPlacedAt(middle, *typed);

  // Without z, neither opens one.
  SScratchPad noZ(0.5f, 0.5f, 0.5f);
  noZ.pad.SetZFineEditEnabled(false);
  Root().AddChild(&noZ.pad, false);
  ASSERT_TRUE(Show(Window()));
  doubleClick(20, 30);
  noZ.pad.SetFocus(true);
  Key(NSKeyDown, @"e");
  Key(NSKeyUp, @"e");
  EXPECT_EQ(nullptr, noZ.pad.GetMouseControl().GetFineEditDialog());
  EXPECT_EQ(nullptr, noZ.pad.GetKeyboardControl().GetFineEditDialog());
  EXPECT_EQ(Strings{}, noZ.Z());
}

// The dialog that "e" opens holds z's gesture for its whole life: the key
// up of that "e" ends nothing; a second "e" replaces the dialog, ending one
// gesture and beginning one.
TEST_F(CParamScratchPadTest, TheFineEditDialogOfEIsOneGestureWhateverKeysFollow)
{
  struct SKey
  {
    NSString* key;
    NSUInteger flags;
  };
  const struct
  {
    const char* name;
    std::vector<SKey> keys;
    Strings z;
  } cases[] = {
    {"e", {{@"e", 0}}, {"begin"}},
    {"shift E", {{@"E", NSShiftKeyMask}}, {"begin"}},
    {"e again", {{@"e", 0}, {@"e", 0}}, {"begin", "end", "begin"}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    SScratchPad shown(0.5f, 0.5f, 0.5f);
    Root().AddChild(&shown.pad, false);
    ASSERT_TRUE(Show(Window()));
    shown.pad.SetFocus(true);
    for (const SKey& key : c.keys)
    {
      Key(NSKeyDown, key.key, key.flags);
      Key(NSKeyUp, key.key, key.flags);
    }
    ASSERT_NE(nullptr, shown.pad.GetKeyboardControl().GetFineEditDialog());
    EXPECT_EQ(c.z, shown.Z());
    EXPECT_TRUE(shown.zParam.param.IsCaptured());
    EXPECT_EQ(Strings{}, shown.X());
    EXPECT_EQ(Strings{}, shown.Y());
  }
}

TEST(CParamScratchPad, PixelRangesReadBackAsSetInBothControlsWhateverTheirSign)
{
  Objects::CCaptureParam x, y, z;
  CParamScratchPad pad(x, y, z);
  EXPECT_EQ(40, pad.GetXPixelRange());
  EXPECT_EQ(40, pad.GetYPixelRange());
  EXPECT_EQ(40, pad.GetZPixelRange());
  for (int range : {-40, 0, 1, 39, INT_MAX, INT_MIN})
  {
    SCOPED_TRACE(range);
    pad.SetXPixelRange(range);
    pad.SetYPixelRange(range);
    pad.SetZPixelRange(range);
    // A float holds int's limits only to 24 bits: the extremes read back
    // as the nearest limit.
    EXPECT_EQ(range, pad.GetXPixelRange());
    EXPECT_EQ(range, pad.GetYPixelRange());
    EXPECT_EQ(range, pad.GetZPixelRange());
    EXPECT_EQ(static_cast<float>(range), pad.GetKeyboardControl().GetXPixelRange());
    EXPECT_EQ(static_cast<float>(range), pad.GetKeyboardControl().GetZPixelRange());
  }
}

TEST(CParamScratchPad, PixelRangesRoundToTheNearestPixel)
{
  const struct
  {
    float range;
    int pixels;
  } rows[] = {{39.6f, 40}, {39.4f, 39}, {39.5f, 40}, {-39.6f, -40}, {-40.0f, -40}, {-39.5f, -40},
              {3e9f, INT_MAX}, {-3e9f, INT_MIN}};
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.range);
    EXPECT_EQ(row.pixels, RoundedPixelRange(row.range));
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
