#include "tools/tessel_host/cocoa/GNUstepNotes.h"

#import <Foundation/Foundation.h>

#include <dlfcn.h>

#include <string>

namespace Tessel::Platform::Cocoa {

namespace {

// Whether a window manager owns the default screen of DISPLAY (the ICCCM
// selection WM_Sn that every current window manager holds); also false when
// the display cannot be asked (libX11 is loaded at run time, as the input is).
bool HasWindowManager()
{
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (x11 == nullptr)
    return false;
  using Open = void* (*)(const char*);
  using Close = int (*)(void*);
  using DefaultScreen = int (*)(void*);
  using InternAtom = unsigned long (*)(void*, const char*, int);
  using SelectionOwner = unsigned long (*)(void*, unsigned long);
  auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
  auto close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
  auto defaultScreen = reinterpret_cast<DefaultScreen>(dlsym(x11, "XDefaultScreen"));
  auto internAtom = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
  auto owner = reinterpret_cast<SelectionOwner>(dlsym(x11, "XGetSelectionOwner"));
  bool managed = false;
  if (open != nullptr && close != nullptr && defaultScreen != nullptr && internAtom != nullptr && owner != nullptr)
  {
    if (void* display = open(nullptr))
    {
      const std::string selection = "WM_S" + std::to_string(defaultScreen(display));
      const unsigned long atom = internAtom(display, selection.c_str(), 0);
      managed = atom != 0 && owner(display, atom) != 0;
      close(display);
    }
  }
  // libX11 stays loaded: GNUstep's back end uses it for the whole run.
  return managed;
}

void DropLogLine(NSString*) {}

} // namespace

void PrepareGNUstepNotes(bool verbose)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  if (!HasWindowManager())
    [[NSUserDefaults standardUserDefaults]
      registerDefaults:[NSDictionary dictionaryWithObject:@"NO" forKey:@"GSBackHandlesWindowDecorations"]];
  if (!verbose)
    _NSLog_printf_handler = &DropLogLine;
  [pool release];
}

} // namespace Tessel::Platform::Cocoa
