#include "platform/cocoa/ScreenVisual.h"

#import <Foundation/Foundation.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <objc/runtime.h>

#include <cstdio>

#include "platform/cocoa/MethodHooks.h"

// GNUstep's X back end (0.29) makes its windows in a visual with alpha
// whenever the X server offers one, and it offers one with its Composite
// extension, as X servers do by default. Such a window's parent (the root, a
// window manager's frame) has the screen's own visual, so the server
// redirects the window and composites it onto the screen itself: a window
// ordered over another of them (a file panel over a modal dialog) then shows
// only where it reaches beyond the one below, or not at all, though it draws.
// The back end reads no setting for the visual (its defaults reader is left
// out), so the screen context it makes is turned to the screen's visual
// before any window is made in it.
//
// At start the back end probes each of the 15 window styles for the frame a
// window manager puts around it: it maps a window off the screen and waits
// for it to be reparented or to become visible. With no window manager
// neither happens to a window in the screen's visual (an off-screen window
// stays fully obscured; only a composited one is reported visible at once),
// so every style waited a second before the probe gave up and left the
// offsets unknown, which without a window manager the back end reads as no
// frame at all. Without a window manager the probe is skipped, with that
// same outcome.

namespace Tessel::Platform::Cocoa {

namespace {

// The leading fields of the back end's raster context, as its library lays
// them out.
struct SRasterContext
{
  Display* display;
  int screen;
  Colormap colormap;
  void* attributes;
  GC copyGC;
  Visual* visual;
  int depth;
  Window drawable;
  int visualClass;
  unsigned long black;
  unsigned long white;
};

IMP g_initForDisplay = nullptr;
IMP g_checkStyle = nullptr;
id g_observer = nil;

template <typename F>
F Xlib(const char* name)
{
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

void TurnToScreenVisual(SRasterContext& context, Display* display, int screen)
{
  auto createGC = Xlib<decltype(&XCreateGC)>("XCreateGC");
  auto freeGC = Xlib<decltype(&XFreeGC)>("XFreeGC");
  if (createGC == nullptr || freeGC == nullptr || context.display != display || context.screen != screen)
    return;
  Screen* shown = ScreenOfDisplay(display, screen);
  Visual* visual = DefaultVisualOfScreen(shown);
  if (context.visual == visual || context.depth == DefaultDepthOfScreen(shown) || visual->c_class != TrueColor ||
      context.depth != 32)
    return;
  XGCValues values{};
  values.function = GXcopy;
  values.graphics_exposures = False;
  GC copyGC = createGC(display, RootWindowOfScreen(shown), GCFunction | GCGraphicsExposures, &values);
  if (copyGC == nullptr)
    return;
  if (context.copyGC != nullptr)
    freeGC(display, context.copyGC);
  context.copyGC = copyGC;
  context.visual = visual;
  context.depth = DefaultDepthOfScreen(shown);
  context.colormap = DefaultColormapOfScreen(shown);
  context.drawable = RootWindowOfScreen(shown);
  context.visualClass = visual->c_class;
  context.black = BlackPixelOfScreen(shown);
  context.white = WhitePixelOfScreen(shown);
}

id InitForDisplay(id self, SEL selector, Display* display, int screen)
{
  self = FromImplementation<id (*)(id, SEL, Display*, int)>(g_initForDisplay)(self, selector, display, screen);
  const SEL contextSelector = sel_registerName("context");
  if (self != nil && [self respondsToSelector:contextSelector])
  {
    auto* context = reinterpret_cast<SRasterContext*>([self performSelector:contextSelector]);
    if (context != nullptr)
      TurnToScreenVisual(*context, display, screen);
  }
  return self;
}

// Whether a window manager runs on the screen: it holds the screen's WM_Sn
// selection, as every current one does (the selection goes with the client
// that held it, so it is never stale).
bool HasWindowManager(Display* display, int screen)
{
  auto internAtom = Xlib<decltype(&XInternAtom)>("XInternAtom");
  auto owner = Xlib<decltype(&XGetSelectionOwner)>("XGetSelectionOwner");
  // Unable to ask: the probe runs, as it always did.
  if (internAtom == nullptr || owner == nullptr)
    return true;
  char selection[32];
  std::snprintf(selection, sizeof selection, "WM_S%d", screen);
  const Atom atom = internAtom(display, selection, False);
  return atom == None || owner(display, atom) != None;
}

BOOL CheckStyle(id self, SEL selector, unsigned style)
{
  const SEL displaySelector = sel_registerName("xDisplay");
  if ([self respondsToSelector:displaySelector])
  {
    auto displayOf = FromImplementation<Display* (*)(id, SEL)>([self methodForSelector:displaySelector]);
    Display* display = displayOf(self, displaySelector);
    // Asked once: the back end probes every style in a row at start.
    static const bool managed = display == nullptr || HasWindowManager(display, DefaultScreen(display));
    // Offsets left unknown, as a probe that gave up leaves them.
    if (!managed)
      return NO;
  }
  return FromImplementation<BOOL (*)(id, SEL, unsigned)>(g_checkStyle)(self, selector, style);
}

// Hooks the back end's screen context and its frame probe once their
// classes are there (both come with the back end's bundle).
bool Hook()
{
  static bool hooked = false;
  if (hooked)
    return true;
  Class screenContext = objc_getClass("XGScreenContext");
  Class server = objc_getClass("XGServer");
  if (screenContext == Nil || server == Nil)
    return false;
  hooked = true;
  g_checkStyle = ReplaceMethod(server, sel_registerName("_checkStyle:"), ToImplementation(&CheckStyle));
  g_initForDisplay = ReplaceMethod(screenContext, sel_registerName("initForDisplay:screen:"),
                                   ToImplementation(&InitForDisplay));
  return true;
}

void BundleLoaded(id, SEL, NSNotification*)
{
  if (Hook() && g_observer != nil)
  {
    [[NSNotificationCenter defaultCenter] removeObserver:g_observer];
    [g_observer release];
    g_observer = nil;
  }
}

} // namespace

void UseScreenVisual()
{
  if (Hook() || g_observer != nil)
    return;
  // The back end is a bundle GNUstep loads while it makes the application.
  char name[64];
  std::snprintf(name, sizeof name, "%p_ScreenVisualObserver", reinterpret_cast<void*>(&BundleLoaded));
  Class observerClass = objc_allocateClassPair([NSObject class], name, 0);
  if (observerClass == Nil)
    return;
  class_addMethod(observerClass, sel_registerName("bundleLoaded:"), ToImplementation(&BundleLoaded), "v@:@");
  objc_registerClassPair(observerClass);
  g_observer = [[observerClass alloc] init];
  [[NSNotificationCenter defaultCenter] addObserver:g_observer
                                           selector:sel_registerName("bundleLoaded:")
                                               name:NSBundleDidLoadNotification
                                             object:nil];
}

} // namespace Tessel::Platform::Cocoa
