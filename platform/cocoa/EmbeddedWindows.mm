#include "platform/cocoa/EmbeddedWindows.h"

#import <GNUstepGUI/GSDisplayServer.h>
#include <X11/Xatom.h>

#include <objc/runtime.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/WindowObservers.h"
#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa {

namespace {

using XBackEnd::Function;

struct SEmbedded
{
  NSWindow* child;
  NSWindow* parent;
  // The child's X window when it was embedded.
  Window window;
};

// This copy's embedded windows (not retained: a closing window leaves).
std::vector<SEmbedded> g_embedded;
IMP g_placeWindow = nullptr;
IMP g_orderWindowX = nullptr;
IMP g_orderWindow = nullptr;
IMP g_makeKeyWindow = nullptr;
IMP g_windowList = nullptr;
IMP g_styleOffsets = nullptr;
id g_observer = nil;

// The Xlib calls made here.
struct SXlib
{
  decltype(&XReparentWindow) reparent = Function<decltype(&XReparentWindow)>("XReparentWindow");
  decltype(&XMoveWindow) move = Function<decltype(&XMoveWindow)>("XMoveWindow");
  decltype(&XMapRaised) mapRaised = Function<decltype(&XMapRaised)>("XMapRaised");
  decltype(&XUnmapWindow) unmap = Function<decltype(&XUnmapWindow)>("XUnmapWindow");
  decltype(&XTranslateCoordinates) translate = Function<decltype(&XTranslateCoordinates)>("XTranslateCoordinates");
  decltype(&XGetWindowAttributes) attributes = Function<decltype(&XGetWindowAttributes)>("XGetWindowAttributes");
  decltype(&XSendEvent) send = Function<decltype(&XSendEvent)>("XSendEvent");
  decltype(&XFlush) flush = Function<decltype(&XFlush)>("XFlush");
  decltype(&XInternAtom) atom = Function<decltype(&XInternAtom)>("XInternAtom");
  decltype(&XGetWindowProperty) property = Function<decltype(&XGetWindowProperty)>("XGetWindowProperty");
  decltype(&XFree) free = Function<decltype(&XFree)>("XFree");

  bool Loaded() const
  {
    return reparent != nullptr && move != nullptr && mapRaised != nullptr && unmap != nullptr &&
           translate != nullptr && attributes != nullptr && send != nullptr && flush != nullptr &&
           atom != nullptr && property != nullptr && free != nullptr;
  }
};

const SXlib& X()
{
  static const SXlib calls;
  return calls;
}

std::vector<SEmbedded>::iterator Find(NSWindow* child)
{
  return std::find_if(g_embedded.begin(), g_embedded.end(),
                      [child](const SEmbedded& embedded) { return embedded.child == child; });
}

NSWindow* ParentOf(NSWindow* child)
{
  const auto found = Find(child);
  return found != g_embedded.end() ? found->parent : nil;
}

// The shown embedded child of parent that can take the keyboard focus; nil
// for none.
NSWindow* KeyChildOf(NSWindow* parent)
{
  for (const SEmbedded& embedded : g_embedded)
    if (embedded.parent == parent && [embedded.child isVisible] && [embedded.child canBecomeKeyWindow])
      return embedded.child;
  return nil;
}

// Where the X window's corner is in another's coordinates (the root's for
// the screen).
NSPoint Corner(Display* display, Window window, Window in)
{
  int x = 0, y = 0;
  Window child = 0;
  X().translate(display, window, in, 0, 0, &x, &y, &child);
  return NSMakePoint(x, y);
}

// GNUstep told where an embedded window stands on the screen, as a window
// manager tells a framed one (ICCCM: a synthetic ConfigureNotify in root
// coordinates); it follows with its window's frame.
void TellPlace(NSWindow* child)
{
  Display* display = XBackEnd::TheDisplay();
  const Window window = XBackEnd::XWindowOf(child);
  XWindowAttributes attributes{};
  if (display == nullptr || window == 0 || X().attributes(display, window, &attributes) == 0)
    return;
  const NSPoint corner = Corner(display, window, attributes.root);
  XEvent event{};
  event.xconfigure.type = ConfigureNotify;
  event.xconfigure.display = display;
  event.xconfigure.event = window;
  event.xconfigure.window = window;
  event.xconfigure.x = static_cast<int>(corner.x);
  event.xconfigure.y = static_cast<int>(corner.y);
  event.xconfigure.width = attributes.width;
  event.xconfigure.height = attributes.height;
  event.xconfigure.border_width = attributes.border_width;
  event.xconfigure.above = 0;
  event.xconfigure.override_redirect = False;
  X().send(display, window, False, StructureNotifyMask, &event);
  X().flush(display);
}

// The back end places a window at a frame in screen coordinates; an
// embedded window is put where the frame stands from its parent's X window
// as GNUstep has the parent (its frame less the decorations a window
// manager draws around it). Not where the X server has the parent at that
// moment: a window manager framing the parent first reparents it at the
// frame's corner and moves the frame afterwards, and a child placed between
// the two stayed off by the parent's place on the screen (GNUstep, whose
// parent ends where it asked, places nothing again).
// (A borderless window: its X window is its whole frame.)
void PlaceWindow(id self, SEL selector, NSRect frame, int number)
{
  FromImplementation<void (*)(id, SEL, NSRect, int)>(g_placeWindow)(self, selector, frame, number);
  NSWindow* child = [NSApp windowWithWindowNumber:number];
  NSWindow* parent = ParentOf(child);
  if (parent == nil || ![self respondsToSelector:sel_registerName("styleoffsets:::::")])
    return;
  Display* display = XBackEnd::TheDisplay();
  const Window window = XBackEnd::XWindowOf(child);
  if (display == nullptr || window == 0)
    return;
  float left = 0, right = 0, top = 0, bottom = 0;
  [self styleoffsets:&left :&right :&top :&bottom :static_cast<unsigned>([parent styleMask])];
  const NSRect outer = [parent frame];
  const long inX = lround(NSMinX(frame) - (NSMinX(outer) + left));
  const long inY = lround((NSMaxY(outer) - top) - NSMaxY(frame));
  X().move(display, window, static_cast<int>(inX), static_cast<int>(inY));
  X().flush(display);
}

// The back end orders a window among the screen's windows; an embedded one
// is shown in front of its parent's content, or hidden.
void OrderWindowX(id self, SEL selector, int place, int other, int number)
{
  NSWindow* child = [NSApp windowWithWindowNumber:number];
  Display* display = XBackEnd::TheDisplay();
  const Window window = ParentOf(child) != nil ? XBackEnd::XWindowOf(child) : 0;
  if (display == nullptr || window == 0)
  {
    FromImplementation<void (*)(id, SEL, int, int, int)>(g_orderWindowX)(self, selector, place, other, number);
    return;
  }
  if (place == NSWindowOut)
    X().unmap(display, window);
  else
    X().mapRaised(display, window);
  X().flush(display);
}

// A child shown in a parent that has the keyboard focus takes it.
void OrderWindow(id self, SEL selector, NSWindowOrderingMode place, NSInteger other)
{
  FromImplementation<void (*)(id, SEL, NSWindowOrderingMode, NSInteger)>(g_orderWindow)(self, selector, place, other);
  NSWindow* parent = ParentOf(self);
  if (place != NSWindowOut && parent != nil && [parent isKeyWindow])
    [self makeKeyWindow];
}

// The parent's keyboard focus goes to its shown embedded child.
void MakeKeyWindow(id self, SEL selector)
{
  if (NSWindow* child = KeyChildOf(self))
    [child makeKeyWindow];
  else
    FromImplementation<void (*)(id, SEL)>(g_makeKeyWindow)(self, selector);
}

// Whether the window manager lists no window of the screen, front to back.
bool NoManagedWindows(Display* display)
{
  const Atom list = X().atom(display, "_NET_CLIENT_LIST_STACKING", True);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Nothing read: the property's type and length only.
  const bool read = list != 0 && X().property(display, DefaultRootWindow(display), list, 0, 0, False, XA_WINDOW,
                                               &type, &format, &count, &after, &data) == Success;
  if (data != nullptr)
    X().free(data);
  return read && type == XA_WINDOW && after == 0;
}

// The back end orders the application's windows by the window manager's
// list of the screen's windows (each time a window is ordered out), and
// keeps the list it read when the list is empty, falling back on the
// server's own order. The list is empty once the manager's last window of
// the application is gone, as happens when a host window closes before the
// editor inside it: that order is taken here without reading the list.
NSArray* WindowList(id self, SEL selector)
{
  Display* display = XBackEnd::TheDisplay();
  if (display != nullptr && NoManagedWindows(display))
    return FromImplementation<NSArray* (*)(id, SEL)>(
      class_getMethodImplementation([GSDisplayServer class], selector))(self, selector);
  return FromImplementation<NSArray* (*)(id, SEL)>(g_windowList)(self, selector);
}

// The back end takes the decorations around a window from the window
// manager's properties of its X window, read at every pointer event in it
// (a round trip each; two where the manager set none). No manager frames
// an embedded window: it has its style's offsets, those the back end takes
// for a window without such properties, asked without the window.
void StyleOffsets(id self, SEL selector, float* left, float* right, float* top, float* bottom, unsigned style,
                  Window window)
{
  const bool embedded = window != 0 && std::any_of(g_embedded.begin(), g_embedded.end(),
                                                   [window](const SEmbedded& each) { return each.window == window; });
  if (embedded)
    window = 0;
  FromImplementation<void (*)(id, SEL, float*, float*, float*, float*, unsigned, Window)>(g_styleOffsets)(
    self, selector, left, right, top, bottom, style, window);
}

void WindowMoved(id, SEL, NSNotification* notification)
{
  NSWindow* window = [notification object];
  // A child told of its place may hold children itself, whose own
  // notification comes while this runs: the list is read by index.
  for (std::size_t i = 0; i < g_embedded.size(); ++i)
    if (g_embedded[i].parent == window)
      TellPlace(g_embedded[i].child);
}

void WindowWillClose(id, SEL, NSNotification* notification)
{
  NSWindow* window = [notification object];
  const auto closing = Find(window);
  if (closing != g_embedded.end())
    g_embedded.erase(closing);
  std::vector<NSWindow*> children;
  for (const SEmbedded& embedded : g_embedded)
    if (embedded.parent == window)
      children.push_back(embedded.child);
  // Out of the parent before its X window goes, which would take theirs.
  for (NSWindow* child : children)
    UnembedWindow(child, false);
}

bool Install()
{
  static std::once_flag once;
  std::call_once(once, [] {
    GSDisplayServer* server = GSCurrentServer();
    if (server == nil || !X().Loaded())
      return;
    g_placeWindow = ReplaceMethod([server class], sel_registerName("placewindow::"), ToImplementation(&PlaceWindow));
    g_orderWindowX =
      ReplaceMethod([server class], sel_registerName("orderwindow:::"), ToImplementation(&OrderWindowX));
    g_orderWindow = ReplaceMethod([NSWindow class], @selector(orderWindow:relativeTo:), ToImplementation(&OrderWindow));
    g_makeKeyWindow = ReplaceMethod([NSWindow class], @selector(makeKeyWindow), ToImplementation(&MakeKeyWindow));
    g_windowList = ReplaceMethod([server class], @selector(windowlist), ToImplementation(&WindowList));
    // Only the X back end's own.
    g_styleOffsets =
      ReplaceMethod([server class], sel_registerName("styleoffsets::::::"), ToImplementation(&StyleOffsets));
    g_observer = ObserveWindowMovesAndClosing("EmbeddedWindows", &WindowMoved, &WindowWillClose);
  });
  return g_placeWindow != nullptr && g_orderWindowX != nullptr && g_orderWindow != nullptr &&
         g_makeKeyWindow != nullptr && g_windowList != nullptr && g_observer != nil;
}

} // namespace

bool EmbedWindow(NSWindow* parent, NSWindow* child)
{
  if (parent == nil || child == nil || parent == child || HoldingWindow(parent) == child)
    return false;
  Display* display = XBackEnd::TheDisplay();
  const Window holder = XBackEnd::XWindowOf(parent);
  const Window window = XBackEnd::XWindowOf(child);
  if (display == nullptr || holder == 0 || window == 0 || !Install())
    return false;
  const NSPoint at = Corner(display, window, holder);
  // At the parent's corner first: GNUstep takes a window put into another
  // away from its corner for one framed by a window manager, and the
  // distance for the frame of every window of its style.
  X().reparent(display, window, holder, 0, 0);
  X().move(display, window, static_cast<int>(at.x), static_cast<int>(at.y));
  X().flush(display);
  const auto found = Find(child);
  if (found != g_embedded.end())
    *found = {child, parent, window};
  else
    g_embedded.push_back({child, parent, window});
  return true;
}

void UnembedWindow(NSWindow* child, bool shown)
{
  const auto found = Find(child);
  if (found == g_embedded.end())
    return;
  g_embedded.erase(found);
  Display* display = XBackEnd::TheDisplay();
  const Window window = XBackEnd::XWindowOf(child);
  XWindowAttributes attributes{};
  if (display == nullptr || window == 0 || X().attributes(display, window, &attributes) == 0)
    return;
  const NSPoint at = Corner(display, window, attributes.root);
  // Hidden first: a window put on the root while mapped is mapped there at
  // once, where a window manager would frame it.
  if (attributes.map_state != IsUnmapped)
    X().unmap(display, window);
  X().reparent(display, window, attributes.root, static_cast<int>(at.x), static_cast<int>(at.y));
  if (shown && attributes.map_state != IsUnmapped)
    X().mapRaised(display, window);
  X().flush(display);
}

bool IsEmbedded(NSWindow* window)
{
  return ParentOf(window) != nil;
}

NSWindow* HoldingWindow(NSWindow* window)
{
  for (NSWindow* parent = ParentOf(window); parent != nil; parent = ParentOf(parent))
    window = parent;
  return window;
}

} // namespace Tessel::Platform::Cocoa
