#include "platform/cocoa/ApplicationLoad.h"

#import <AppKit/AppKit.h>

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
  const bool made = [NSApplication sharedApplication] != nil;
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
