#include <gtest/gtest.h>

#include <cstring>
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

  // A key-down of the character through the window, Shift held or not.
  void Press(unichar character, bool shift = false)
  {
    NSString* key = [NSString stringWithCharacters:&character length:1];
    [Window() sendEvent:KeyEvent(Window(), NSKeyDown, key, key, shift ? NSUInteger{NSShiftKeyMask} : 0)];
  }

  // Whether two pictures of the same view hold other pixels.
  static bool Differ(NSBitmapImageRep* one, NSBitmapImageRep* other)
  {
    return [one bytesPerRow] * [one pixelsHigh] != [other bytesPerRow] * [other pixelsHigh] ||
           std::memcmp([one bitmapData], [other bitmapData], [one bytesPerRow] * [one pixelsHigh]) != 0;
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

// The tabs are a stop of the window's loop (the window recalculates it, as
// the toolkit's do), between the view before them and the chosen page's
// controls: Tab reaches them from the last control (GNUstep's tab view took
// no focus, and the move stopped there) and goes on into the chosen page;
// once an arrow chose another tab, into that page (GNUstep linked the
// page's last control back to the page). The arrows choose the tab beside,
// none past either end, the focus staying on the tabs; with the focus, the
// tabs look otherwise. An arrow on a page's control, which the control
// passes up the responder chain to the tabs, chooses none: it chose the tab
// beside, and the focus went with the page.
TEST_F(CTabWidgetTest, TheTabsAreAStopOfTheLoopWhereTheArrowsChooseATab)
{
  [Window() setAutorecalculatesKeyViewLoop:YES];
  m_tabs.SetSize(C2DSize(300, 160));
  ASSERT_TRUE(m_tabs.CreateInWidget(Host()));
  std::vector<std::unique_ptr<CHostWidget>> pages;
  std::vector<NSButton*> controls;
  for (const char* label : {"One", "Two", "Three"})
  {
    pages.push_back(MakePage());
    NSButton* control = [[NSButton alloc] initWithFrame:NSMakeRect(5, 5, 30, 20)];
    [ViewOf(*pages.back()) addSubview:control];
    [control release];
    controls.push_back(control);
    m_tabs.AddTab(pages.back().get(), label);
  }
  // Below the tabs, as a dialog's Ok.
  NSButton* after = [[NSButton alloc] initWithFrame:NSMakeRect(10, 5, 60, 24)];
  [ViewOf(Host()) addSubview:after];
  [after release];
  ASSERT_TRUE(ShowWindow());
  ASSERT_TRUE([Window() makeFirstResponder:after]);
  NSBitmapImageRep* unfocused = [Picture(TabView()) autorelease];

  const unichar tab = '\t';
  struct SStep
  {
    const char* name;
    unichar key;
    bool shift;
    NSView* focus;
    NSInteger selected;
  };
  const SStep steps[] = {
    {"Tab from the last control", tab, false, TabView(), 0},
    {"Tab into the chosen page", tab, false, controls[0], 0},
    {"Tab out of it", tab, false, after, 0},
    {"Shift+Tab back into the page", tab, true, controls[0], 0},
    {"Shift+Tab back to the tabs", tab, true, TabView(), 0},
    {"Left past the first tab", NSLeftArrowFunctionKey, false, TabView(), 0},
    {"Right", NSRightArrowFunctionKey, false, TabView(), 1},
    {"Tab into the page chosen", tab, false, controls[1], 1},
    {"Left on its control", NSLeftArrowFunctionKey, false, controls[1], 1},
    {"Right on its control", NSRightArrowFunctionKey, false, controls[1], 1},
    {"Tab out of it", tab, false, after, 1},
    {"Shift+Tab back into it", tab, true, controls[1], 1},
    {"Shift+Tab back to the tabs", tab, true, TabView(), 1},
    {"Right to the last tab", NSRightArrowFunctionKey, false, TabView(), 2},
    {"Right past it", NSRightArrowFunctionKey, false, TabView(), 2},
    {"Left", NSLeftArrowFunctionKey, false, TabView(), 1},
  };
  for (const SStep& step : steps)
  {
    SCOPED_TRACE(step.name);
    Press(step.key, step.shift);
    EXPECT_EQ([Window() firstResponder], step.focus);
    EXPECT_EQ(Selected(), step.selected);
    if (step.focus == TabView())
    {
      EXPECT_TRUE(Differ([Picture(TabView()) autorelease], unfocused)) << "the tabs do not show the focus";
    }
  }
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
