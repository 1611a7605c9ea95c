#include "platform/cocoa/WindowObservers.h"

#import <AppKit/AppKit.h>

#include <objc/runtime.h>

#include <cstdio>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa {

id ObserveWindowMovesAndClosing(const char* role, WindowNotificationHandler moved, WindowNotificationHandler willClose)
{
  char name[96];
  std::snprintf(name, sizeof name, "%p_%sObserver", reinterpret_cast<void*>(moved), role);
  Class observerClass = objc_allocateClassPair([NSObject class], name, 0);
  if (observerClass == Nil)
    return nil;
  class_addMethod(observerClass, sel_registerName("windowMoved:"), ToImplementation(moved), "v@:@");
  class_addMethod(observerClass, sel_registerName("windowWillClose:"), ToImplementation(willClose), "v@:@");
  objc_registerClassPair(observerClass);
  id observer = [[observerClass alloc] init];
  NSNotificationCenter* center = [NSNotificationCenter defaultCenter];
  [center addObserver:observer selector:sel_registerName("windowMoved:") name:NSWindowDidMoveNotification object:nil];
  [center addObserver:observer
             selector:sel_registerName("windowWillClose:")
                 name:NSWindowWillCloseNotification
               object:nil];
  return observer;
}

} // namespace Tessel::Platform::Cocoa
