#include "gui/cocoa/OSXGUIUtils.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/CWidgetAdapterMap.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/ApplicationLoad.h"
#include "platform/cocoa/WindowLevels.h"

namespace Tessel::GUI::OSXGUIUtils {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

const char kWidgetVariable[] = "m_GUIWidgetBaseMember";
const char kWindowVariable[] = "m_GUIWindowBaseMember";

double FlipHeight(double height)
{
  return std::max(height - 1.0, 0.0);
}

int FlipExtent(int extent)
{
  // Compared before the step down: INT_MIN - 1 would overflow.
  return extent > 0 ? extent - 1 : 0;
}

bool FlipsView(NSView* view)
{
  return view != nil && ![view isFlipped];
}

bool IsContentView(NSView* view)
{
  NSWindow* window = [view window];
  return window != nil && [window contentView] == view;
}

} // namespace

// nil is answered without naming the class: a class's first message
// initialises Foundation, which a widget that never shows does not need.
NSView* AsView(id object)
{
  return object == nil ? nil : OSXRuntime::CheckedCast(object, [NSView class]);
}

NSWindow* AsWindow(id object)
{
  return object == nil ? nil : OSXRuntime::CheckedCast(object, [NSWindow class]);
}

NSEvent* AsEvent(id object)
{
  return object == nil ? nil : OSXRuntime::CheckedCast(object, [NSEvent class]);
}

NSCursor* AsCursor(id object)
{
  return object == nil ? nil : OSXRuntime::CheckedCast(object, [NSCursor class]);
}

NSFont* AsFont(id object)
{
  return object == nil ? nil : OSXRuntime::CheckedCast(object, [NSFont class]);
}

IWidgetBase* WidgetFromView(id view)
{
  NSView* v = AsView(view);
  if (auto* widget = static_cast<IWidgetBase*>(OSXRuntime::GetPointerVariable(v, kWidgetVariable)))
    return widget;
  // An adopted view has no variable of its own: its adapter is in the map.
  return CWidgetAdapterMap::GetInstance().Find(v);
}

void SetViewWidget(id view, IWidgetBase* widget)
{
  OSXRuntime::SetPointerVariable(AsView(view), kWidgetVariable, widget);
}

IWindow* WindowFromNative(id window)
{
  return static_cast<IWindow*>(OSXRuntime::GetPointerVariable(AsWindow(window), kWindowVariable));
}

void SetNativeWindow(id window, IWindow* owner)
{
  OSXRuntime::SetPointerVariable(AsWindow(window), kWindowVariable, owner);
}

int Truncate(double value)
{
  if (std::isnan(value))
    return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int RoundSize(double value)
{
  return Truncate(value + 0.5);
}

C2DPoint ToToolkitPoint(NSPoint point, double height, bool flip)
{
  return C2DPoint(Truncate(point.x), Truncate(flip ? FlipHeight(height) - point.y : point.y));
}

NSPoint ToCocoaPoint(const C2DPoint& point, double height, bool flip)
{
  return NSMakePoint(point.x, flip ? Truncate(FlipHeight(height) - point.y) : point.y);
}

C2DRectangle ToToolkitRect(NSRect rect, double height, bool flip)
{
  const double y = flip ? FlipHeight(height) - rect.origin.y - FlipHeight(rect.size.height) : rect.origin.y;
  return C2DRectangle(Truncate(rect.origin.x), Truncate(y), RoundSize(rect.size.width),
                      RoundSize(rect.size.height));
}

NSRect ToCocoaRect(const C2DRectangle& rect, double height, bool flip)
{
  const double y =
    flip ? static_cast<double>(Truncate(FlipHeight(height) - rect.y)) - FlipExtent(rect.height) : rect.y;
  return NSMakeRect(rect.x, y, rect.width, rect.height);
}

C2DPoint ViewToToolkit(id view, NSPoint point)
{
  NSView* v = AsView(view);
  return ToToolkitPoint(point, v != nil ? [v frame].size.height : 0, FlipsView(v));
}

NSPoint ViewToCocoa(id view, const C2DPoint& point)
{
  NSView* v = AsView(view);
  return ToCocoaPoint(point, v != nil ? [v frame].size.height : 0, FlipsView(v));
}

C2DRectangle ViewRectToToolkit(id view, NSRect rect)
{
  NSView* v = AsView(view);
  return ToToolkitRect(rect, v != nil ? [v frame].size.height : 0, FlipsView(v));
}

NSRect ViewRectToCocoa(id view, const C2DRectangle& rect)
{
  NSView* v = AsView(view);
  return ToCocoaRect(rect, v != nil ? [v frame].size.height : 0, FlipsView(v));
}

C2DPoint WindowToToolkit(id window, NSPoint point)
{
  NSWindow* w = AsWindow(window);
  return ToToolkitPoint(point, w != nil ? [w frame].size.height : 0, w != nil);
}

NSPoint WindowToCocoa(id window, const C2DPoint& point)
{
  NSWindow* w = AsWindow(window);
  return ToCocoaPoint(point, w != nil ? [w frame].size.height : 0, w != nil);
}

C2DPoint ScreenToToolkit(NSPoint point)
{
  NSRect frame = NSZeroRect;
  const bool screen = GetMainScreen(&frame) != nil;
  return ToToolkitPoint(point, frame.size.height, screen);
}

NSPoint ScreenToCocoa(const C2DPoint& point)
{
  NSRect frame = NSZeroRect;
  const bool screen = GetMainScreen(&frame) != nil;
  return ToCocoaPoint(point, frame.size.height, screen);
}

NSRect ScreenRectToCocoa(const C2DRectangle& rect)
{
  NSRect frame = NSZeroRect;
  const bool screen = GetMainScreen(&frame) != nil;
  return ToCocoaRect(rect, frame.size.height, screen);
}

// Views.

NSWindow* GetViewWindow(id view)
{
  return [AsView(view) window];
}

NSView* GetParentView(id view)
{
  NSView* v = AsView(view);
  return v == nil || IsContentView(v) ? nil : [v superview];
}

bool IsViewOpaque(id view)
{
  return [AsView(view) isOpaque];
}

bool IsViewShown(id view)
{
  NSView* v = AsView(view);
  return v != nil && ![v isHiddenOrHasHiddenAncestor];
}

bool HasViewFocus(id view)
{
  NSView* v = AsView(view);
  NSWindow* window = [v window];
  return window != nil && [window firstResponder] == v && [window isKeyWindow];
}

void SetViewFocus(id view)
{
  NSView* v = AsView(view);
  NSWindow* window = [v window];
  if (window == nil)
    return;
  [window makeFirstResponder:v];
  [window makeKeyWindow];
}

void PlaceViewAbove(id view, id other)
{
  NSView* v = AsView(view);
  NSView* superview = [v superview];
  if (superview == nil)
    return;
  NSView* relative = AsView(other);
  // A sibling only: Cocoa would throw for any other view.
  if (relative != nil && [relative superview] != superview)
    return;
  [v retain];
  [v removeFromSuperview];
  [superview addSubview:v positioned:NSWindowAbove relativeTo:relative];
  [v release];
}

void BringViewToFront(id view)
{
  PlaceViewAbove(view, nil);
}

void RemoveView(id view)
{
  CAutoreleasePool pool;
  [AsView(view) removeFromSuperview];
}

void SetViewEnabled(id view, bool enabled)
{
  NSView* v = AsView(view);
  if (v != nil && [v respondsToSelector:@selector(setEnabled:)])
    [static_cast<NSControl*>(v) setEnabled:enabled ? YES : NO];
}

void SetViewVisible(id view, bool visible)
{
  [AsView(view) setHidden:visible ? NO : YES];
}

void InvalidateView(id view)
{
  [AsView(view) setNeedsDisplay:YES];
}

void InvalidateViewRect(id view, const C2DRectangle& rect)
{
  NSView* v = AsView(view);
  [v setNeedsDisplayInRect:ViewRectToCocoa(v, rect)];
}

bool ViewHitTest(id view, const C2DPoint& point)
{
  NSView* v = AsView(view);
  return v != nil && [v hitTest:ViewToCocoa(v, point)] != nil;
}

C2DPoint GetViewPosition(id view)
{
  NSView* v = AsView(view);
  if (v == nil || IsContentView(v))
    return C2DPoint();
  const NSRect frame = [v frame];
  NSView* superview = [v superview];
  const C2DRectangle rect = ViewRectToToolkit(superview, frame);
  return C2DPoint(rect.x, rect.y);
}

void SetViewPosition(id view, const C2DPoint& position)
{
  NSView* v = AsView(view);
  if (v == nil || IsContentView(v))
    return;
  const C2DRectangle rect(position, GetViewSize(v));
  [v setFrame:ViewRectToCocoa([v superview], rect)];
  [v setNeedsDisplay:YES];
}

void MoveViewBy(id view, const C2DPoint& delta)
{
  NSView* v = AsView(view);
  if (v == nil || (delta.x == 0 && delta.y == 0))
    return;
  const NSPoint origin = [v frame].origin;
  [v setFrameOrigin:NSMakePoint(origin.x + delta.x, origin.y - delta.y)];
  [v setNeedsDisplay:YES];
}

C2DSize GetViewSize(id view)
{
  NSView* v = AsView(view);
  if (v == nil)
    return C2DSize();
  const NSSize size = [v frame].size;
  return C2DSize(RoundSize(size.width), RoundSize(size.height));
}

C2DRectangle GetViewClientRectangle(id view)
{
  return C2DRectangle(C2DPoint(), GetViewSize(view));
}

void ResizeView(id view, const C2DSize& size)
{
  NSView* v = AsView(view);
  if (v == nil)
    return;
  const NSRect frame = [v frame];
  const int oldExtent = FlipExtent(Truncate(frame.size.height));
  const int newExtent = FlipExtent(size.height);
  if (IsContentView(v))
  {
    NSWindow* window = [v window];
    const C2DSize windowSize = GetWindowSize(window);
    SetWindowSize(window, C2DSize(Truncate(size.width + windowSize.width - frame.size.width),
                                  Truncate(size.height + windowSize.height - frame.size.height)));
  }
  else
  {
    const NSRect target = ViewRectToCocoa([v superview], C2DRectangle(GetViewPosition(v), size));
    SEL keepsCorner = @selector(qrvExtShouldNotMoveWhileResize);
    if ([v respondsToSelector:keepsCorner] &&
        OSXRuntime::FromImplementation<BOOL (*)(id, SEL)>([v methodForSelector:keepsCorner])(v, keepsCorner) == NO)
      [v setFrame:target];
    else
      [v setFrameSize:target.size];
  }
  NSArray* subviews = [v subviews];
  if ([v isFlipped] || WidgetFromView(v) != nullptr || [subviews count] == 0)
  {
    [v setNeedsDisplay:YES];
    return;
  }
  const int shift = newExtent - oldExtent;
  for (NSUInteger i = 0; i < [subviews count]; ++i)
  {
    NSView* subview = [subviews objectAtIndex:i];
    const NSPoint origin = [subview frame].origin;
    [subview setFrameOrigin:NSMakePoint(origin.x, origin.y + shift)];
    [subview setNeedsDisplay:YES];
  }
  [v setNeedsDisplay:YES];
}

void SetViewParent(id view, id parent)
{
  NSView* v = AsView(view);
  NSView* p = AsView(parent);
  if (v == nil || p == nil || [v superview] == p || v == p || [p isDescendantOf:v])
    return;
  const C2DPoint position = GetViewPosition(v);
  [v retain];
  [v removeFromSuperview];
  [p addSubview:v];
  [v release];
  SetViewPosition(v, position);
  [v setNeedsDisplay:YES];
  [p setNeedsDisplay:YES];
}

void ViewToScreen(id view, C2DPoint& point)
{
  NSView* v = AsView(view);
  NSWindow* window = [v window];
  if (window == nil)
    return;
  const NSPoint base = [v convertPoint:ViewToCocoa(v, point) toView:nil];
  point = WindowToToolkit(window, base);
  WindowToScreen(window, point);
}

void ScreenToView(id view, C2DPoint& point)
{
  NSView* v = AsView(view);
  NSWindow* window = [v window];
  if (window == nil)
    return;
  ScreenToWindow(window, point);
  const NSPoint local = [v convertPoint:WindowToCocoa(window, point) fromView:nil];
  point = ViewToToolkit(v, local);
}

C2DPoint GetViewScreenPosition(id view)
{
  C2DPoint point;
  ViewToScreen(view, point);
  return point;
}

// Windows.

bool IsKeyWindow(id window)
{
  return [AsWindow(window) isKeyWindow];
}

NSWindow* GetParentWindow(id window)
{
  return [AsWindow(window) parentWindow];
}

bool IsWindowVisible(id window)
{
  return [AsWindow(window) isVisible];
}

void MakeKeyWindow(id window)
{
  [AsWindow(window) makeKeyWindow];
}

void MakeKeyAndOrderFront(id window)
{
  [AsWindow(window) makeKeyAndOrderFront:nil];
}

void ShowWindow(id window, bool show)
{
  NSWindow* w = AsWindow(window);
  if (show)
    [w orderFront:nil];
  else
    [w orderOut:nil];
}

void CloseWindow(id window)
{
  CAutoreleasePool pool;
  NSWindow* w = AsWindow(window);
  NSWindow* parent = [w parentWindow];
  if (parent != nil)
    [parent removeChildWindow:w];
  [w close];
}

void SetWindowTitle(id window, const char* title)
{
  CAutoreleasePool pool;
  NSWindow* w = AsWindow(window);
  if (w == nil)
    return;
  NSString* text = ToNSString(title);
  [w setTitle:text];
  [text release];
}

void GetWindowTitle(id window, Core::CCharString& title)
{
  NSWindow* w = AsWindow(window);
  if (w != nil)
    title = [[w title] UTF8String];
}

void SetWindowAlpha(id window, float alpha)
{
  [AsWindow(window) setAlphaValue:alpha];
}

bool IsWindowOpaque(id window)
{
  NSWindow* w = AsWindow(window);
  return w != nil && [w alphaValue] == 1.0;
}

C2DSize GetWindowSize(id window)
{
  NSWindow* w = AsWindow(window);
  if (w == nil)
    return C2DSize();
  const NSSize size = [w frame].size;
  return C2DSize(RoundSize(size.width), RoundSize(size.height));
}

void SetWindowSize(id window, const C2DSize& size)
{
  NSWindow* w = AsWindow(window);
  if (w == nil)
    return;
  NSRect frame = [w frame];
  frame.origin.y += FlipHeight(frame.size.height) - FlipExtent(size.height);
  frame.size = NSMakeSize(size.width, size.height);
  [w setFrame:frame display:YES];
}

void MoveWindowBy(id window, const C2DPoint& delta)
{
  NSWindow* w = AsWindow(window);
  if (w == nil)
    return;
  const NSPoint origin = [w frame].origin;
  [w setFrameOrigin:NSMakePoint(origin.x + delta.x, origin.y - delta.y)];
}

void SetWindowPosition(id window, const C2DPoint& position)
{
  NSWindow* w = AsWindow(window);
  if (w == nil)
    return;
  [w setFrame:ScreenRectToCocoa(C2DRectangle(position, GetWindowSize(w))) display:YES];
}

C2DPoint GetWindowPosition(id window)
{
  C2DPoint point;
  WindowToScreen(window, point);
  return point;
}

void WindowToScreen(id window, C2DPoint& point)
{
  NSWindow* w = AsWindow(window);
  if (w == nil)
    return;
  point = ScreenToToolkit([w convertBaseToScreen:WindowToCocoa(w, point)]);
}

void ScreenToWindow(id window, C2DPoint& point)
{
  NSWindow* w = AsWindow(window);
  if (w == nil)
    return;
  point = WindowToToolkit(w, [w convertScreenToBase:ScreenToCocoa(point)]);
}

C2DRectangle GetWindowContentRect(id window)
{
  NSWindow* w = AsWindow(window);
  if (w == nil)
    return C2DRectangle();
  const NSRect content = [w contentRectForFrameRect:[w frame]];
  return C2DRectangle(Truncate(content.origin.x), Truncate(content.origin.y), RoundSize(content.size.width),
                      RoundSize(content.size.height));
}

C2DSize GetWindowClientSize(id window)
{
  const C2DRectangle rect = GetWindowContentRect(window);
  return C2DSize(rect.width, rect.height);
}

void SetWindowTopmost(id window)
{
  NSWindow* w = AsWindow(window);
  if (w == nil)
    return;
  [w setLevel:Platform::Cocoa::CGWindowLevelForKey(13)];
  [w makeKeyAndOrderFront:nil];
}

// Screens, mouse, cursors, colours, text, keys and alerts.

NSScreen* GetMainScreen(NSRect* frame)
{
  NSArray* screens = [NSScreen screens];
  NSScreen* screen = [screens count] > 0 ? [screens objectAtIndex:0] : nil;
  if (frame != nullptr)
    *frame = screen != nil ? [screen frame] : NSZeroRect;
  return screen;
}

C2DPoint GetMouseScreenPosition()
{
  CAutoreleasePool pool;
  return ScreenToToolkit([NSEvent mouseLocation]);
}

NSCursor* GetSystemCursor(int kind)
{
  switch (kind)
  {
    case 1: return [NSCursor pointingHandCursor];
    case 2: return [NSCursor crosshairCursor];
    case 4: return [NSCursor resizeUpCursor];
    case 5:
    case 6: return [NSCursor resizeLeftRightCursor];
    case 7: return [NSCursor resizeUpDownCursor];
    case 10:
      return [NSCursor respondsToSelector:@selector(operationNotAllowedCursor)]
               ? [NSCursor operationNotAllowedCursor]
               : [NSCursor arrowCursor];
    case 12: return [NSCursor IBeamCursor];
    case 13: return [NSCursor openHandCursor];
    default: return [NSCursor arrowCursor];
  }
}

NSCursor* GetCurrentCursor()
{
  return [NSCursor currentCursor];
}

void SetCurrentCursor(id cursor)
{
  NSCursor* c = AsCursor(cursor);
  if (c != nil && c != [NSCursor currentCursor])
    [c set];
}

Core::CRGBColor GetSystemColor(int kind)
{
  CAutoreleasePool pool;
  if (kind == 0)
    return ToCColor([NSColor textColor]);
  if (kind == 1 || kind == 2)
    return ToCColor([NSColor textBackgroundColor]);
  return Core::CRGBColor();
}

Core::CRGBColor ToCColor(NSColor* color)
{
  NSColor* rgb = [color colorUsingColorSpaceName:NSCalibratedRGBColorSpace];
  if (rgb == nil)
    rgb = [color colorUsingColorSpaceName:NSDeviceRGBColorSpace];
  if (rgb == nil)
    return Core::CRGBColor();
  auto component = [](double value) { return static_cast<std::uint8_t>(std::clamp(Truncate(value * 255), 0, 255)); };
  return Core::CRGBColor(component([rgb redComponent]), component([rgb greenComponent]),
                         component([rgb blueComponent]));
}

NSColor* ToNSColor(const Core::CRGBColor& color)
{
  const double scale = 1.0 / 255;
  return [[NSColor colorWithCalibratedRed:color.red * scale
                                    green:color.green * scale
                                     blue:color.blue * scale
                                    alpha:1.0] retain];
}

NSString* ToNSString(const char* text)
{
  if (text == nullptr)
    return [[NSString alloc] initWithString:@""];
  NSString* string = [[NSString alloc] initWithUTF8String:text];
  if (string != nil)
    return string;
  std::fprintf(stderr, "cocoa: text is not UTF-8, taken as empty\n");
  return [[NSString alloc] initWithString:@""];
}

int GetKeyCode(NSEvent* event)
{
  NSEvent* e = AsEvent(event);
  if (e == nil)
    return 15;
  const NSEventType type = [e type];
  if (type == NSKeyDown || type == NSKeyUp)
  {
    NSString* characters = [e charactersIgnoringModifiers];
    if ([characters length] != 1)
      return 15;
    const unichar c = [characters characterAtIndex:0];
    switch (c)
    {
      case 0x000D: return 1;
      case 0x0020: return 2;
      case 0x001B: return 4;
      case 0xF700: return 7;
      case 0xF701: return 8;
      case 0xF702: return 9;
      case 0xF703: return 10;
      case 0xF72C: return 11;
      case 0xF72D: return 12;
      case 0xF735: return 6;
      default: break;
    }
    if ((c >= 0xF736 && c <= 0xF73B) || (c >= 0xF73F && c <= 0xF747))
      return 15;
    return 0;
  }
  if (type == NSFlagsChanged)
  {
    const NSUInteger flags = [e modifierFlags];
    if (flags & kOptionModifierFlags)
      return 6;
    if (flags & NSShiftKeyMask)
      return 5;
  }
  return 15;
}

bool IsModifierDown(NSEvent* event, int modifier)
{
  NSEvent* e = AsEvent(event);
  if (e == nil)
    return false;
  static const NSUInteger masks[] = {kOptionModifierFlags, NSShiftKeyMask, NSControlKeyMask};
  if (modifier < 0 || modifier >= 3)
    return false;
  return ([e modifierFlags] & masks[modifier]) != 0;
}

char GetCharacter(NSEvent* event)
{
  NSEvent* e = AsEvent(event);
  const NSEventType type = [e type];
  if (e == nil || (type != NSKeyDown && type != NSKeyUp))
    return -1;
  NSString* characters = [e characters];
  if ([characters length] != 1)
    return -1;
  // A character past one byte has no char: its low byte would name another
  // key (End, U+F72B, would be "+").
  constexpr unichar kLastOneByteCharacter = 0xFF;
  const unichar c = [characters characterAtIndex:0];
  if (c > kLastOneByteCharacter)
    return -1;
  return static_cast<char>(static_cast<unsigned char>(c));
}

void WakeEventLoop()
{
  Platform::Cocoa::WakeEventLoop();
}

void ShowAlert(id, const char* text, const char* title, int style)
{
  CAutoreleasePool pool;
  NSAlert* alert = [[NSAlert alloc] init];
  NSString* informative = ToNSString(text);
  NSString* message = ToNSString(title);
  [alert setInformativeText:informative];
  [alert setMessageText:message];
  [alert setAlertStyle:static_cast<NSAlertStyle>(style)];
  [alert runModal];
  [message release];
  [informative release];
  [alert release];
}

// Run-time helper classes.

namespace {

const char kCommandVariable[] = "m_callbackMember";

void OnAction(id self, SEL, id)
{
  auto* command = static_cast<Core::ICommand*>(OSXRuntime::GetPointerVariable(self, kCommandVariable));
  if (command != nullptr)
    command->Execute();
}

void CompleteActionTarget(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "onAction:", OSXRuntime::ToImplementation(&OnAction), "v@:@");
  OSXRuntime::AddPointerVariable(nativeClass, kCommandVariable, "^{ICommand=^^?}");
}

const char kMenuVariable[] = "m_hMenuMember";

void OnMenuItemSelected(id self, SEL, id sender)
{
  auto* menu = static_cast<NSMenu*>(OSXRuntime::GetPointerVariable(self, kMenuVariable));
  auto* command = static_cast<Core::TIArgCommand<int>*>(OSXRuntime::GetPointerVariable(self, kCommandVariable));
  if (menu == nil || command == nullptr)
    return;
  command->Execute(static_cast<int>([menu indexOfItem:sender]));
}

void CompleteMenuItemTarget(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "menuItemSelected:", OSXRuntime::ToImplementation(&OnMenuItemSelected),
                        "v@:@");
  OSXRuntime::AddPointerVariable(nativeClass, kCommandVariable, "^{TIArgCommand<int>=^^?}");
  OSXRuntime::AddPointerVariable(nativeClass, kMenuVariable, "@");
}

BOOL AnswerYes(id, SEL)
{
  return YES;
}

void CompleteFlipped(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "isFlipped", OSXRuntime::ToImplementation(&AnswerYes), "c@:");
}

} // namespace

id CreateActionTarget(Core::ICommand* command)
{
  Class nativeClass = OSXRuntime::GetOrBuildCallbackClass("COSXActionTarget", &CompleteActionTarget);
  id target = OSXRuntime::CreateInstance(nativeClass);
  OSXRuntime::SetPointerVariable(target, kCommandVariable, command);
  return target;
}

id CreateMenuItemTarget(Core::TIArgCommand<int>* command, NSMenu* menu)
{
  Class nativeClass = OSXRuntime::GetOrBuildCallbackClass("CPopupMenu_CMenuItemTarget", &CompleteMenuItemTarget);
  id target = OSXRuntime::CreateInstance(nativeClass);
  OSXRuntime::SetPointerVariable(target, kCommandVariable, command);
  SetMenuItemTargetMenu(target, menu);
  return target;
}

void SetMenuItemTargetMenu(id target, NSMenu* menu)
{
  // Not retained: the menu's owner owns the target too and outlives neither.
  if (target != nil)
    OSXRuntime::SetPointerVariable(target, kMenuVariable, menu);
}

Class GetFlippedClass(Class viewClass)
{
  if (viewClass == Nil)
    return Nil;
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName("OSXGUIUtils_Flipped_"));
  name.Append(OSXRuntime::GetClassName(viewClass));
  return OSXRuntime::GetOrBuildClass(name, viewClass, &CompleteFlipped);
}

} // namespace Tessel::GUI::OSXGUIUtils
