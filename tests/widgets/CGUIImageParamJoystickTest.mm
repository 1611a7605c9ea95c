#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/widgets/CClickCountingWidget.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/FrameStrips.h"
#include "tests/widgets/JoystickThumbs.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIImageParamJoystick.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Tessel::Testing::FrameOfColor;
using Tessel::Testing::SJoystickThumbs;
using Strings = std::vector<std::string>;

// 100 x 60 with margins of half the 20 x 20 thumb: the hot spot travels
// 80 x 40 pixels, the thumb stays inside.
constexpr C2DRectangle kStickRect(60, 40, 100, 60);
constexpr int kGrey = -1;

// A joystick over three parameters of 0 to 1 as the builder makes one: the
// thumbs, the margins, then the size.
struct SJoystick
{
  SJoystick(const SJoystickThumbs& thumbs, float x, float y) : xParam(x, 1.0f), yParam(y, 1.0f), zParam(0.5f, 1.0f)
  {
    CImageJoystickGraphics& drawer = *stick.GetGraphics();
    thumbs.GiveTo(drawer);
    drawer.SetHMargin(10);
    drawer.SetVMargin(10);
    stick.SetPosition(C2DPoint(kStickRect.x, kStickRect.y));
    stick.SetSize(C2DSize(kStickRect.width, kStickRect.height));
  }

  Tessel::Testing::CRecordedParam xParam;
  Tessel::Testing::CRecordedParam yParam;
  Tessel::Testing::CRecordedParam zParam;
  CGUIImageParamJoystick stick{xParam.param, yParam.param, zParam.param};
};

class CGUIImageParamJoystickTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(thumbs.Loaded());
    ASSERT_TRUE(ShowWindow());
  }

  // The frame colour (the thumb's state) shown at a point of the root; -1
  // for the root's grey, -2 for anything else.
  int Shown(int x, int y)
  {
    const std::uint32_t pixel = ShownPixel(x, y);
    if (pixel == kRootColor)
      return kGrey;
    const int frame = FrameOfColor(pixel);
    return frame >= 0 ? frame : -2;
  }

  // The four corners of a thumb placed at (left, top) of the root, its
  // transparent quadrant and the pixels just outside it.
  void ExpectThumbAt(int left, int top, int state)
  {
    EXPECT_EQ(state, Shown(left, top));
    EXPECT_EQ(state, Shown(left, top + 19));
    EXPECT_EQ(state, Shown(left + 19, top + 19));
    EXPECT_EQ(state, Shown(left + 9, top));
    EXPECT_EQ(kGrey, Shown(left + 10, top));
    EXPECT_EQ(kGrey, Shown(left + 19, top + 9));
    EXPECT_EQ(kGrey, Shown(left - 1, top + 10));
    EXPECT_EQ(kGrey, Shown(left + 20, top + 10));
    EXPECT_EQ(kGrey, Shown(left, top - 1));
    EXPECT_EQ(kGrey, Shown(left, top + 20));
  }

  SJoystickThumbs thumbs;
};

TEST_F(CGUIImageParamJoystickTest, TheThumbsHotSpotSitsOnThePositionWithinTheMargins)
{
  SJoystick shown(thumbs, 0.5f, 0.5f);
  EXPECT_EQ(80.0f, shown.stick.GetMouseControl().GetXPixelRange());
  EXPECT_EQ(40.0f, shown.stick.GetMouseControl().GetYPixelRange());
  EXPECT_EQ(80.0f, shown.stick.GetKeyboardControl().GetXPixelRange());
  EXPECT_EQ(40.0f, shown.stick.GetKeyboardControl().GetYPixelRange());
  // trunc(0.5 * 80 + 0.5) + 10 - 20 / 2 = 40; trunc(0.5 * 40 + 0.5) + 10 - 10 = 20.
  EXPECT_EQ(C2DPoint(40, 20), shown.stick.GetGraphics()->GetThumbTopLeft());
  Root().AddChild(&shown.stick, false);
  ExpectThumbAt(kStickRect.x + 40, kStickRect.y + 20, PushableWidget::kNormal);

  // The corners: y = 1 is at the top.
  shown.xParam.param.SetValue(0.0f);
  shown.yParam.param.SetValue(1.0f);
  ExpectThumbAt(kStickRect.x + 0, kStickRect.y + 0, PushableWidget::kNormal);
  EXPECT_EQ(kGrey, Shown(kStickRect.x + 40, kStickRect.y + 20));
  shown.xParam.param.SetValue(1.0f);
  shown.yParam.param.SetValue(0.0f);
  ExpectThumbAt(kStickRect.x + 80, kStickRect.y + 40, PushableWidget::kNormal);

  // A wider joystick widens the travel.
  shown.stick.SetSize(C2DSize(140, 60));
  EXPECT_EQ(120.0f, shown.stick.GetMouseControl().GetXPixelRange());
  ExpectThumbAt(kStickRect.x + 120, kStickRect.y + 40, PushableWidget::kNormal);
  shown.stick.SetEnabled(false);
  ExpectThumbAt(kStickRect.x + 120, kStickRect.y + 40, PushableWidget::kDisabled);
}

TEST_F(CGUIImageParamJoystickTest, OnlyTheThumbsOpaquePixelsTakeThePress)
{
  auto* below = new Tessel::Testing::CClickCountingWidget(kStickRect);
  Root().AddChild(below, true);
  SJoystick shown(thumbs, 0.5f, 0.5f);
  Root().AddChild(&shown.stick, false);
  const int left = kStickRect.x + 40;
  const int top = kStickRect.y + 20;
  // Points clear of the edges: the drawer's own test takes the edges.
  const struct
  {
    const char* name;
    C2DPoint at;
    bool thumb;
  } rows[] = {
    {"left of the thumb", {left - 2, top + 15}, false},
    {"below the thumb", {left + 5, top + 22}, false},
    {"transparent quadrant", {left + 15, top + 5}, false},
    {"thumb", {left + 5, top + 15}, true},
    {"thumb's far corner", {left + 17, top + 17}, true},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    const int clicks = below->clicks;
    Mouse(NSLeftMouseDown, row.at.x, row.at.y);
    EXPECT_EQ(row.thumb, shown.xParam.param.IsCaptured());
    Mouse(NSLeftMouseUp, row.at.x, row.at.y);
    EXPECT_EQ(row.thumb ? clicks : clicks + 1, below->clicks);
  }
}

TEST_F(CGUIImageParamJoystickTest, TheThumbFollowsTheDragWithoutEverShowingThePushedImage)
{
  SJoystick shown(thumbs, 0.5f, 0.5f);
  Root().AddChild(&shown.stick, false);
  const int left = kStickRect.x + 40;
  const int top = kStickRect.y + 20;
  Mouse(NSLeftMouseDown, left + 5, top + 15);
  // Pressed, the thumb shows the hover image.
  ExpectThumbAt(left, top, PushableWidget::kHover);
  // 20 pixels right and 10 up: x by 20 / 80, y by 10 / 40.
  Mouse(NSLeftMouseDragged, left + 25, top + 5);
  EXPECT_FLOAT_EQ(0.75f, shown.xParam.param.GetValue());
  EXPECT_FLOAT_EQ(0.75f, shown.yParam.param.GetValue());
  ExpectThumbAt(left + 20, top - 10, PushableWidget::kHover);
  EXPECT_EQ(kGrey, Shown(left, top + 19));
  Mouse(NSLeftMouseUp, left + 25, top + 5);
  ExpectThumbAt(left + 20, top - 10, PushableWidget::kHover);
  EXPECT_EQ((Strings{"begin", "set 0.75", "end"}), shown.xParam.recorder.log);
  EXPECT_EQ((Strings{"begin", "set 0.75", "end"}), shown.yParam.recorder.log);
}

// The builder disables the control of an axis the skin gives no parameter.
TEST_F(CGUIImageParamJoystickTest, AnAxisWithoutParameterDoesNotMove)
{
  SJoystick shown(thumbs, 0.5f, 0.5f);
  shown.stick.GetYControl().SetEnabled(false);
  Root().AddChild(&shown.stick, false);
  const int left = kStickRect.x + 40;
  const int top = kStickRect.y + 20;
  Mouse(NSLeftMouseDown, left + 5, top + 15);
  Mouse(NSLeftMouseDragged, left + 25, top + 5);
  Mouse(NSLeftMouseUp, left + 25, top + 5);
  EXPECT_FLOAT_EQ(0.75f, shown.xParam.param.GetValue());
  EXPECT_FLOAT_EQ(0.5f, shown.yParam.param.GetValue());
  ExpectThumbAt(left + 20, top, PushableWidget::kHover);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
