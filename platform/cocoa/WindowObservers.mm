#include "platform/cocoa/WindowObservers.h"

#import <AppKit/AppKit.h>

#include <objc/runtime.h>

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa {

namespace {

// An observer of a class of its own, named after the first handler's copy
// of the code and the role, calling each handler for its notification of
// every window; nil when the class could not be made.
id Observe(const char* role, std::initializer_list<std::pair<NSString*, WindowNotificationHandler>> handlers)
{
  char name[96];
  std::snprintf(name, sizeof name, "%p_%sObserver", reinterpret_cast<void*>(handlers.begin()->second), role);
  Class observerClass = objc_allocateClassPair([NSObject class], name, 0);
  if (observerClass == Nil)
    return nil;
  // Each handler a method named after its notification.
  const auto selector = [](NSString* notification) {
    return NSSelectorFromString([notification stringByAppendingString:@":"]);
  };
  for (const auto& [notification, handler] : handlers)
    class_addMethod(observerClass, selector(notification), ToImplementation(handler), "v@:@");
  objc_registerClassPair(observerClass);
  id observer = [[observerClass alloc] init];
  NSNotificationCenter* center = [NSNotificationCenter defaultCenter];
  for (const auto& handler : handlers)
    [center addObserver:observer selector:selector(handler.first) name:handler.first object:nil];
  return observer;
}

} // namespace

id ObserveWindowMovesAndClosing(const char* role, WindowNotificationHandler moved, WindowNotificationHandler willClose)
{
  return Observe(role, {{NSWindowDidMoveNotification, moved}, {NSWindowWillCloseNotification, willClose}});
}

} // namespace Tessel::Platform::Cocoa
