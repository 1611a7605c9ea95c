#include "gui/cocoa/CTooltipBase.h"

#import <AppKit/AppKit.h>

#include <type_traits>

#include "foundation/Core/CCharString.h"
#include "graphics/CFont.h"
#include "graphics/SystemFonts.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/GUI/IWidget.h"
#include "gui/GUI/IWindow.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/ToolTipEntries.h"
#include "platform/cocoa/ToolTipPlacement.h"
#include "platform/cocoa/TrackingAreas.h"

namespace Tessel::GUI::Widgets {

static_assert(std::is_same_v<NSToolTipTag, long>, "the tag is kept as a long");

namespace {

const char kCallbackData[] = "m_CallbackDataMember";
const char kPurgeSelector[] = "CTooltipBase_PurgeModalPanelTimers:";
const char kDelayEndedSelector[] = "CTooltipBase_DelayEnded:";

// GNUstep schedules each tip's delay timer in the modal-panel mode too,
// where the timer stays once invalidated (the pointer left, the tip shown)
// until a modal loop runs: one more timer for every entry of the pointer.
// Looking for the mode's next timer date drops the invalid ones; it runs
// from the default loop, where the application is between events.
bool g_purgePending = false;

void PurgeModalPanelTimers(id, SEL, id)
{
  g_purgePending = false;
  [[NSRunLoop currentRunLoop] limitDateForMode:NSModalPanelRunLoopMode];
}

void SchedulePurge(id owner)
{
  if (g_purgePending)
    return;
  g_purgePending = true;
  [owner performSelector:sel_registerName(kPurgeSelector) withObject:nil afterDelay:0];
}

id Object(NativeObjectHandle object)
{
  return reinterpret_cast<id>(object);
}

id View(NativeViewHandle view)
{
  return reinterpret_cast<id>(view);
}

// view:stringForToolTip:point:userData:, with the point in the view's
// coordinates. The user data is the same tool tip as the back pointer; the
// back pointer is the one cleared when the tool tip goes. GNUstep asks as
// the pointer enters, having just invalidated the previous tip's timer.
id StringForToolTip(id self, SEL, id view, NSToolTipTag, NSPoint point, void*)
{
  SchedulePurge(self);
  auto* tooltip = static_cast<CTooltipBase*>(OSXRuntime::GetPointerVariable(self, kCallbackData));
  const char* text = nullptr;
  if (tooltip != nullptr && OSXGUIUtils::AsView(view) != nil)
    text = tooltip->GetToolTipString(OSXGUIUtils::ViewToToolkit(view, point));
  if (text != nullptr)
    return [OSXGUIUtils::ToNSString(text) autorelease];
  // GNUstep's delay would run, with nothing to show, until the pointer
  // left: every new rectangle refused meanwhile.
  Platform::Cocoa::AnswerNoToolTip();
  if (tooltip != nullptr)
    tooltip->FollowPointer();
  return nil;
}

CTooltipBase* TooltipOf(id owner)
{
  return static_cast<CTooltipBase*>(OSXRuntime::GetPointerVariable(owner, kCallbackData));
}

// The tracking area's, in the window's coordinates.
void PointerMoved(id self, SEL, NSEvent* event)
{
  CTooltipBase* tooltip = TooltipOf(self);
  NSView* view = tooltip != nullptr ? OSXGUIUtils::AsView(View(tooltip->GetToolTipView())) : nil;
  if (view != nil)
    tooltip->OnPointerMoved(OSXGUIUtils::ViewToToolkit(view, [view convertPoint:[event locationInWindow] fromView:nil]));
}

void PointerLeft(id self, SEL, NSEvent*)
{
  if (CTooltipBase* tooltip = TooltipOf(self))
    tooltip->OnPointerLeft();
}

void DelayEnded(id self, SEL, NSNotification*)
{
  if (CTooltipBase* tooltip = TooltipOf(self))
    tooltip->OnToolTipDelayEnded();
}

// The rectangle, in the view's coordinates, that GNUstep's tracking takes
// for the toolkit's.
NSRect CocoaArea(NSView* view, const Core::C2DRectangle& rectangle)
{
  NSRect area = OSXGUIUtils::ViewRectToCocoa(view, rectangle);
  // GNUstep counts a point of a non-flipped view as inside when
  // minY < y <= maxY: one row lower, the rectangle covers exactly the rows
  // that the toolkit's points (flipped against H - 1) give the widget.
  if (![view isFlipped])
    area.origin.y -= 1;
  return area;
}

// The method's types from GNUstep's own: its NSPoint holds doubles and its
// tag is an NSInteger.
void AddToolTipMethod(Class nativeClass)
{
  Core::CCharString types(@encode(id));
  types.Append("@:");
  types.Append(@encode(id));
  types.Append(@encode(NSToolTipTag));
  types.Append(@encode(NSPoint));
  types.Append(@encode(void*));
  OSXRuntime::AddMethod(nativeClass, "view:stringForToolTip:point:userData:",
                        OSXRuntime::ToImplementation(&StringForToolTip), types);
}

void CompleteOwnerClass(Class nativeClass)
{
  AddToolTipMethod(nativeClass);
  OSXRuntime::AddMethod(nativeClass, kPurgeSelector, OSXRuntime::ToImplementation(&PurgeModalPanelTimers), "v@:@");
  OSXRuntime::AddMethod(nativeClass, "mouseMoved:", OSXRuntime::ToImplementation(&PointerMoved), "v@:@");
  OSXRuntime::AddMethod(nativeClass, "mouseExited:", OSXRuntime::ToImplementation(&PointerLeft), "v@:@");
  OSXRuntime::AddMethod(nativeClass, kDelayEndedSelector, OSXRuntime::ToImplementation(&DelayEnded), "v@:@");
  OSXRuntime::AddPointerVariable(nativeClass, kCallbackData, "^{CTooltipBase=}");
}

} // namespace

CTooltipBase::CTooltipBase(Core::TIConstValue<const char*>* text)
  : m_text(text), m_font(new Graphics::CFont(Graphics::GetDefaultFontDescription()))
{
  CAutoreleasePool pool;
  Platform::Cocoa::InstallToolTipPlacement();
  Platform::Cocoa::InstallToolTipEntries();
  Class ownerClass = OSXRuntime::GetOrBuildCallbackClass("CTooltipBase_COSXTooltipOwner", &CompleteOwnerClass);
  id owner = OSXRuntime::CreateInstance(ownerClass);
  OSXRuntime::SetPointerVariable(owner, kCallbackData, this);
  m_owner = reinterpret_cast<NativeObjectHandle>(owner);
  if (m_text != nullptr)
    m_text->GetValueChangedEvent().AddListener(m_textListener);
}

CTooltipBase::~CTooltipBase()
{
  if (m_text != nullptr)
    m_text->GetValueChangedEvent().RemoveListener(&m_textListener);
  Detach();
  // Should anything still hold the owner, it answers nil from now on.
  OSXRuntime::SetPointerVariable(Object(m_owner), kCallbackData, nullptr);
  [Object(m_owner) release];
}

bool CTooltipBase::CreateInWidget(IWidget& parent)
{
  Detach();
  m_widget = &parent;
  AddAttachedRectangle();
  ConnectSizeEvents();
  return true;
}

bool CTooltipBase::CreateInLightWidget(ILightWidget& parent)
{
  Detach();
  m_lightWidget = &parent;
  const bool hosted = parent.GetHost() != nullptr;
  AddAttachedRectangle();
  ConnectSizeEvents();
  return hosted;
}

bool CTooltipBase::CreateInWindow(IWindow& parent)
{
  IWidget* content = parent.GetContentWidget();
  return content != nullptr && CreateInWidget(*content);
}

void CTooltipBase::Detach()
{
  RemoveRectangle();
  AwaitDelayEnd(false);
  if (m_widget != nullptr)
    m_widget->GetSizeChangedEvent().RemoveListener(&m_sizeListener);
  if (m_lightWidget != nullptr)
    m_lightWidget->GetSizeChangedEvent().RemoveListener(&m_sizeListener);
  m_widget = nullptr;
  m_lightWidget = nullptr;
}

void CTooltipBase::SetFont(const Graphics::IFont& font)
{
  m_font.reset(font.Clone());
}

bool CTooltipBase::IsHit(const Core::C2DPoint& point)
{
  bool hit = false;
  if (m_widget != nullptr)
    hit = m_widget->HitTest(point);
  if (m_lightWidget != nullptr)
  {
    const Core::C2DRectangle area(m_lightWidget->GetPositionInHost(), m_lightWidget->GetSize());
    if (point.IsInside(area))
      hit = m_lightWidget->HitTest(Core::C2DPoint(point.x - area.x, point.y - area.y));
  }
  return hit;
}

const char* CTooltipBase::GetToolTipString(const Core::C2DPoint& point)
{
  if (m_text == nullptr || !IsHit(point))
    return nullptr;
  NativeViewHandle view = GetCurrentView();
  NSView* v = OSXGUIUtils::AsView(View(view));
  Core::C2DRectangle rectangle;
  if (v != nil && [v window] != nil && GetAttachedRectangle(view, rectangle))
  {
    NSRect area = [v convertRect:OSXGUIUtils::ViewRectToCocoa(v, rectangle) toView:nil];
    area.origin = [[v window] convertBaseToScreen:area.origin];
    Platform::Cocoa::SetToolTipArea(area);
  }
  else
    Platform::Cocoa::SetToolTipArea(NSZeroRect);
  const char* text = m_text->GetValue();
  return text != nullptr ? text : "";
}

void CTooltipBase::FollowPointer()
{
  NSView* view = OSXGUIUtils::AsView(View(m_tagView));
  if (m_follow != nullptr || m_text == nullptr || m_tag == -1 || view == nil)
    return;
  m_follow = Platform::Cocoa::TrackingAreaCreate(
    CocoaArea(view, m_tagRectangle),
    Platform::Cocoa::kTrackingMouseEnteredAndExited | Platform::Cocoa::kTrackingMouseMoved, Object(m_owner));
  Platform::Cocoa::ViewAddTrackingArea(view, m_follow);
}

void CTooltipBase::StopFollowingPointer()
{
  if (m_follow == nullptr)
    return;
  Platform::Cocoa::ViewRemoveTrackingArea(View(m_tagView), m_follow);
  Platform::Cocoa::TrackingAreaRelease(m_follow);
  m_follow = nullptr;
}

void CTooltipBase::OnPointerMoved(const Core::C2DPoint& point)
{
  NSView* view = OSXGUIUtils::AsView(View(m_tagView));
  if (m_follow == nullptr || view == nil || !IsHit(point))
    return;
  StopFollowingPointer();
  Platform::Cocoa::ReenterToolTip(view, m_tag, OSXGUIUtils::ViewToCocoa(view, point));
}

void CTooltipBase::OnPointerLeft()
{
  StopFollowingPointer();
}

void CTooltipBase::OnToolTipDelayEnded()
{
  if (m_tag == -1)
    AddAttachedRectangle();
}

void CTooltipBase::AwaitDelayEnd(bool await)
{
  if (await == m_awaitingDelayEnd)
    return;
  m_awaitingDelayEnd = await;
  NSNotificationCenter* center = [NSNotificationCenter defaultCenter];
  if (await)
    [center addObserver:Object(m_owner)
               selector:sel_registerName(kDelayEndedSelector)
                   name:Platform::Cocoa::ToolTipDelayEndedNotification()
                 object:nil];
  else
    [center removeObserver:Object(m_owner) name:Platform::Cocoa::ToolTipDelayEndedNotification() object:nil];
}

void CTooltipBase::Refresh()
{
  RemoveRectangle();
  AddAttachedRectangle();
}

void CTooltipBase::ConnectSizeEvents()
{
  if (m_widget != nullptr)
    m_widget->GetSizeChangedEvent().AddListener(m_sizeListener);
  if (m_lightWidget != nullptr)
    m_lightWidget->GetSizeChangedEvent().AddListener(m_sizeListener);
}

NativeViewHandle CTooltipBase::GetCurrentView()
{
  if (m_widget != nullptr)
    return m_widget->GetNativeView();
  IWidget* host = m_lightWidget != nullptr ? m_lightWidget->GetHost() : nullptr;
  return host != nullptr ? host->GetNativeView() : nullptr;
}

bool CTooltipBase::GetAttachedRectangle(NativeViewHandle view, Core::C2DRectangle& rectangle)
{
  if (m_widget != nullptr)
    rectangle = Core::C2DRectangle(Core::C2DPoint(), m_widget->GetSize());
  else if (m_lightWidget != nullptr && view != nullptr)
    rectangle = GetLightWidgetVisibleRect(*m_lightWidget);
  else
    return false;
  return true;
}

void CTooltipBase::AddAttachedRectangle()
{
  NativeViewHandle view = GetCurrentView();
  Core::C2DRectangle rectangle;
  if (GetAttachedRectangle(view, rectangle))
    AddRectangle(view, rectangle);
}

void CTooltipBase::AddRectangle(NativeViewHandle view, const Core::C2DRectangle& rectangle)
{
  NSView* v = OSXGUIUtils::AsView(View(view));
  if (v == nil || Object(m_owner) == nil)
  {
    AwaitDelayEnd(false);
    return;
  }
  const NSRect area = CocoaArea(v, rectangle);
  CAutoreleasePool pool;
  m_tag = [v addToolTipRect:area owner:Object(m_owner) userData:this];
  if (m_tag != -1)
  {
    m_tagView = reinterpret_cast<NativeViewHandle>([v retain]);
    m_tagRectangle = rectangle;
  }
  // Refused while a tip's delay runs, unless empty.
  AwaitDelayEnd(m_tag == -1 && !NSIsEmptyRect(NSIntersectionRect(area, [v bounds])));
}

void CTooltipBase::RemoveRectangle()
{
  // The tag is forgotten: a stale one could name another rectangle of the
  // view.
  StopFollowingPointer();
  if (m_tag != -1)
  {
    CAutoreleasePool pool;
    NSView* view = View(m_tagView);
    [view removeToolTip:m_tag];
    [view release];
  }
  m_tag = -1;
  m_tagView = nullptr;
}

} // namespace Tessel::GUI::Widgets
