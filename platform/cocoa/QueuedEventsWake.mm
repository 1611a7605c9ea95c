#include "platform/cocoa/QueuedEventsWake.h"

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSDisplayServer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa {

namespace {

// The modes whose loops watch the X connection (those GNUstep's X server
// watches it in).
NSArray* WatchedModes()
{
  return [NSArray arrayWithObjects:NSDefaultRunLoopMode, NSConnectionReplyMode, NSModalPanelRunLoopMode,
                                   NSEventTrackingRunLoopMode, nil];
}

int g_wake[2] = {-1, -1};
// Whether a byte waits in the pipe (one is enough for a pass).
bool g_pending = false;
IMP g_shouldBlock = nullptr;

BOOL ShouldBlock(id self, SEL selector, BOOL* trigger)
{
  const BOOL block = FromImplementation<BOOL (*)(id, SEL, BOOL*)>(g_shouldBlock)(self, selector, trigger);
  // Not blocking, with the server's handler triggered: Xlib holds events the
  // pass turns into the application's, while the connection has nothing new.
  if (!block && trigger != nullptr && *trigger && !g_pending)
  {
    const char byte = 0;
    g_pending = write(g_wake[1], &byte, 1) == 1;
  }
  return block;
}

void Drain(id, SEL, void*, RunLoopEventType, void*, NSString*)
{
  char bytes[16];
  while (read(g_wake[0], bytes, sizeof bytes) > 0)
  {
  }
  g_pending = false;
}

// The pipe's watcher: a class made at run time, named after this copy's load
// address so that two copies never share it.
id MakeWatcher()
{
  char name[64];
  std::snprintf(name, sizeof name, "%p_QueuedEventsWake", reinterpret_cast<void*>(&Drain));
  Class watcherClass = objc_allocateClassPair([NSObject class], name, 0);
  if (watcherClass == Nil)
    return nil;
  class_addMethod(watcherClass, sel_registerName("receivedEvent:type:extra:forMode:"), ToImplementation(&Drain),
                  "v@:^vI^v@");
  objc_registerClassPair(watcherClass);
  return [[watcherClass alloc] init];
}

} // namespace

void WakeForQueuedEvents()
{
  static std::once_flag once;
  std::call_once(once, [] {
    GSDisplayServer* server = GSCurrentServer();
    const SEL shouldBlock = sel_registerName("runLoopShouldBlock:");
    if (server == nil || ![server respondsToSelector:shouldBlock] || pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
      return;
    id watcher = MakeWatcher();
    if (watcher == nil)
      return;
    NSRunLoop* loop = [NSRunLoop currentRunLoop];
    NSArray* modes = WatchedModes();
    for (NSUInteger i = 0; i < [modes count]; ++i)
      [loop addEvent:reinterpret_cast<void*>(static_cast<intptr_t>(g_wake[0]))
                type:ET_RDESC
             watcher:watcher
             forMode:[modes objectAtIndex:i]];
    g_shouldBlock = ReplaceMethod([server class], shouldBlock, ToImplementation(&ShouldBlock));
  });
}

} // namespace Tessel::Platform::Cocoa
