#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/cocoa/CTabWidget.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/cocoa/CNativeControlTest.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Testing::CHostWidget;
using Testing::CNativeControlTest;
using Widgets::CTabWidget;

class CTabWidgetTest : public CNativeControlTest
{
protected:
  // A page made inside the host, away from the corner, as a dialog makes
  // its panes before handing them to the tabs.
  std::unique_ptr<CHostWidget> MakePage()
  {
    auto page = std::make_unique<CHostWidget>();
    page->SetPosition(C2DPoint(30, 40));
    page->SetSize(C2DSize(50, 50));
    EXPECT_TRUE(page->CreateInWidget(Host()));
    return page;
  }

  NSTabView* TabView() { return reinterpret_cast<NSTabView*>(m_tabs.GetNativeView()); }
  NSInteger Selected() { return [TabView() indexOfTabViewItem:[TabView() selectedTabViewItem]]; }
  C2DPoint ContentCorner()
  {
    const Core::C2DRectangle area = OSXGUIUtils::ViewRectToToolkit(TabView(), [TabView() contentRect]);
    return C2DPoint(area.x, area.y);
  }

  CTabWidget m_tabs;
};

TEST_F(CTabWidgetTest, TheFirstTabIsSelectedAndLabelsKeepTheirOrder)
{
  EXPECT_EQ(C2DSize(200, 200), m_tabs.GetSize());
  m_tabs.SetPosition(C2DPoint(10, 10));
  ASSERT_TRUE(m_tabs.CreateInWidget(Host()));
  m_tabs.RemoveAllTabs();
  EXPECT_EQ(0, [TabView() numberOfTabViewItems]);

  const char* labels[] = {"Skin", "MIDI", "Automation"};
  std::vector<std::unique_ptr<CHostWidget>> pages;
  for (const char* label : labels)
  {
    pages.push_back(MakePage());
    m_tabs.AddTab(pages.back().get(), label);
    EXPECT_EQ(0, Selected()) << label;
  }
  ASSERT_EQ(3, [TabView() numberOfTabViewItems]);
  for (int i = 0; i < 3; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_STREQ(labels[i], [[[TabView() tabViewItemAtIndex:i] label] UTF8String]);
    EXPECT_EQ(ViewOf(*pages[i]), [[TabView() tabViewItemAtIndex:i] view]);
  }
  ASSERT_TRUE(ShowWindow());

  // Each page shows at the top-left corner of the tabs' content area.
  for (int i : {0, 2})
  {
    SCOPED_TRACE(i);
    [TabView() selectTabViewItemAtIndex:i];
    EXPECT_EQ(TabView(), [ViewOf(*pages[i]) superview]);
    EXPECT_EQ(ContentCorner(), pages[i]->GetPosition());
  }
  EXPECT_NE(C2DPoint(0, 0), ContentCorner()) << "below the tabs";
}

TEST_F(CTabWidgetTest, RemovedPagesLoseTheirViewsAndCanBeAddedAgain)
{
  ASSERT_TRUE(m_tabs.CreateInWidget(Host()));
  std::unique_ptr<CHostWidget> first = MakePage();
  std::unique_ptr<CHostWidget> second = MakePage();
  m_tabs.AddTab(first.get(), "One");
  m_tabs.AddTab(second.get(), "Two");
  ASSERT_TRUE(ShowWindow());

  m_tabs.RemoveAllTabs();
  Drain();
  EXPECT_EQ(0, [TabView() numberOfTabViewItems]);
  EXPECT_EQ(nullptr, first->GetNativeView());
  EXPECT_EQ(nullptr, second->GetNativeView());

  ASSERT_TRUE(first->CreateInWidget(Host()));
  m_tabs.AddTab(first.get(), "Again");
  EXPECT_EQ(1, [TabView() numberOfTabViewItems]);
  EXPECT_EQ(0, Selected());
  EXPECT_EQ(ViewOf(*first), [[TabView() tabViewItemAtIndex:0] view]);
}

TEST_F(CTabWidgetTest, APageWithoutViewIsRefused)
{
  ASSERT_TRUE(m_tabs.CreateInWidget(Host()));
  CHostWidget uncreated;
  m_tabs.AddTab(&uncreated, "None");
  m_tabs.AddTab(nullptr, "Null");
  EXPECT_EQ(0, [TabView() numberOfTabViewItems]);

  CTabWidget uncreatedTabs;
  std::unique_ptr<CHostWidget> page = MakePage();
  uncreatedTabs.AddTab(page.get(), "Lost");
  uncreatedTabs.RemoveAllTabs();
  EXPECT_EQ(ViewOf(Host()), [ViewOf(*page) superview]) << "the page stays where it was";
}

} // namespace
} // namespace Tessel::GUI
