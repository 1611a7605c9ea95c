#include <gtest/gtest.h>

#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"
#include "gui/native/GUI/CTooltip.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/cocoa/CTooltipOwnerSpy.h"
#include "tests/gui/cocoa/CTooltipWindowTest.h"

namespace Tessel::GUI::Widgets {
namespace {

using Core::C2DPoint;
using Testing::AskOwner;
using Testing::CTooltipOwnerSpy;
using Testing::CViewWidget;

class CTooltipTest : public Testing::CTooltipWindowTest
{
};

TEST_F(CTooltipTest, ShowsTheEmptyTextUntilSetAndThenItsCurrentText)
{
  CViewWidget widget(m_view, 80, 30);
  for (bool balloon : {false, true})
  {
    SCOPED_TRACE(balloon);
    CTooltip tooltip(balloon);
    ASSERT_TRUE(tooltip.CreateInWidget(widget));
    NSString* answer = AskOwner(tooltip.GetNativeOwner(), m_view, C2DPoint(10, 10), &tooltip);
    ASSERT_NE(answer, nil);
    EXPECT_STREQ([answer UTF8String], "");

    tooltip.SetText("Rate: 0.50 Hz");
    answer = AskOwner(tooltip.GetNativeOwner(), m_view, C2DPoint(10, 10), &tooltip);
    EXPECT_STREQ([answer UTF8String], "Rate: 0.50 Hz");
    tooltip.SetText(nullptr);
    answer = AskOwner(tooltip.GetNativeOwner(), m_view, C2DPoint(10, 10), &tooltip);
    EXPECT_STREQ([answer UTF8String], "");
    EXPECT_EQ(AskOwner(tooltip.GetNativeOwner(), m_view, C2DPoint(90, 10), &tooltip), nil);
  }
}

TEST_F(CTooltipTest, HoveringAWidgetGetsTheTextSetAfterTheNativeTipExists)
{
  IWidget* widget = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(m_view));
  ASSERT_NE(widget, nullptr);
  CTooltip tooltip(false);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(tooltip.CreateInWidget(*widget));

  ASSERT_TRUE(Enter(C2DPoint(40, 15)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "");
  EXPECT_EQ(CTooltipOwnerSpy::nilAnswers, 0);
  tooltip.SetText("Feedback: −40 %");
  ASSERT_TRUE(Enter(C2DPoint(40, 15)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Feedback: −40 %");
}

TEST_F(CTooltipTest, HoveringALightWidgetInAnAdapterGetsItsCurrentText)
{
  // An adapter at the top-left corner of the fixture's view, hosting a root
  // with one child: the points are the adapter's own.
  Tessel::Testing::CTestLightWidget root(Core::C2DRectangle(0, 0, 120, 40));
  Tessel::Testing::CTestLightWidget child(Core::C2DRectangle(30, 10, 50, 20));
  root.AddChild(&child, false);
  CLightWidgetAdapter adapter(&root, false);
  IWidget* parent = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(m_view));
  ASSERT_NE(parent, nullptr);
  ASSERT_TRUE(adapter.CreateInWidget(*parent));
  ASSERT_EQ(child.GetHost(), &adapter);

  CTooltip tooltip(false);
  CTooltipOwnerSpy spy(tooltip.GetNativeOwner());
  ASSERT_TRUE(tooltip.CreateInLightWidget(child));
  ASSERT_TRUE(Enter(C2DPoint(40, 15)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "");
  tooltip.SetText("Stereo spread");
  ASSERT_TRUE(Enter(C2DPoint(79, 29)));
  EXPECT_EQ(CTooltipOwnerSpy::lastAnswer, "Stereo spread");
  EXPECT_EQ(CTooltipOwnerSpy::nilAnswers, 0);
  EXPECT_FALSE(Enter(C2DPoint(20, 15))) << "the root has no tool tip";
  tooltip.Detach();
  root.RemoveChild(&child);
}

TEST_F(CTooltipTest, DestructionRemovesTheNativeTipBeforeTheText)
{
  CViewWidget widget(m_view, 80, 30);
  {
    CTooltip tooltip(true);
    tooltip.SetText("Stages");
    ASSERT_TRUE(tooltip.CreateInWidget(widget));
  }
  // Under AddressSanitizer, a base that outlived its text or a rectangle
  // that outlived its owner fails here.
  Away();
  Hover(C2DPoint(40, 15));
  Away();
  widget.SetSize(Core::C2DSize(60, 30));
}

} // namespace
} // namespace Tessel::GUI::Widgets
