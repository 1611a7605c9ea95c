#include "gui/cocoa/CTabWidget.h"

#include <cstdio>

#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI::Widgets {

namespace {

NSTabView* AsTabView(NativeViewHandle view)
{
  return OSXRuntime::CheckedCast(reinterpret_cast<id>(view), [NSTabView class]);
}

} // namespace

CTabWidget::CTabWidget()
{
  SetSize(Core::C2DSize(200, 200));
  SetCanBecomeKeyView(true);
}

CTabWidget::~CTabWidget() = default;

bool CTabWidget::CreateInWidget(IWidget& parent)
{
  return CreateNativeView(parent.GetNativeView(), reinterpret_cast<NativeClassHandle>([NSTabView class]),
                          "CTabWidget");
}

void CTabWidget::AddTab(IWidget* page, const char* label)
{
  NSTabView* tabView = AsTabView(GetNativeView());
  if (tabView == nil)
    return;
  NSView* view = page != nullptr ? OSXGUIUtils::AsView(reinterpret_cast<id>(page->GetNativeView())) : nil;
  if (view == nil)
  {
    std::fprintf(stderr, "tab widget: a page without a view is not added\n");
    return;
  }
  NSTabViewItem* item = [[NSTabViewItem alloc] initWithIdentifier:nil];
  NSString* text = OSXGUIUtils::ToNSString(label);
  [item setLabel:text];
  [text release];
  [view retain];
  [view removeFromSuperview];
  [item setView:view];
  [view release];
  [tabView addTabViewItem:item];
  if ([tabView numberOfTabViewItems] == 1)
    [tabView selectTabViewItem:item];
  // The tab view is the page's superview: its content area starts below
  // the tabs, not at the tab view's own corner.
  const Core::C2DRectangle area = OSXGUIUtils::ViewRectToToolkit(tabView, [tabView contentRect]);
  page->SetPosition(Core::C2DPoint(area.x, area.y));
  [item release];
}

void CTabWidget::RemoveAllTabs()
{
  NSTabView* tabView = AsTabView(GetNativeView());
  while ([tabView numberOfTabViewItems] > 0)
    [tabView removeTabViewItem:[tabView tabViewItemAtIndex:0]];
}

} // namespace Tessel::GUI::Widgets
