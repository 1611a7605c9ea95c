#include "platform/cocoa/PopUpWindows.h"

#import <GNUstepGUI/GSDisplayServer.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <objc/runtime.h>

#include <initializer_list>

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

void MakePopUpWindow(GSDisplayServer* server, NSWindow* window)
{
  static const auto change =
    reinterpret_cast<decltype(&XChangeWindowAttributes)>(dlsym(RTLD_DEFAULT, "XChangeWindowAttributes"));
  if (change == nullptr || window == nil)
    return;
  // GNUstep makes a window's X window when first ordered in: it is made now,
  // to be changed before it is mapped.
  const SEL make = sel_registerName("_initBackendWindow");
  if ([window windowNumber] == 0 && [window respondsToSelector:make])
    [window performSelector:make];
  auto* display = static_cast<Display*>([server serverDevice]);
  const auto id = reinterpret_cast<Window>([server windowDevice:static_cast<int>([window windowNumber])]);
  if (display == nullptr || id == 0)
    return;
  // Takes effect when the window is next mapped.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  change(display, id, CWOverrideRedirect, &attributes);
}

} // namespace

void MakePopUpMenuWindows(NSMenu* menu)
{
  GSDisplayServer* server = GSCurrentServer();
  // Only the X back end's devices are a display and X windows.
  Class x = objc_getClass("XGServer");
  if (menu == nil || x == Nil || ![server isKindOfClass:x])
    return;
  // A menu draws in one of two windows of its own: the second when shown
  // transiently.
  for (const char* name : {"_aWindow", "_bWindow"})
    if (Ivar ivar = class_getInstanceVariable([NSMenu class], name))
      MakePopUpWindow(server, object_getIvar(menu, ivar));
  for (NSInteger i = 0; i < [menu numberOfItems]; ++i)
    if (NSMenu* submenu = [[menu itemAtIndex:i] submenu])
      MakePopUpMenuWindows(submenu);
}

} // namespace Tessel::Platform::Cocoa
