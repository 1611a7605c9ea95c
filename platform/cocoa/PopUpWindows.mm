#include "platform/cocoa/PopUpWindows.h"

#include <objc/runtime.h>

#include <initializer_list>

#include "platform/cocoa/XBackEnd.h"

// Under a window manager, a window GNUstep's X back end maps is redirected:
// it is shown only once the manager has framed and placed it. A menu is
// tracked the moment it is ordered in, and the back end's pointer grab for
// that tracking then fails (the window is not viewable yet), every time:
// clicks go where the pointer is, through the manager's own button grabs
// (openbox takes the menu for a dialog, the type the back end gives its
// level, and focuses and raises it on a press). A click off the menu never
// reached it: the menu stayed open, and its tracking took the next click on
// the program's windows. Pop-up menus of X toolkits bypass the manager
// (override-redirect); so do ours, and the grab holds.

namespace Tessel::Platform::Cocoa {

namespace {

void MakePopUpWindow(NSWindow* window)
{
  static const auto change = XBackEnd::Function<decltype(&XChangeWindowAttributes)>("XChangeWindowAttributes");
  Display* display = XBackEnd::TheDisplay();
  // Made now if need be, to be changed before it is mapped.
  const Window id = XBackEnd::XWindowOf(window);
  if (change == nullptr || display == nullptr || id == 0)
    return;
  // Takes effect when the window is next mapped.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  change(display, id, CWOverrideRedirect, &attributes);
}

} // namespace

void MakePopUpMenuWindows(NSMenu* menu)
{
  // Only the X back end's windows are X windows.
  if (menu == nil || XBackEnd::TheDisplay() == nullptr)
    return;
  // A menu draws in one of two windows of its own: the second when shown
  // transiently.
  for (const char* name : {"_aWindow", "_bWindow"})
    if (Ivar ivar = class_getInstanceVariable([NSMenu class], name))
      MakePopUpWindow(object_getIvar(menu, ivar));
  for (NSInteger i = 0; i < [menu numberOfItems]; ++i)
    if (NSMenu* submenu = [[menu itemAtIndex:i] submenu])
      MakePopUpMenuWindows(submenu);
}

} // namespace Tessel::Platform::Cocoa
