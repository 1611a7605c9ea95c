#include "gui/cocoa/CScrollablePane.h"

#include "gui/cocoa/COSXNativeBoolEvent.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI::Widgets {

namespace {

NSScrollView* AsScrollView(NativeViewHandle view)
{
  return OSXRuntime::CheckedCast(reinterpret_cast<id>(view), [NSScrollView class]);
}

} // namespace

// The scroll view's own switching of its scroll bars (its self-hiding does
// it too) passes only what the pane wants shown.
struct CScrollablePaneNative
{
  static void Pass(id self, SEL selector, BOOL has, IMP implementation, bool CScrollablePane::*wanted)
  {
    auto* pane = dynamic_cast<CScrollablePane*>(OSXGUIUtils::WidgetFromView(self));
    Private::COSXNativeBoolEvent event(self, selector, has && (pane == nullptr || pane->*wanted) ? YES : NO);
    Class superclass = OSXRuntime::SuperclassAbove(self, selector, implementation);
    event.CallSuper(reinterpret_cast<NativeClassHandle>(superclass));
  }

  static void SetHasHorizontalScroller(id self, SEL selector, BOOL has)
  {
    Pass(self, selector, has, OSXRuntime::ToImplementation(&SetHasHorizontalScroller),
         &CScrollablePane::m_hasHorizontalScroller);
  }
  static void SetHasVerticalScroller(id self, SEL selector, BOOL has)
  {
    Pass(self, selector, has, OSXRuntime::ToImplementation(&SetHasVerticalScroller),
         &CScrollablePane::m_hasVerticalScroller);
  }
};

CScrollablePane::CScrollablePane()
  : CMouseTarget(&CWidget::GetMouseTarget()), CKeyboardTarget(&CWidget::GetKeyboardTarget())
{
}

CScrollablePane::~CScrollablePane()
{
  // The clip view does not hear of its document's end: it must let go of
  // it before an owned content goes.
  [AsScrollView(GetNativeView()) setDocumentView:nil];
}

bool CScrollablePane::CreateInWidget(IWidget& parent)
{
  // Cleared first: a derived pane that builds its content when the view
  // opens switches its scroll bars on from inside CreateNativeView.
  m_hasHorizontalScroller = false;
  m_hasVerticalScroller = false;
  const bool created = CreateNativeView(
    parent.GetNativeView(), reinterpret_cast<NativeClassHandle>([NSScrollView class]), "CScrollablePane");
  NSScrollView* scrollView = AsScrollView(GetNativeView());
  if (scrollView == nil)
    return created;
  NSView* document = [[scrollView documentView] retain];
  // A flipped clip view puts the document's origin at the top-left corner.
  NSClipView* oldClip = [scrollView contentView];
  Class flipped = OSXGUIUtils::GetFlippedClass([oldClip class]);
  if (flipped != Nil)
  {
    NSClipView* clip = [[flipped alloc] initWithFrame:[oldClip frame]];
    // A colour set while the view opened (a derived pane's content build)
    // stays.
    [clip setBackgroundColor:[oldClip backgroundColor]];
    [clip setDrawsBackground:[oldClip drawsBackground]];
    [scrollView setContentView:clip];
    [clip release];
  }
  [scrollView setDocumentView:document];
  [document release];
  [scrollView setAutohidesScrollers:YES];
  [scrollView setVerticalLineScroll:m_verticalLineScroll];
  [scrollView setHorizontalLineScroll:m_horizontalLineScroll];
  return created;
}

void CScrollablePane::SetContentWidget(IWidget* content, bool owned)
{
  // The document changes first: the clip view does not hear of its
  // document's end and would keep pointing at a deleted view.
  if (NSScrollView* scrollView = AsScrollView(GetNativeView()))
  {
    NSView* document =
      content != nullptr ? OSXGUIUtils::AsView(reinterpret_cast<id>(content->GetNativeView())) : nil;
    [scrollView setDocumentView:document];
  }
  // The widget held already is kept when given again.
  m_content.Set(content, owned ? 1 : 0);
}

void CScrollablePane::SetHorizontalLineScroll(int points)
{
  m_horizontalLineScroll = points;
  [AsScrollView(GetNativeView()) setHorizontalLineScroll:points];
}

void CScrollablePane::SetVerticalLineScroll(int points)
{
  m_verticalLineScroll = points;
  [AsScrollView(GetNativeView()) setVerticalLineScroll:points];
}

void CScrollablePane::SetHasHorizontalScroller(bool has)
{
  NSScrollView* scrollView = AsScrollView(GetNativeView());
  if (scrollView == nil)
    return;
  m_hasHorizontalScroller = has;
  [scrollView setHasHorizontalScroller:has ? YES : NO];
  // Self-hiding decides again whether the content needs it.
  [scrollView tile];
}

void CScrollablePane::SetHasVerticalScroller(bool has)
{
  NSScrollView* scrollView = AsScrollView(GetNativeView());
  if (scrollView == nil)
    return;
  m_hasVerticalScroller = has;
  [scrollView setHasVerticalScroller:has ? YES : NO];
  [scrollView tile];
}

void CScrollablePane::SetBackgroundColor(const Core::CRGBColor& color)
{
  NSScrollView* scrollView = AsScrollView(GetNativeView());
  if (scrollView == nil)
    return;
  NSColor* native = OSXGUIUtils::ToNSColor(color);
  [scrollView setBackgroundColor:native];
  [scrollView setDrawsBackground:YES];
  [native release];
}

NativeClassHandle CScrollablePane::BuildNativeClass(NativeClassHandle superclass, const char* name)
{
  const NativeClassHandle handle = CWidget::BuildNativeClass(superclass, name);
  Class nativeClass = reinterpret_cast<Class>(handle);
  OSXRuntime::AddMethod(nativeClass, "setHasHorizontalScroller:",
                        OSXRuntime::ToImplementation(&CScrollablePaneNative::SetHasHorizontalScroller), "v@:c");
  OSXRuntime::AddMethod(nativeClass, "setHasVerticalScroller:",
                        OSXRuntime::ToImplementation(&CScrollablePaneNative::SetHasVerticalScroller), "v@:c");
  return handle;
}

} // namespace Tessel::GUI::Widgets
