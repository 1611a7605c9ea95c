#include "gui/cocoa/CTabWidget.h"

#include <cstdio>

#include "gui/cocoa/COSXNativeBoolReturnEvent.h"
#include "gui/cocoa/COSXNativeDrawEvent.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI::Widgets {

namespace {

NSTabView* AsTabView(NativeViewHandle view)
{
  return OSXRuntime::CheckedCast(reinterpret_cast<id>(view), [NSTabView class]);
}

// The tab beside the chosen one that a key-down's arrow chooses: -1 for
// another key, an arrow with a modifier, or none beside.
NSInteger TabChosenBy(NSTabView* tabView, NSEvent* key)
{
  NSString* characters = [key charactersIgnoringModifiers];
  if ([characters length] != 1 ||
      ([key modifierFlags] & (NSCommandKeyMask | NSControlKeyMask | NSAlternateKeyMask)) != 0)
    return -1;
  NSInteger step = 0;
  switch ([characters characterAtIndex:0])
  {
    case NSLeftArrowFunctionKey:
      step = -1;
      break;
    case NSRightArrowFunctionKey:
      step = 1;
      break;
    default:
      return -1;
  }
  const NSInteger chosen = [tabView indexOfTabViewItem:[tabView selectedTabViewItem]] + step;
  return chosen >= 0 && chosen < [tabView numberOfTabViewItems] ? chosen : -1;
}

bool IsFirstResponder(NSView* view)
{
  return view != nil && [[view window] firstResponder] == view;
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

void CTabWidget::CallNativeDefault(INativeEvent& event)
{
  NSTabView* tabView = AsTabView(GetNativeView());
  NSEvent* key = OSXGUIUtils::AsEvent(reinterpret_cast<id>(event.GetNSEvent()));
  // The arrows choose a tab only when the tabs have the focus: a key that a
  // focused control inside a page left alone comes up the responder chain
  // here too, and must not choose another page under it.
  if (IsFirstResponder(tabView) && key != nil && [key type] == NSKeyDown &&
      sel_isEqual(reinterpret_cast<SEL>(event.GetSelector()), @selector(keyDown:)))
  {
    const NSInteger chosen = TabChosenBy(tabView, key);
    if (chosen >= 0)
    {
      [tabView selectTabViewItemAtIndex:chosen];
      return;
    }
  }
  CWidget::CallNativeDefault(event);
}

void CTabWidget::Draw(Private::COSXNativeDrawEvent& event)
{
  CWidget::Draw(event);
  NSTabView* tabView = AsTabView(GetNativeView());
  NSTabViewItem* chosen = [tabView selectedTabViewItem];
  if (!IsFirstResponder(tabView) || ![chosen respondsToSelector:@selector(_tabRect)])
    return;
  // Where GNUstep drew the chosen tab's label, as it keeps it.
  const NSRect label = [chosen _tabRect];
  if (NSIsEmptyRect(label))
    return;
  // GNUstep's look of the focus, as its buttons draw it.
  NSDottedFrameRect(NSInsetRect(label, 0, 2));
}

void CTabWidget::OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
  event.SetAnswer(YES);
}

void CTabWidget::OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
  CWidget::OnBecomeFirstResponder(event);
  InvalidateTabs();
}

void CTabWidget::OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
  CWidget::OnResignFirstResponder(event);
  InvalidateTabs();
}

void CTabWidget::InvalidateTabs()
{
  NSTabView* tabView = AsTabView(GetNativeView());
  if (tabView == nil)
    return;
  // The tabs lie above the pages (the view is flipped).
  const NSRect bounds = [tabView bounds];
  [tabView setNeedsDisplayInRect:NSMakeRect(NSMinX(bounds), NSMinY(bounds), NSWidth(bounds),
                                            NSMinY([tabView contentRect]) - NSMinY(bounds))];
}

} // namespace Tessel::GUI::Widgets
