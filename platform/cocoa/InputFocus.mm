#include "platform/cocoa/InputFocus.h"

#include <algorithm>
#include <vector>

#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa {

namespace {

using XBackEnd::Function;

// The X window's parent; 0 when the server does not know the window.
Window ParentOf(Display* display, Window window)
{
  const auto tree = Function<Status (*)(Display*, Window, Window*, Window*, Window**, unsigned*)>("XQueryTree");
  const auto release = Function<int (*)(void*)>("XFree");
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (tree == nullptr || release == nullptr || tree(display, window, &root, &parent, &children, &count) == 0)
    return 0;
  if (children != nullptr)
    release(children);
  return parent;
}

// Whether the focus is on one of the windows or inside it.
bool WithinAny(Display* display, Window focus, const std::vector<Window>& windows)
{
  const Window root = DefaultRootWindow(display);
  for (Window at = focus; at != None && at != PointerRoot && at != root; at = ParentOf(display, at))
    if (std::find(windows.begin(), windows.end(), at) != windows.end())
      return true;
  return false;
}

// The X windows of this program's shown windows (the back end has made
// theirs).
std::vector<Window> OwnWindows()
{
  std::vector<Window> own;
  NSArray* windows = [NSApp windows];
  for (NSUInteger i = 0; i < [windows count]; ++i)
  {
    NSWindow* window = [windows objectAtIndex:i];
    if ([window windowNumber] > 0)
      own.push_back(XBackEnd::XWindowOf(window));
  }
  return own;
}

} // namespace

void ConfirmInputFocus(NSWindow* window)
{
  Display* display = XBackEnd::TheDisplay();
  const Window x = window != nil && [window windowNumber] > 0 ? XBackEnd::XWindowOf(window) : 0;
  const auto getFocus = Function<int (*)(Display*, Window*, int*)>("XGetInputFocus");
  const auto setFocus = Function<int (*)(Display*, Window, int, Time)>("XSetInputFocus");
  const auto attributesOf = Function<Status (*)(Display*, Window, XWindowAttributes*)>("XGetWindowAttributes");
  if (display == nullptr || x == 0 || getFocus == nullptr || setFocus == nullptr || attributesOf == nullptr)
    return;
  // A round trip: the answer comes after GNUstep's request was handled.
  Window focus = None;
  int revert = 0;
  getFocus(display, &focus, &revert);
  if (WithinAny(display, focus, {x}))
    return;
  if (focus != None && focus != PointerRoot && !WithinAny(display, focus, OwnWindows()))
    return;
  XWindowAttributes attributes;
  if (attributesOf(display, x, &attributes) == 0 || attributes.map_state != IsViewable)
    return;
  // The server's own time is never older than its last focus change.
  setFocus(display, x, RevertToParent, CurrentTime);
}

} // namespace Tessel::Platform::Cocoa
