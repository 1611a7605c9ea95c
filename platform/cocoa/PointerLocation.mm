#include "platform/cocoa/PointerLocation.h"

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSDisplayServer.h>

#include <mutex>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa {

namespace {

IMP g_sendEvent = nullptr;
IMP g_mouseLocation = nullptr;
// The pointer move the application is handling; nil when none.
NSEvent* g_move = nil;

bool IsMove(NSEventType type)
{
  return type == NSMouseMoved || type == NSLeftMouseDragged || type == NSRightMouseDragged ||
         type == NSOtherMouseDragged;
}

void SendEvent(id self, SEL selector, NSEvent* event)
{
  NSEvent* const outer = g_move;
  g_move = IsMove([event type]) && [event window] != nil ? event : nil;
  FromImplementation<void (*)(id, SEL, NSEvent*)>(g_sendEvent)(self, selector, event);
  g_move = outer;
}

NSPoint MouseLocation(id self, SEL selector)
{
  // The move counts only while it is the application's last event: a loop
  // run inside its handling takes newer ones.
  if (g_move != nil && g_move == [NSApp currentEvent])
    return [[g_move window] convertBaseToScreen:[g_move locationInWindow]];
  return FromImplementation<NSPoint (*)(id, SEL)>(g_mouseLocation)(self, selector);
}

} // namespace

void AnswerPointerLocationFromMoves()
{
  static std::once_flag once;
  std::call_once(once, [] {
    GSDisplayServer* server = GSCurrentServer();
    const SEL location = @selector(mouselocation);
    if (server == nil || ![server respondsToSelector:location])
      return;
    g_sendEvent = ReplaceMethod([NSApplication class], @selector(sendEvent:), ToImplementation(&SendEvent));
    if (g_sendEvent != nullptr)
      g_mouseLocation = ReplaceMethod([server class], location, ToImplementation(&MouseLocation));
  });
}

} // namespace Tessel::Platform::Cocoa
