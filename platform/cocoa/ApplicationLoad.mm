#include "platform/cocoa/ApplicationLoad.h"

#import <AppKit/AppKit.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>

namespace Tessel::Platform::Cocoa {

namespace {

void AbortOnUncaughtException(NSException* exception)
{
  std::fprintf(stderr, "cocoa: uncaught exception %s: %s\n", [[exception name] UTF8String],
               [[exception reason] UTF8String]);
  std::abort();
}

bool MakeApplication()
{
  NSSetUncaughtExceptionHandler(&AbortOnUncaughtException);
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  // An application without an icon window: nothing of it may show beside
  // the plug-in's windows.
  [[NSUserDefaults standardUserDefaults]
    registerDefaults:[NSDictionary dictionaryWithObject:@"YES" forKey:@"GSSuppressAppIcon"]];
  // GNUstep's X server answers SIGINT and SIGTERM by terminating the
  // application from inside the handler, which is not async-signal-safe: a
  // signal arriving during an X call deadlocks on Xlib's lock. The process
  // (a host, a test) keeps the handlers it had.
  constexpr int kStopSignals[] = {SIGINT, SIGTERM};
  struct sigaction previous[2] = {};
  for (int i = 0; i < 2; ++i)
    sigaction(kStopSignals[i], nullptr, &previous[i]);
  const bool made = [NSApplication sharedApplication] != nil;
  for (int i = 0; i < 2; ++i)
    sigaction(kStopSignals[i], &previous[i], nullptr);
  [pool release];
  return made;
}

} // namespace

bool ApplicationLoad()
{
  static const bool loaded = MakeApplication();
  return loaded;
}

void WakeEventLoop()
{
  [NSApp postEvent:[NSEvent otherEventWithType:NSApplicationDefined
                                      location:NSZeroPoint
                                 modifierFlags:0
                                     timestamp:0
                                  windowNumber:0
                                       context:nil
                                       subtype:0
                                         data1:0
                                         data2:0]
           atStart:NO];
}

} // namespace Tessel::Platform::Cocoa
