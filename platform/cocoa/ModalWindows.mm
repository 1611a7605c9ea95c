#include "platform/cocoa/ModalWindows.h"

#import <AppKit/AppKit.h>

#include <mutex>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa {

namespace {

IMP g_beginModalSession = nullptr;

NSModalSession BeginModalSession(id self, SEL selector, NSWindow* window)
{
  NSModalSession session =
    FromImplementation<NSModalSession (*)(id, SEL, NSWindow*)>(g_beginModalSession)(self, selector, window);
  // GNUstep left it so while the application is inactive.
  if (![window isKeyWindow] && [window isVisible] && [window canBecomeKeyWindow])
    [window makeKeyWindow];
  return session;
}

} // namespace

void MakeModalWindowsKey()
{
  static std::once_flag once;
  std::call_once(once, [] {
    g_beginModalSession = ReplaceMethod([NSApplication class], @selector(beginModalSessionForWindow:),
                                        ToImplementation(&BeginModalSession));
  });
}

} // namespace Tessel::Platform::Cocoa
