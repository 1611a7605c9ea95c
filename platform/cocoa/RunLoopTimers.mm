#include "platform/cocoa/RunLoopTimers.h"

#import <AppKit/NSApplication.h>
#import <Foundation/Foundation.h>

#include <objc/runtime.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

struct Tessel::Platform::Cocoa::RunLoopTimer
{
  NSTimer* timer = nil;
  id target = nil;
  RunLoopTimerCallout callout = nullptr;
  void* info = nullptr;
};

namespace Tessel::Platform::Cocoa {

namespace {

const char kTimerVariable[] = "m_runLoopTimer";

RunLoopTimer* TimerOf(id target)
{
  Ivar variable = class_getInstanceVariable(object_getClass(target), kTimerVariable);
  if (variable == nullptr)
    return nullptr;
  RunLoopTimer* timer = nullptr;
  std::memcpy(&timer, reinterpret_cast<char*>(target) + ivar_getOffset(variable), sizeof timer);
  return timer;
}

void SetTimerOf(id target, RunLoopTimer* timer)
{
  if (Ivar variable = class_getInstanceVariable(object_getClass(target), kTimerVariable))
    std::memcpy(reinterpret_cast<char*>(target) + ivar_getOffset(variable), &timer, sizeof timer);
}

void Fire(id self, SEL, id)
{
  if (RunLoopTimer* timer = TimerOf(self))
    if (timer->callout != nullptr)
      timer->callout(timer, timer->info);
}

// The NSTimer's target: a class made at run time, named after this module's
// load address so that two modules built on the toolkit never share it.
Class TargetClass()
{
  static std::once_flag once;
  static Class targetClass = Nil;
  std::call_once(once, [] {
    char name[64];
    std::snprintf(name, sizeof name, "%p_RunLoopTimerTarget", reinterpret_cast<void*>(&Fire));
    Class nativeClass = objc_allocateClassPair([NSObject class], name, 0);
    if (nativeClass == Nil)
      return;
    std::uint8_t alignment = 0;
    while ((std::size_t(1) << alignment) < alignof(void*))
      ++alignment;
    class_addIvar(nativeClass, kTimerVariable, sizeof(void*), alignment, "^v");
    class_addMethod(nativeClass, sel_registerName("fire:"),
                    reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(&Fire)), "v@:@");
    objc_registerClassPair(nativeClass);
    targetClass = nativeClass;
  });
  return targetClass;
}

} // namespace

RunLoopRef GetCurrentRunLoop()
{
  return [NSRunLoop currentRunLoop];
}

AbsoluteTime AbsoluteTimeGetCurrent()
{
  return [NSDate timeIntervalSinceReferenceDate];
}

RunLoopTimerRef RunLoopTimerCreate(AbsoluteTime fireDate, double interval, RunLoopTimerCallout callout, void* info)
{
  Class targetClass = TargetClass();
  if (targetClass == Nil)
    return nullptr;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  auto* timer = new RunLoopTimer;
  timer->callout = callout;
  timer->info = info;
  timer->target = [[targetClass alloc] init];
  SetTimerOf(timer->target, timer);
  // NSTimer turns an interval of 0 or less into a near-zero repeating one.
  const BOOL repeats = interval > 0 ? YES : NO;
  timer->timer = [[NSTimer alloc] initWithFireDate:[NSDate dateWithTimeIntervalSinceReferenceDate:fireDate]
                                          interval:repeats ? interval : 1
                                            target:timer->target
                                          selector:@selector(fire:)
                                          userInfo:nil
                                           repeats:repeats];
  [pool release];
  if (timer->timer == nil)
  {
    RunLoopTimerRelease(timer);
    return nullptr;
  }
  return timer;
}

void RunLoopAddTimer(RunLoopRef runLoop, RunLoopTimerRef timer)
{
  if (runLoop == nullptr || timer == nullptr)
    return;
  [static_cast<NSRunLoop*>(runLoop) addTimer:timer->timer forMode:NSDefaultRunLoopMode];
}

void RunLoopAddTimerInModalLoops(RunLoopRef runLoop, RunLoopTimerRef timer)
{
  RunLoopAddTimer(runLoop, timer);
  if (runLoop != nullptr && timer != nullptr)
    [static_cast<NSRunLoop*>(runLoop) addTimer:timer->timer forMode:NSModalPanelRunLoopMode];
}

void RunLoopRemoveTimer(RunLoopRef runLoop, RunLoopTimerRef timer)
{
  if (runLoop == nullptr || timer == nullptr)
    return;
  [timer->timer invalidate];
}

void RunLoopTimerRelease(RunLoopTimerRef timer)
{
  if (timer == nullptr)
    return;
  [timer->timer invalidate];
  [timer->timer release];
  // The invalidated timer may still hold its target until the run loop
  // lets go: a late fire then finds no timer.
  SetTimerOf(timer->target, nullptr);
  [timer->target release];
  delete timer;
}

} // namespace Tessel::Platform::Cocoa
