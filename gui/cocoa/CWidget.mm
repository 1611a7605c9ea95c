#include "gui/cocoa/CWidget.h"

#import <AppKit/AppKit.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CSimple2DRegion.h"
#include "gui/GUI/CCursor.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/GUI/IWindow.h"
#include "gui/cocoa/CEvent.h"
#include "gui/cocoa/COSXEnableEvent.h"
#include "gui/cocoa/COSXKeyEvent.h"
#include "gui/cocoa/COSXModifierKeyEvent.h"
#include "gui/cocoa/COSXMouseEvent.h"
#include "gui/cocoa/COSXMouseWheelEvent.h"
#include "gui/cocoa/COSXNativeBoolEvent.h"
#include "gui/cocoa/COSXNativeBoolReturnEvent.h"
#include "gui/cocoa/COSXNativeDrawEvent.h"
#include "gui/cocoa/COSXNativeHitTestEvent.h"
#include "gui/cocoa/COSXNativeNSEvent.h"
#include "gui/cocoa/COSXOpenEvent.h"
#include "gui/cocoa/COSXPositionEvent.h"
#include "gui/cocoa/COSXSizeEvent.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/CViewDrawContext.h"

namespace Tessel::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
namespace Gfx = Platform::Gfx;

namespace {

const char kWidgetBaseVariable[] = "m_GUIWidgetBaseMember";
const char kWidgetVariable[] = "m_GUIWidgetMember";

// Cocoa's event types and modifier bits, as GNUstep numbers them too.
enum : NSUInteger
{
  kLeftMouseDown = 1,
  kLeftMouseUp = 2,
  kRightMouseDown = 3,
  kRightMouseUp = 4,
  kMouseMoved = 5,
  kLeftMouseDragged = 6,
  kRightMouseDragged = 7,
  kMouseExited = 9,
  kKeyDown = 10,
  kKeyUp = 11,
  kFlagsChanged = 12,
  kScrollWheel = 22,
  kOtherMouseDragged = 27,
};
constexpr std::uint32_t kShiftFlag = 0x20000;
constexpr auto kOptionFlag = static_cast<std::uint32_t>(OSXGUIUtils::kOptionModifierFlags);
// The toolkit's key codes of the modifier keys.
constexpr int kShiftKeyCode = 5;
constexpr int kOptionKeyCode = 6;

NSView* ViewOf(NativeViewHandle view)
{
  return OSXGUIUtils::AsView(reinterpret_cast<id>(view));
}

// Whether the view (kept alive by the method that brought the event) still
// belongs to the widget: a target may delete its widget while it handles an
// event (a pop-up menu whose loop outlives the window), and nothing of the
// widget may be touched after that.
bool StillHolds(NSView* view, const IWidgetBase* widget)
{
  return view == nil || OSXGUIUtils::WidgetFromView(view) == widget;
}

// A back buffer's pixels as the view's image holds them.
constexpr std::uint32_t kNativeWords = Gfx::kBitmapByteOrder32Little | Gfx::kImageAlphaPremultipliedFirst;

bool WholePixels(const std::vector<NSRect>& rects)
{
  for (const NSRect& r : rects)
    if (std::floor(r.origin.x) != r.origin.x || std::floor(r.origin.y) != r.origin.y ||
        std::floor(r.size.width) != r.size.width || std::floor(r.size.height) != r.size.height)
      return false;
  return true;
}

// The region of the rectangles being drawn, in the toolkit's coordinates.
// One region is kept between draws and serves every draw but one begun
// inside another, which makes its own.
class CDrawnRegion
{
public:
  CDrawnRegion(NSView* view, const std::vector<NSRect>& rects)
  {
    Kept& kept = TheKept();
    if (kept.inUse)
    {
      m_own = std::make_unique<Graphics::CSimple2DRegion>(C2DRectangle(0, 0, 0, 0));
      m_region = m_own.get();
    }
    else
    {
      kept.inUse = true;
      m_region = &kept.region;
      m_region->IntersectWith(C2DRectangle(0, 0, 0, 0));
    }
    for (const NSRect& rect : rects)
      m_region->UnionWith(OSXGUIUtils::ViewRectToToolkit(view, rect));
  }
  CDrawnRegion(const CDrawnRegion&) = delete;
  CDrawnRegion& operator=(const CDrawnRegion&) = delete;
  ~CDrawnRegion()
  {
    if (!m_own)
      TheKept().inUse = false;
  }

  const Graphics::ISimple2DRegion& Get() const { return *m_region; }

private:
  struct Kept
  {
    Graphics::CSimple2DRegion region{C2DRectangle(0, 0, 0, 0)};
    bool inUse = false;
  };
  // GUI thread only, so no lock.
  static Kept& TheKept()
  {
    static Kept kept;
    return kept;
  }

  Graphics::CSimple2DRegion* m_region = nullptr;
  std::unique_ptr<Graphics::CSimple2DRegion> m_own;
};

} // namespace

// The methods this level adds to the view class. Each finds the widget as
// the widget base's methods do and behaves as said for a view without one.
struct CWidgetMethods
{
  static CWidget* WidgetOf(id view) { return dynamic_cast<CWidget*>(OSXGUIUtils::WidgetFromView(view)); }

  // The nearest class above the run-time ones, whose implementation of the
  // selector a view without widget runs.
  static NativeClassHandle SuperclassOf(id view, SEL selector, IMP own)
  {
    return reinterpret_cast<NativeClassHandle>(OSXRuntime::SuperclassAbove(view, selector, own));
  }

  static void DrawRect(id self, SEL selector, NSRect rect)
  {
    if (CWidget* widget = WidgetOf(self))
    {
      Private::COSXNativeDrawEvent event(self, selector, rect);
      widget->Draw(event);
    }
  }

  static BOOL IsOpaque(id self, SEL selector)
  {
    if (CWidget* widget = WidgetOf(self))
      return widget->IsTransparent() ? NO : YES;
    Private::COSXNativeBoolReturnEvent event(self, selector);
    event.CallSuper(SuperclassOf(self, selector, OSXRuntime::ToImplementation(&IsOpaque)));
    return event.GetAnswer();
  }

  static void ViewDidMoveToWindow(id self, SEL selector)
  {
    Private::COSXNativeEvent event(self, selector);
    if (CWidget* widget = WidgetOf(self))
      widget->OnMovedToWindow(event);
    else
      event.CallSuper(SuperclassOf(self, selector, OSXRuntime::ToImplementation(&ViewDidMoveToWindow)));
  }

  // A click on an inactive window reaches the widget.
  static BOOL AcceptsFirstMouse(id self, SEL, id) { return WidgetOf(self) != nullptr ? YES : NO; }
};

CWidget::CWidget()
  : m_nativeEventsHandler(this), m_nativeMouseTarget(this), m_nativeKeyboardTarget(this)
{
}

CWidget::~CWidget()
{
  m_backBuffer.reset();
}

bool CWidget::IsTransparent()
{
  if (GetAlpha() < 1.0f)
    return true;
  if (Graphics::I2DGraphics* graphics = GetGraphics())
    return graphics->IsTransparent();
  NSView* view = ViewOf(GetNativeView());
  if (view == nil || GetNativeSuperclass() == nullptr)
    return true;
  Private::COSXNativeBoolReturnEvent event(view, @selector(isOpaque));
  event.CallSuper(GetNativeSuperclass());
  return event.GetAnswer() == NO;
}

ICursor* CWidget::GetCursor()
{
  if (m_arrowPending)
  {
    const std::unique_ptr<CCursor> arrow(CCursor::CreateSystemCursor(0));
    SetCursor(arrow.get());
  }
  return CWidgetBase::GetCursor();
}

void CWidget::SetCursor(const ICursor* cursor)
{
  m_arrowPending = false;
  CWidgetBase::SetCursor(cursor);
}

void CWidget::SetOffscreenType(int type)
{
  if (type != m_offscreenType)
    m_offscreenType = type;
  if (type != 2)
    m_backBuffer.reset();
}

void CWidget::SetSize(const C2DSize& size)
{
  if (!HasNativeView())
    if (Graphics::I2DGraphics* graphics = GetGraphics())
      graphics->SetSize(size);
  CWidgetBase::SetSize(size);
}

bool CWidget::CreateInLightWidget(ILightWidget& parent)
{
  IWidget* host = parent.GetHost();
  if (host == nullptr)
    return false;
  MoveBy(parent.GetPositionInHost());
  return CreateInWidget(*host);
}

bool CWidget::CreateInWindow(IWindow& parent)
{
  NSWindow* window = OSXGUIUtils::AsWindow(reinterpret_cast<id>(parent.GetNativeWindowHandle()));
  IWidget* host = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>([window contentView]));
  const bool created = host != nullptr && CreateInWidget(*host);
  parent.SetContentWidget(this, false);
  return created;
}

bool CWidget::HitTestPoint(const C2DPoint& point)
{
  if (!IsHitTestEnabled())
    return false;
  if (!IsTransparent())
    return true;
  Graphics::I2DGraphics* graphics = GetGraphics();
  return graphics == nullptr || graphics->HitTest(point);
}

bool CWidget::OnOpen(const IWindowCreateEvent& event)
{
  return GetWidgetEventsTarget().OnOpen(event);
}

void CWidget::OnMovedToWindow(INativeEvent& event)
{
  GetWidgetEventsTarget().OnMovedToWindow(Private::CEvent(event));
}

bool CWidget::CreateNativeView(NativeViewHandle parent, NativeClassHandle superclass, const char* baseName)
{
  if (HasNativeView())
    DestroyNative();
  const C2DRectangle rect(GetNativePosition(), GetSize());
  const Class viewClass = reinterpret_cast<Class>(GetOrBuildNativeClass(superclass, baseName));
  NSView* parentView = ViewOf(parent);
  if (viewClass == Nil)
    return false;

  NSView* view = [OSXRuntime::CreateInstance(viewClass) initWithFrame:OSXGUIUtils::ViewRectToCocoa(parentView, rect)];
  if (view == nil)
    return false;
  OSXGUIUtils::SetViewWidget(view, this);
  OSXRuntime::SetPointerVariable(view, kWidgetVariable, this);
  // Held from here on: what the view hears while it is set up (setEnabled:
  // of a control made disabled, viewDidMoveToWindow) still reaches its
  // Cocoa superclass, which CallNativeDefault sends only for a held view.
  SetNativeViewHandle(reinterpret_cast<NativeViewHandle>(view));
  OSXGUIUtils::SetViewVisible(view, IsVisible());
  OSXGUIUtils::SetViewEnabled(view, IsEnabled());
  if (parentView == nil)
  {
    // Unlinked first: its dealloc must not take this widget for its owner.
    OSXGUIUtils::SetViewWidget(view, nullptr);
    OSXRuntime::SetPointerVariable(view, kWidgetVariable, nullptr);
    ForgetNativeView();
    [view release];
    return false;
  }
  [parentView addSubview:view];
  SetAlpha(GetAlpha());
  BindThreadInvoker();

  if (!OnOpen(Private::COSXOpenEvent(rect)))
    DestroyNative();
  AttachNativeObservers();
  SetCachedSize(GetSize());
  HandleFrameChange();
  NotifySizeChanged();
  // Its superview keeps it from now on (or, refused, it goes now).
  [view release];
  return HasNativeView();
}

bool CWidget::CreateViewInNativeParent(NativeViewHandle parent)
{
  return CreateNativeView(parent, reinterpret_cast<NativeClassHandle>([NSView class]), "CWidget");
}

bool CWidget::CreateViewInParent(IWidget& parent)
{
  return CreateViewInNativeParent(parent.GetNativeView());
}

Graphics::IBitmap* CWidget::GetBackBuffer()
{
  const C2DSize size = GetSize();
  if (m_backBuffer && m_backBuffer->GetSize() != size)
    m_backBuffer.reset();
  // A negative side is taken as 0: no buffer.
  if (size.width <= 0 || size.height <= 0)
    return m_backBuffer.get();
  if (!m_backBuffer)
    m_backBuffer = std::make_unique<Graphics::CDIBBitmap>(size, 24);
  return m_backBuffer.get();
}

NativeClassHandle CWidget::BuildNativeClass(NativeClassHandle superclass, const char* name)
{
  const NativeClassHandle built = CWidgetBase::BuildNativeClass(superclass, name);
  const Class viewClass = reinterpret_cast<Class>(built);
  if (viewClass == Nil)
    return built;
  const std::string drawTypes = std::string("v@:") + @encode(NSRect);
  OSXRuntime::AddMethod(viewClass, "drawRect:", OSXRuntime::ToImplementation(&CWidgetMethods::DrawRect),
                        drawTypes.c_str());
  OSXRuntime::AddMethod(viewClass, "isOpaque", OSXRuntime::ToImplementation(&CWidgetMethods::IsOpaque), "c@:");
  OSXRuntime::AddMethod(viewClass, "viewDidMoveToWindow",
                        OSXRuntime::ToImplementation(&CWidgetMethods::ViewDidMoveToWindow), "v@:");
  OSXRuntime::AddMethod(viewClass, "acceptsFirstMouse:",
                        OSXRuntime::ToImplementation(&CWidgetMethods::AcceptsFirstMouse), "c@:@");
  OSXRuntime::AddPointerVariable(viewClass, kWidgetBaseVariable, "^{CWidgetBase=}");
  OSXRuntime::AddPointerVariable(viewClass, kWidgetVariable, "^{CWidget=}");
  return built;
}

namespace {

// Hands a key to the keyboard target; false when it takes no key events.
bool SendKey(IKeyboardTarget& keyboard, const IKeyEvent& key, bool down)
{
  if (!keyboard.AcceptsKeyEvent(key))
    return false;
  if (down)
    keyboard.OnKeyDown(key);
  else
    keyboard.OnKeyUp(key);
  return true;
}

} // namespace

void CWidget::OnNativeEvent(INativeEvent& event)
{
  auto* native = dynamic_cast<Private::COSXNativeNSEvent*>(&event);
  NSEvent* nsEvent = native != nullptr ? native->GetEvent() : nil;
  if (nsEvent == nil)
  {
    if (HasNativeView())
      CallNativeDefault(event);
    return;
  }
  const auto type = static_cast<NSUInteger>([nsEvent type]);
  switch (type)
  {
    case kLeftMouseDown:
      // The left press's own event shows the button held; the right's shows
      // the buttons as they were before it.
      m_leftButtonDown = true;
      TranslatePress(*native, m_leftButtonDown, m_leftSecondPress, &IMouseTarget::OnLeftButtonDown);
      break;
    case kLeftMouseUp:
      TranslateRelease(*native, m_leftButtonDown, m_leftSecondPress, &IMouseTarget::OnLeftButtonUp,
                       &IMouseTarget::OnLeftClick, &IMouseTarget::OnLeftDoubleClick);
      break;
    case kRightMouseDown:
      TranslatePress(*native, m_rightButtonDown, m_rightSecondPress, &IMouseTarget::OnRightButtonDown);
      break;
    case kRightMouseUp:
      TranslateRelease(*native, m_rightButtonDown, m_rightSecondPress, &IMouseTarget::OnRightButtonUp,
                       &IMouseTarget::OnRightClick, &IMouseTarget::OnRightDoubleClick);
      break;
    case kLeftMouseDragged:
    case kRightMouseDragged:
    case kOtherMouseDragged:
      GetMouseTarget().OnMouseDrag(MouseEvent(*native));
      break;
    case kKeyDown:
    case kKeyUp:
      if (!SendKey(GetKeyboardTarget(), Private::COSXKeyEvent(native), type == kKeyDown))
        CallNativeDefault(event);
      break;
    case kFlagsChanged:
      TranslateFlagsChanged(*native);
      break;
    case kScrollWheel:
      GetMouseTarget().OnMouseWheel(Private::COSXMouseWheelEvent(native));
      break;
    default:
      if (HasNativeView())
        CallNativeDefault(event);
      break;
  }
}

Private::COSXMouseEvent CWidget::MouseEvent(Private::COSXNativeNSEvent& native,
                                            std::optional<Core::C2DPoint> position) const
{
  return Private::COSXMouseEvent(&native, m_leftButtonDown, m_otherButtonDown, m_rightButtonDown, position);
}

void CWidget::TranslatePress(Private::COSXNativeNSEvent& native, bool& buttonDown,
                             std::optional<Core::C2DPoint>& secondPress, MouseCall down)
{
  const auto clicks = static_cast<long>([native.GetEvent() clickCount]);
  const Private::COSXMouseEvent mouseEvent = MouseEvent(native);
  buttonDown = true;
  // Kept before the target runs, which may delete the widget.
  secondPress = clicks == 2 ? std::optional(mouseEvent.GetPosition()) : std::nullopt;
  // A second click's press is not sent: its release makes the double click.
  if (clicks <= 1)
    (GetMouseTarget().*down)(mouseEvent);
}

void CWidget::TranslateRelease(Private::COSXNativeNSEvent& native, bool& buttonDown,
                               std::optional<Core::C2DPoint>& secondPress, MouseCall up, MouseCall click,
                               MouseCall doubleClick)
{
  const auto clicks = static_cast<long>([native.GetEvent() clickCount]);
  // Only a press in this view makes a click of the release.
  const bool pressedHere = buttonDown;
  buttonDown = false;
  const std::optional<Core::C2DPoint> doubleClickAt = std::exchange(secondPress, std::nullopt);
  const Private::COSXMouseEvent mouseEvent = MouseEvent(native);
  IMouseTarget& mouse = GetMouseTarget();
  NSView* view = ViewOf(GetNativeView());
  const IWidgetBase* self = this;
  (mouse.*up)(mouseEvent);
  if (!StillHolds(view, self))
    return;
  if (pressedHere && clicks <= 1)
    (mouse.*click)(mouseEvent);
  else if (pressedHere && clicks == 2)
    (mouse.*doubleClick)(MouseEvent(native, doubleClickAt));
}

void CWidget::TranslateFlagsChanged(Private::COSXNativeNSEvent& native)
{
  const auto flags = static_cast<std::uint32_t>([native.GetEvent() modifierFlags]);
  IKeyboardTarget& keyboard = GetKeyboardTarget();
  NSView* view = ViewOf(GetNativeView());
  const IWidgetBase* self = this;
  // Option first, then shift; command and control make no key events.
  for (const auto& [bit, keyCode] : {std::pair{kOptionFlag, kOptionKeyCode}, std::pair{kShiftFlag, kShiftKeyCode}})
  {
    // Option is held by either of two flags: a change between them is none.
    const bool down = (flags & bit) != 0;
    if (down == ((m_lastModifierFlags & bit) != 0))
      continue;
    Private::COSXModifierKeyEvent keyEvent(&native, keyCode);
    if (!keyboard.AcceptsKeyEvent(keyEvent))
      continue;
    if (down)
      keyboard.OnKeyDown(keyEvent);
    else
      keyboard.OnKeyUp(keyEvent);
    if (!StillHolds(view, self))
      return;
  }
  m_lastModifierFlags = flags;
  CallNativeDefault(native);
}

void CWidget::OnTrackingEvent(INativeEvent& event)
{
  auto* native = dynamic_cast<Private::COSXNativeNSEvent*>(&event);
  NSEvent* nsEvent = native != nullptr ? native->GetEvent() : nil;
  if (nsEvent == nil)
    return;
  IMouseTarget& mouse = GetMouseTarget();
  const auto type = static_cast<NSUInteger>([nsEvent type]);
  if (type == kMouseMoved)
  {
    const Private::COSXMouseEvent mouseEvent = MouseEvent(*native);
    if (HitTestPoint(mouseEvent.GetPosition()))
    {
      if (!IsMouseOver())
      {
        SetMouseOverFlag(true);
        mouse.OnMouseEnter(mouseEvent);
        NotifyMouseOverChanged();
      }
      mouse.OnMouseMove(mouseEvent);
    }
    else if (IsMouseOver())
    {
      SetMouseOverFlag(false);
      mouse.OnMouseLeave(mouseEvent);
      NotifyMouseOverChanged();
    }
  }
  else if (type == kMouseExited && IsMouseOver())
  {
    SetMouseOverFlag(false);
    // The targets take mouse events: the exit is one over the same message.
    mouse.OnMouseLeave(MouseEvent(*native));
    NotifyMouseOverChanged();
  }
}

void CWidget::OnNativeDestroy(INativeEvent& event)
{
  GetWidgetEventsTarget().OnDestroy(Private::CEvent(event));
  CWidgetBase::OnNativeDestroy(event);
}

void CWidget::OnFrameChanged()
{
  IWidgetEventsTarget& target = GetWidgetEventsTarget();
  target.OnSizeChanged(Private::COSXSizeEvent(GetSize()));
  NSView* view = ViewOf(GetNativeView());
  const NSPoint origin = view != nil ? [view frame].origin : NSZeroPoint;
  target.OnPositionChanged(
    Private::COSXPositionEvent(C2DPoint(OSXGUIUtils::Truncate(origin.x), OSXGUIUtils::Truncate(origin.y))));
}

void CWidget::OnHitTest(Private::COSXNativeHitTestEvent& event)
{
  CallNativeDefault(event);
  NSView* view = ViewOf(GetNativeView());
  if (view == nil || event.GetAnswer() != view)
    return;
  // hitTest: gives the point in the superview's coordinates.
  const NSPoint point = *static_cast<NSPoint*>(event.GetArguments());
  NSView* superview = [view superview];
  const NSPoint inView = superview != nil ? [superview convertPoint:point toView:view] : point;
  if (!HitTestPoint(OSXGUIUtils::ViewToToolkit(view, inView)))
    event.SetAnswer(nil);
}

bool CWidget::HasNativeTargets()
{
  return &GetMouseTarget() == &m_nativeMouseTarget && &GetKeyboardTarget() == &m_nativeKeyboardTarget;
}

void CWidget::OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
  if (HasNativeTargets())
    CallNativeDefault(event);
  else
    event.SetAnswer(YES);
}

void CWidget::OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
  GetKeyboardTarget().OnFocusGained(event);
  if (!HasNativeTargets())
    event.SetAnswer(YES);
}

void CWidget::OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
  GetKeyboardTarget().OnFocusLost(event);
  if (!HasNativeTargets())
    event.SetAnswer(YES);
}

void CWidget::OnSetEnabled(Private::COSXNativeBoolEvent& event)
{
  GetWidgetEventsTarget().OnEnableChanged(Private::COSXEnableEvent(&event));
}

namespace {

// Paints the graphics into the back buffer and shows the buffer's pixels
// within the rectangles being drawn.
void DrawThroughBackBuffer(Graphics::I2DGraphics& graphics, Graphics::IBitmap& buffer, bool transparent, NSView* view,
                           Platform::Cocoa::CViewDrawContext& drawing, Graphics::IDrawSurface& surface,
                           const Graphics::ISimple2DRegion& region)
{
  if (transparent)
    buffer.Clear();
  {
    const std::unique_ptr<Graphics::IDrawSurface> bufferSurface(buffer.CreateDrawSurface(false));
    if (bufferSurface)
      graphics.Draw(*bufferSurface, &region);
  }
  const Gfx::ContextRef bufferContext = buffer.GetNativeContext();
  const bool words = bufferContext != nullptr && Gfx::BitmapContextGetBitsPerPixel(bufferContext) == 32 &&
                     Gfx::BitmapContextGetBitmapInfo(bufferContext) == kNativeWords;
  // Shown as it stands where its pixels are the view's own: the buffer
  // drawn over the cleared image would copy them.
  const NSRect bounds = [view bounds];
  const NSSize frame = [view frame].size;
  const bool sameSpace = NSEqualPoints(bounds.origin, NSZeroPoint) && NSEqualSizes(bounds.size, frame);
  if (words && sameSpace && WholePixels(drawing.GetRects()) &&
      drawing.CopyPixels(static_cast<const std::uint32_t*>(Gfx::BitmapContextGetData(bufferContext)),
                         Gfx::BitmapContextGetBytesPerRow(bufferContext), buffer.GetSize().width,
                         buffer.GetSize().height))
    return;
  drawing.Clear();
  for (const NSRect& rect : drawing.GetRects())
  {
    const C2DRectangle part = OSXGUIUtils::ViewRectToToolkit(view, rect);
    const C2DPoint position(part.x, part.y);
    surface.DrawBitmapWithAlpha(buffer, position, position, C2DSize(part.width, part.height), 255);
  }
}

} // namespace

void CWidget::Draw(Private::COSXNativeDrawEvent& event)
{
  Graphics::I2DGraphics* graphics = GetGraphics();
  if (graphics == nullptr)
  {
    CallNativeDefault(event);
    return;
  }
  NSView* view = ViewOf(GetNativeView());
  if (view == nil)
    return;
  // Through the back buffer, its pixels are usually copied over the
  // drawing's image whole: clearing that first would be wasted.
  using Start = Platform::Cocoa::CViewDrawContext::Start;
  Platform::Cocoa::CViewDrawContext drawing(view, *static_cast<NSRect*>(event.GetArguments()),
                                            m_offscreenType == 2 ? Start::Uncleared : Start::Cleared);
  const Gfx::ContextRef port = drawing.GetContext();
  if (port == nullptr)
    return;
  Gfx::ContextSaveGState(port);
  if (![view isFlipped])
  {
    // Top-left coordinates, glyphs upright.
    Gfx::ContextSetTextMatrix(port, Gfx::AffineTransformMake(1, 0, 0, -1, 0, 0));
    Gfx::ContextTranslateCTM(port, 0, [view bounds].size.height);
    Gfx::ContextScaleCTM(port, 1, -1);
  }
  {
    // The surface (a window context's plain one) and the region live on
    // the stack or are kept: a redraw allocates nothing of its own. The
    // surface takes the context without a reference of its own: Detach
    // gives it back before the surface goes.
    Graphics::CDrawSurface surface(port);
    CDrawnRegion region(view, drawing.GetRects());
    if (m_offscreenType != 2)
      graphics->Draw(surface, &region.Get());
    else if (Graphics::IBitmap* buffer = GetBackBuffer())
      DrawThroughBackBuffer(*graphics, *buffer, IsTransparent(), view, drawing, surface, region.Get());
    surface.Detach();
  }
  Gfx::ContextRestoreGState(port);
}


} // namespace Tessel::GUI
