#include "platform/cocoa/TransientWindows.h"

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSDisplayServer.h>

#include <mutex>

#include "platform/cocoa/EmbeddedWindows.h"
#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa {

namespace {

IMP g_setParentWindow = nullptr;
IMP g_beginModalSession = nullptr;

// The back end sets a window's X transient-for hint to its parent's X
// window: for an embedded parent, the window that holds it on the screen.
// (Each copy of this code knows the windows it embedded; a copy that does
// not passes the parent on to the next.)
void SetParentWindow(id self, SEL selector, int parent, int child)
{
  NSWindow* window = parent != 0 ? [NSApp windowWithWindowNumber:parent] : nil;
  NSWindow* holding = HoldingWindow(window);
  if (holding != nil && holding != window)
    parent = static_cast<int>([holding windowNumber]);
  FromImplementation<void (*)(id, SEL, int, int)>(g_setParentWindow)(self, selector, parent, child);
}

// A box run modally without a parent is transient for the window it
// blocks, told before the box is shown.
NSModalSession BeginModalSession(id self, SEL selector, NSWindow* box)
{
  NSWindow* blocked = [NSApp keyWindow] != nil ? [NSApp keyWindow] : [NSApp mainWindow];
  if (box != nil && [box parentWindow] == nil && blocked != nil && blocked != box &&
      XBackEnd::XWindowOf(box) != 0 && XBackEnd::XWindowOf(blocked) != 0)
    [GSCurrentServer() setParentWindow:static_cast<int>([blocked windowNumber])
                        forChildWindow:static_cast<int>([box windowNumber])];
  return FromImplementation<NSModalSession (*)(id, SEL, NSWindow*)>(g_beginModalSession)(self, selector, box);
}

} // namespace

void KeepBoxesAboveTheirWindows()
{
  static std::once_flag once;
  std::call_once(once, [] {
    GSDisplayServer* server = GSCurrentServer();
    if (server == nil || XBackEnd::TheDisplay() == nullptr)
      return;
    g_setParentWindow = ReplaceMethod([server class], @selector(setParentWindow:forChildWindow:),
                                      ToImplementation(&SetParentWindow));
    g_beginModalSession = ReplaceMethod([NSApplication class], @selector(beginModalSessionForWindow:),
                                        ToImplementation(&BeginModalSession));
  });
}

} // namespace Tessel::Platform::Cocoa
