#pragma once

// Objective-C++ only: replacing a method of one of GNUstep's own classes,
// for the few places where GNUstep lacks what Cocoa does inside it.
#include <objc/runtime.h>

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
  return method != nullptr ? method_setImplementation(method, implementation) : nullptr;
}

} // namespace Tessel::Platform::Cocoa
