#include "platform/cocoa/ToolTipPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa {

namespace {

// GNUstep's own implementations, the tip window's superclass's.
IMP g_setFrame = nullptr;
IMP g_setFrameOrigin = nullptr;
// The superclass itself: its ordering is looked up as it stands, since
// other glue replaces NSWindow's.
Class g_superclass = Nil;
NSRect g_area = NSZeroRect;

NSRect PlacedFrame(NSSize size)
{
  return ToolTipFrame(size, [NSEvent mouseLocation], g_area, [[NSScreen mainScreen] visibleFrame]);
}

// Out of a window manager's hands, as X tool tips are: shown at once where
// placed, never framed, focused or placed by the manager. Takes effect when
// the window is next mapped.
void MakeOverrideRedirect(NSWindow* window)
{
  static const auto change = XBackEnd::Function<decltype(&XChangeWindowAttributes)>("XChangeWindowAttributes");
  Display* display = XBackEnd::TheDisplay();
  const Window id = display != nullptr ? XBackEnd::XWindowOf(window) : 0;
  if (change == nullptr || id == 0)
    return;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  change(display, id, CWOverrideRedirect, &attributes);
}

// GNUstep sizes and places the tip just before it shows it; an empty frame
// puts it away. A hidden tip is left as it is: once it has an X window,
// each change of its frame is a request, and GNUstep asks the server again
// where the window went when the server tells it of the change (a round
// trip), at every leave of a control.
void SetFrameBesidePointer(id self, SEL selector, NSRect frame, BOOL display)
{
  if (frame.size.width > 0 && frame.size.height > 0)
    frame = PlacedFrame(frame.size);
  else if (![static_cast<NSWindow*>(self) isVisible])
    return;
  FromImplementation<void (*)(id, SEL, NSRect, BOOL)>(g_setFrame)(self, selector, frame, display);
}

// GNUstep moves the tip with the pointer at every move while one is pending
// or shown: only a shown one goes along (a hidden one is placed as it
// shows).
void SetFrameOriginBesidePointer(id self, SEL selector, NSPoint origin)
{
  NSWindow* window = self;
  if (![window isVisible])
    return;
  const NSSize size = [window frame].size;
  if (size.width > 0 && size.height > 0)
    origin = PlacedFrame(size).origin;
  FromImplementation<void (*)(id, SEL, NSPoint)>(g_setFrameOrigin)(self, selector, origin);
}

// A tip ordered in is made override-redirect first (its X window made then,
// as GNUstep would make it: never for a tip that does not show). GNUstep
// orders the tip out at every leave of a control, shown or not, and a
// window's order-out asks the server for the screen's windows first (a
// round trip): a hidden tip stays as it is while the application is
// active. An inactive one keeps the tip its deactivation hid, to show it
// again as it is activated; the order-out takes it off that list.
void OrderTip(id self, SEL selector, NSWindowOrderingMode place, NSInteger other)
{
  if (place != NSWindowOut)
    MakeOverrideRedirect(self);
  else if (![static_cast<NSWindow*>(self) isVisible] && [NSApp isActive])
    return;
  FromImplementation<void (*)(id, SEL, NSWindowOrderingMode, NSInteger)>(
    class_getMethodImplementation(g_superclass, selector))(self, selector, place, other);
}

} // namespace

NSRect ToolTipFrame(NSSize tip, NSPoint pointer, NSRect area, NSRect screen)
{
  tip = NSMakeSize(std::ceil(tip.width), std::ceil(tip.height));
  double x = pointer.x + kToolTipRightOfPointer;
  if (x + tip.width > NSMaxX(screen))
    x = pointer.x - kToolTipLeftOfPointer - tip.width;
  // The top on the pointer's row (y grows upwards).
  double y = pointer.y - tip.height;
  if (area.size.width > 0 && area.size.height > 0)
  {
    if (tip.height > area.size.height)
      y = NSMidY(area) - tip.height / 2;
    else
      y = std::min(std::max(y, NSMinY(area)), NSMaxY(area) - tip.height);
  }
  x = std::max<double>(NSMinX(screen), std::min<double>(x, NSMaxX(screen) - tip.width));
  y = std::max<double>(NSMinY(screen), std::min<double>(y, NSMaxY(screen) - tip.height));
  return NSMakeRect(x, y, tip.width, tip.height);
}

void SetToolTipArea(NSRect area)
{
  g_area = area;
}

void InstallToolTipPlacement()
{
  if (g_setFrame != nullptr)
    return;
  // Methods of the tip's own class are added, so that no other window
  // changes.
  Class tipWindow = objc_getClass("GSTTPanel");
  Class superclass = tipWindow != Nil ? class_getSuperclass(tipWindow) : Nil;
  const SEL setFrame = @selector(setFrame:display:);
  const SEL setFrameOrigin = @selector(setFrameOrigin:);
  const SEL orderWindow = @selector(orderWindow:relativeTo:);
  if (superclass == Nil || ![superclass instancesRespondToSelector:setFrame] ||
      ![superclass instancesRespondToSelector:setFrameOrigin] || ![superclass instancesRespondToSelector:orderWindow])
    return;
  g_setFrame = class_getMethodImplementation(superclass, setFrame);
  g_setFrameOrigin = class_getMethodImplementation(superclass, setFrameOrigin);
  g_superclass = superclass;
  class_addMethod(tipWindow, setFrame, ToImplementation(&SetFrameBesidePointer),
                  method_getTypeEncoding(class_getInstanceMethod(superclass, setFrame)));
  class_addMethod(tipWindow, setFrameOrigin, ToImplementation(&SetFrameOriginBesidePointer),
                  method_getTypeEncoding(class_getInstanceMethod(superclass, setFrameOrigin)));
  class_addMethod(tipWindow, orderWindow, ToImplementation(&OrderTip),
                  method_getTypeEncoding(class_getInstanceMethod(superclass, orderWindow)));
}

} // namespace Tessel::Platform::Cocoa
