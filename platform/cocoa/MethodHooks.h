#pragma once

// Objective-C++ only: replacing a method of one of GNUstep's own classes,
// for the few places where GNUstep lacks what Cocoa does inside it.
#include <objc/runtime.h>

// Exported by GNU's run time (libobjc), which declares it in a header it
// does not install.
extern "C" void __objc_update_dispatch_table_for_class(Class nativeClass);

namespace Tessel::Platform::Cocoa {

// A function as the run time keeps a method, and back (through the generic
// function type, which says so).
template <typename F>
IMP ToImplementation(F function)
{
  return reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(function));
}
template <typename F>
F FromImplementation(IMP implementation)
{
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(implementation));
}

// Gives the class's instance method the implementation (its subclasses that
// do not override it follow) and answers the one it had, which the new one
// calls; null, and nothing replaced, when the class has no such method.
inline IMP ReplaceMethod(Class nativeClass, SEL selector, IMP implementation)
{
  Method method = class_getInstanceMethod(nativeClass, selector);
  if (method == nullptr)
    return nullptr;
  IMP original = method_setImplementation(method, implementation);
  // GNU's run time writes the new implementation into the dispatch table of
  // the class that owns the method only: a subclass whose table was already
  // built with overrides near it keeps a copy with the old one (GNUstep's
  // NSPanel, any window class overriding canBecomeKeyWindow). Rebuilding the
  // tables of the class and all its subclasses, as the run time does itself
  // when a method is added, makes them all follow.
  __objc_update_dispatch_table_for_class(nativeClass);
  return original;
}

} // namespace Tessel::Platform::Cocoa
