#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "gui/cocoa/CButton.h"
#include "gui/cocoa/CScrollablePane.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Testing::CHostWidget;
using Testing::CNativeControlTest;
using Widgets::CScrollablePane;

class CScrollablePaneTest : public CNativeControlTest
{
protected:
  // A pane of 200 x 150 at (10, 10) with a content widget of the size
  // created inside it, as the callers do.
  void SetUp() override
  {
    CNativeControlTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_pane.SetPosition(C2DPoint(10, 10));
    m_pane.SetSize(C2DSize(200, 150));
  }

  CHostWidget* MakeContent(const C2DSize& size)
  {
    auto* content = new CHostWidget;
    content->SetSize(size);
    EXPECT_TRUE(content->CreateInWidget(m_pane));
    return content;
  }

  NSScrollView* ScrollView() { return reinterpret_cast<NSScrollView*>(m_pane.GetNativeView()); }
  static bool Shown(NSScroller* scroller) { return [scroller superview] != nil && ![scroller isHidden]; }
  bool VerticalScrollerShown()
  {
    Drain();
    return [ScrollView() hasVerticalScroller] && Shown([ScrollView() verticalScroller]);
  }
  bool HorizontalScrollerShown()
  {
    Drain();
    return [ScrollView() hasHorizontalScroller] && Shown([ScrollView() horizontalScroller]);
  }
  double DocumentTop() { return [[ScrollView() contentView] bounds].origin.y; }

  // A click on the vertical scroll bar's down arrow.
  void StepDown()
  {
    NSScroller* scroller = [ScrollView() verticalScroller];
    const NSRect arrow = [scroller rectForPart:NSScrollerIncrementLine];
    ClickAt(scroller, NSMakePoint(NSMidX(arrow), NSMidY(arrow)));
  }

  CScrollablePane m_pane;
};

TEST_F(CScrollablePaneTest, ContentIsHeldOwnedOrNotAndRemovedWithNull)
{
  ASSERT_TRUE(m_pane.CreateInWidget(Host()));
  EXPECT_TRUE([[ScrollView() contentView] isFlipped]);
  EXPECT_EQ(nil, [ScrollView() documentView]);

  CHostWidget* owned = MakeContent(C2DSize(180, 400));
  int deletions = 0;
  Tessel::Testing::CFunctionCommand counter([&] { ++deletions; });
  owned->GetDeletedEvent().AddListener(counter);
  m_pane.SetContentWidget(owned, true);
  EXPECT_EQ(ViewOf(*owned), [ScrollView() documentView]);
  m_pane.SetContentWidget(owned, true);
  EXPECT_EQ(0, deletions) << "the content held is kept when given again";
  EXPECT_EQ(ViewOf(*owned), [ScrollView() documentView]);

  m_pane.SetContentWidget(nullptr, false);
  EXPECT_EQ(1, deletions) << "an owned content goes with its replacement";
  EXPECT_EQ(nil, [ScrollView() documentView]);

  CHostWidget kept;
  kept.SetSize(C2DSize(180, 100));
  ASSERT_TRUE(kept.CreateInWidget(m_pane));
  m_pane.SetContentWidget(&kept, false);
  EXPECT_EQ(ViewOf(kept), [ScrollView() documentView]);
  m_pane.SetContentWidget(nullptr, false);
  EXPECT_EQ(nil, [ScrollView() documentView]);
}

TEST_F(CScrollablePaneTest, AScrollBarShowsOnlyWhenSwitchedOnAndWhileTheContentIsLarger)
{
  ASSERT_TRUE(m_pane.CreateInWidget(Host()));
  CHostWidget* content = MakeContent(C2DSize(400, 400));
  m_pane.SetContentWidget(content, true);
  ASSERT_TRUE(ShowWindow());
  EXPECT_FALSE(VerticalScrollerShown()) << "not switched on";
  EXPECT_FALSE(HorizontalScrollerShown()) << "not switched on";

  m_pane.SetHasVerticalScroller(true);
  EXPECT_TRUE(VerticalScrollerShown());
  EXPECT_FALSE(HorizontalScrollerShown()) << "wider, but never switched on";
  content->SetSize(C2DSize(180, 60));
  EXPECT_FALSE(VerticalScrollerShown());
  content->SetSize(C2DSize(180, 300));
  EXPECT_TRUE(VerticalScrollerShown());

  m_pane.SetHasVerticalScroller(false);
  EXPECT_FALSE(VerticalScrollerShown());
  content->SetSize(C2DSize(180, 500));
  EXPECT_FALSE(VerticalScrollerShown()) << "switched off";
  m_pane.SetHasHorizontalScroller(true);
  EXPECT_FALSE(HorizontalScrollerShown()) << "narrower than the pane";
  content->SetSize(C2DSize(600, 500));
  EXPECT_TRUE(HorizontalScrollerShown());
}

TEST_F(CScrollablePaneTest, OneLineStepMovesTheDocumentByTheLineScroll)
{
  m_pane.SetVerticalLineScroll(20);
  ASSERT_TRUE(m_pane.CreateInWidget(Host()));
  m_pane.SetContentWidget(MakeContent(C2DSize(180, 600)), true);
  m_pane.SetHasVerticalScroller(true);
  ASSERT_TRUE(ShowWindow());
  EXPECT_EQ(0, DocumentTop());
  StepDown();
  EXPECT_EQ(20, DocumentTop());
  m_pane.SetVerticalLineScroll(35);
  StepDown();
  EXPECT_EQ(55, DocumentTop());
}

TEST_F(CScrollablePaneTest, TheContentStartsAtThePanesTop)
{
  ASSERT_TRUE(m_pane.CreateInWidget(Host()));
  CHostWidget* content = MakeContent(C2DSize(180, 400));
  Widgets::CButton button;
  ASSERT_TRUE(button.CreateInWidget(*content));
  button.SetTitle("Top");
  m_pane.SetContentWidget(content, true);
  m_pane.SetHasVerticalScroller(true);
  ASSERT_TRUE(ShowWindow());

  NSView* pane = ViewOf(m_pane);
  const NSRect paneInWindow = [pane convertRect:[pane bounds] toView:nil];
  const NSRect contentInWindow = [ViewOf(*content) convertRect:[ViewOf(*content) bounds] toView:nil];
  EXPECT_EQ(NSMaxY(paneInWindow), NSMaxY(contentInWindow));

  NSBitmapImageRep* picture = Picture(ViewOf(Host()));
  ASSERT_NE(nil, picture);
  EXPECT_TRUE(WritePNG(picture, std::string(::testing::TempDir()) + "/tessel_scrollable_pane.png"));
  const std::uint32_t background = Pixel(picture, kWidth - 5, kHeight - 5);
  auto drawn = [&](const C2DRectangle& r) {
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x)
        count += Pixel(picture, x, y) != background ? 1 : 0;
    return count;
  };
  // The button at the content's top-left shows in the first rows of the
  // visible area (beside the scroll bar), and nothing of it further down.
  NSClipView* clip = [ScrollView() contentView];
  const C2DRectangle visible =
    OSXGUIUtils::ViewRectToToolkit(ViewOf(Host()), [clip convertRect:[clip bounds] toView:ViewOf(Host())]);
  EXPECT_GT(drawn(C2DRectangle(visible.x + 2, visible.y + 2, 76, 21)), 76 * 21 / 10);
  EXPECT_EQ(0, drawn(C2DRectangle(visible.x, visible.y + 40, visible.width, visible.height - 40)));
  [picture release];
}

} // namespace
} // namespace Tessel::GUI
