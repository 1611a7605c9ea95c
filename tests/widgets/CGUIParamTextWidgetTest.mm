#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "gui/GUI/NativeSystem.h"
#include "tests/widgets/CClickCountingWidget.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIParamTextWidget.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

constexpr C2DRectangle kTextRect(20, 20, 120, 24);

std::uint32_t TextRGB(const Graphics::CRGBColor& color)
{
  return std::uint32_t(color.red) << 16 | std::uint32_t(color.green) << 8 | color.blue;
}

// A parameter of 0 to 1000 showing two decimals and its unit.
struct SParam
{
  SParam(float value, const char* unit)
  {
    param.GetParamInfo().SetMax(1000.0f);
    param.GetParamInfo().SetUnit(unit);
    param.SetValue(value);
  }
  Objects::CCaptureParam param;
};

// A "PARAM_TEXT" of a fixed size over the grey root.
class CGUIParamTextWidgetTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    background = TextRGB(GUI::NativeSystem::GetSystemColor(2));
    ink = TextRGB(GUI::NativeSystem::GetSystemColor(0));
    ASSERT_NE(background, ink);
    ASSERT_NE(kRootColor, background);
  }

  CGUIParamTextWidget* AddTextWidget(SParam& shown)
  {
    auto* widget = new CGUIParamTextWidget(shown.param);
    widget->GetGraphics()->SetAutoSize(false);
    widget->SetSize(C2DSize(kTextRect.width, kTextRect.height));
    widget->SetPosition(C2DPoint(kTextRect.x, kTextRect.y));
    Root().AddChild(widget, true);
    return widget;
  }

  // How many columns of the text's rectangle hold ink (any colour other
  // than the background); -1 when a pixel of the rectangle's one-pixel
  // frame outside it is not the root's.
  int InkColumns()
  {
    NSBitmapImageRep* picture = ShownPicture();
    int columns = 0;
    bool frameIntact = true;
    for (int x = kTextRect.x - 1; x <= kTextRect.x + kTextRect.width; ++x)
    {
      frameIntact = frameIntact && Pixel(picture, x, kTextRect.y - 1) == kRootColor &&
                    Pixel(picture, x, kTextRect.y + kTextRect.height) == kRootColor;
      if (x < kTextRect.x || x >= kTextRect.x + kTextRect.width)
        continue;
      bool inked = false;
      for (int y = kTextRect.y; y < kTextRect.y + kTextRect.height; ++y)
        inked = inked || Pixel(picture, x, y) != background;
      columns += inked;
    }
    [picture release];
    return frameIntact ? columns : -1;
  }

  std::uint32_t background = 0;
  std::uint32_t ink = 0;
  // They outlive the widgets, which go in TearDown.
  SParam first{1.0f, "Hz"};
  SParam second{1000.0f, "ms"};
};

TEST_F(CGUIParamTextWidgetTest, RedrawsWhenItsParameterChangesThroughAnotherControl)
{
  SParam& shown = first;
  CGUIParamTextWidget* widget = AddTextWidget(shown);
  ASSERT_TRUE(ShowWindow());
  EXPECT_EQ(std::string("1.00 Hz"), widget->GetViewer().GetValue());
  const int shortText = InkColumns();
  EXPECT_GT(shortText, 0);

  // Another widget's control moves the parameter to its top.
  Controls::CParamControl control(shown.param);
  control.SetPosition(1.0f);
  EXPECT_EQ(std::string("1000.00 Hz"), widget->GetViewer().GetValue());
  const int longText = InkColumns();
  EXPECT_GT(longText, shortText);
}

TEST_F(CGUIParamTextWidgetTest, FollowsConnectAndTheFormatAndTemplateOfItsConverter)
{
  CGUIParamTextWidget* widget = AddTextWidget(first);
  ASSERT_TRUE(ShowWindow());
  const int before = InkColumns();

  widget->GetConnector().Connect(second.param);
  EXPECT_EQ(&second.param, &widget->GetViewer().GetParam());
  EXPECT_EQ(std::string("1000.00 ms"), widget->GetViewer().GetValue());
  const int connected = InkColumns();
  EXPECT_GT(connected, before);
  // The first parameter no longer shows.
  first.param.SetValue(2.0f);
  EXPECT_EQ(std::string("1000.00 ms"), widget->GetViewer().GetValue());

  struct SCase
  {
    const char* textTemplate;
    const char* format;
    const char* expected;
  };
  const SCase cases[] = {
    {"{value}", "%.1f", "1000.0"},
    {"{value}", "%.4f", "1000.0000"},
    {"{name}{value} {unit}", "%.0f", "1000 ms"},
  };
  for (const SCase& test : cases)
  {
    SCOPED_TRACE(test.expected);
    widget->GetConverter().SetTemplate(test.textTemplate);
    widget->GetConverter().SetFormat(test.format);
    EXPECT_EQ(std::string(test.expected), widget->GetViewer().GetValue());
  }
  // The last text, shorter than the four decimals before it, is what the
  // window shows.
  EXPECT_LT(InkColumns(), connected);
  EXPECT_GT(InkColumns(), 0);
}

TEST_F(CGUIParamTextWidgetTest, AClickOnTheTextReachesTheWidgetUnderIt)
{
  auto* below = new Tessel::Testing::CClickCountingWidget(kTextRect);
  Root().AddChild(below, true);
  AddTextWidget(first);
  ASSERT_TRUE(ShowWindow());
  // The text is drawn over the widget under it.
  EXPECT_GT(InkColumns(), 0);

  const int x = kTextRect.x + kTextRect.width / 2;
  const int y = kTextRect.y + kTextRect.height / 2;
  Mouse(NSLeftMouseDown, x, y);
  Mouse(NSLeftMouseUp, x, y);
  EXPECT_EQ(1, below->clicks);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
