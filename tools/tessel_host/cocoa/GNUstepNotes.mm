#include "tools/tessel_host/cocoa/GNUstepNotes.h"

#import <Foundation/Foundation.h>

#include <dlfcn.h>

#include <string>

namespace Tessel::Platform::Cocoa {

namespace {

enum class EDisplay
{
  kUnreachable,
  kUnmanaged,
  kManaged,
};

// Whether DISPLAY opens, and whether a window manager owns its default
// screen (the ICCCM selection WM_Sn that every current window manager
// holds). libX11 is loaded at run time, as the input is; a display that
// cannot be asked (libX11 missing) is one GNUstep's back end cannot use
// either.
EDisplay ProbeDisplay()
{
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (x11 == nullptr)
    return EDisplay::kUnreachable;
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
  EDisplay result = EDisplay::kUnreachable;
  if (open != nullptr && close != nullptr && defaultScreen != nullptr && internAtom != nullptr && owner != nullptr)
  {
    if (void* display = open(nullptr))
    {
      const std::string selection = "WM_S" + std::to_string(defaultScreen(display));
      const unsigned long atom = internAtom(display, selection.c_str(), 0);
      result = atom != 0 && owner(display, atom) != 0 ? EDisplay::kManaged : EDisplay::kUnmanaged;
      close(display);
    }
  }
  // libX11 stays loaded: GNUstep's back end uses it for the whole run.
  return result;
}

void DropLogLine(NSString*) {}

} // namespace

bool PrepareGNUstepNotes(bool verbose)
{
  const EDisplay display = ProbeDisplay();
  if (display == EDisplay::kUnreachable)
    return false;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  if (display == EDisplay::kUnmanaged)
    [[NSUserDefaults standardUserDefaults]
      registerDefaults:[NSDictionary dictionaryWithObject:@"NO" forKey:@"GSBackHandlesWindowDecorations"]];
  if (!verbose)
    _NSLog_printf_handler = &DropLogLine;
  [pool release];
  return true;
}

} // namespace Tessel::Platform::Cocoa
