#include <gtest/gtest.h>

#include <string>

#include "datamodel/Objects/CCaptureString.h"
#include "tests/gui/cocoa/CTooltipOwnerSpy.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUISysParamTooltip.h"
#include "widgets/CGUISysStringTooltip.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;

// Tool tips on a light widget at (20, 20), 60 x 20, in the adapter's view.
class NativeTooltipsTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped())
      return;
    m_widget = new Tessel::Testing::CTestLightWidget(C2DRectangle(20, 20, 60, 20));
    Root().AddChild(m_widget, true);
  }

  GUI::ILightWidget& Widget() { return *m_widget; }

  // What the tip's owner answers Cocoa for a point of the adapter's view;
  // "(none)" for no tip.
  std::string Asked(GUI::Widgets::CTooltipBase& tooltip, const C2DPoint& point)
  {
    NSString* answer = GUI::Testing::AskOwner(tooltip.GetNativeOwner(), AdapterView(), point, nullptr);
    return answer != nil ? [answer UTF8String] : "(none)";
  }

  static constexpr C2DPoint kOnWidget{30, 25};
  static constexpr C2DPoint kBesideWidget{90, 25};

private:
  Tessel::Testing::CTestLightWidget* m_widget = nullptr;
};

TEST_F(NativeTooltipsTest, AParameterTipAnswersTheCurrentValueText)
{
  for (const bool balloon : {false, true})
  {
    SCOPED_TRACE(balloon ? "balloon" : "plain");
    Tessel::Testing::CRecordedParam first(10.0f, 100.0f, "Hz");
    Tessel::Testing::CRecordedParam second(60.0f, 100.0f, "ms");

    CGUISysParamTooltip tooltip(first.param, balloon);
    ASSERT_TRUE(tooltip.CreateInLightWidget(Widget()));
    EXPECT_EQ("10.00 Hz", Asked(tooltip, kOnWidget));
    EXPECT_EQ("(none)", Asked(tooltip, kBesideWidget));
    first.param.SetValue(20.0f);
    EXPECT_EQ("20.00 Hz", Asked(tooltip, kOnWidget));
    tooltip.GetConverter().SetTemplate("{value} {unit}");
    EXPECT_EQ("20.0 Hz", Asked(tooltip, kOnWidget));

    tooltip.GetConnector().Connect(second.param);
    first.param.SetValue(30.0f);
    EXPECT_EQ("60.0 ms", Asked(tooltip, kOnWidget));
    second.param.SetValue(70.0f);
    EXPECT_EQ("70.0 ms", Asked(tooltip, kOnWidget));
  }
}

TEST_F(NativeTooltipsTest, AStringTipAnswersTheCurrentText)
{
  for (const bool balloon : {false, true})
  {
    SCOPED_TRACE(balloon ? "balloon" : "plain");
    Objects::CCaptureString first;
    first.SetValue("Rate");
    Objects::CCaptureString second;
    second.SetValue("Depth");

    CGUISysStringTooltip tooltip(first, balloon);
    ASSERT_TRUE(tooltip.CreateInLightWidget(Widget()));
    EXPECT_EQ("Rate", Asked(tooltip, kOnWidget));
    EXPECT_EQ("(none)", Asked(tooltip, kBesideWidget));
    first.SetValue("Rate: 2 Hz");
    EXPECT_EQ("Rate: 2 Hz", Asked(tooltip, kOnWidget));
    // A null text is the empty one: the tip shows, empty.
    first.SetValue(nullptr);
    EXPECT_EQ("", Asked(tooltip, kOnWidget));

    tooltip.GetConnector().Connect(second);
    first.SetValue("gone");
    EXPECT_EQ("Depth", Asked(tooltip, kOnWidget));
    second.SetValue("Depth: 40 %");
    EXPECT_EQ("Depth: 40 %", Asked(tooltip, kOnWidget));
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
