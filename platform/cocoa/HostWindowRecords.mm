#include "platform/cocoa/HostWindowRecords.h"

#include <objc/runtime.h>

#include <cstddef>
#include <mutex>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa::HostWindowRecords {

namespace {

constexpr char kPortVariable[] = "_tesselHostPort";
constexpr char kClosedVariable[] = "_tesselHostClosed";

// The address of the window's instance variable of that name; null when the
// class lacks it.
void* Variable(NSWindow* window, Class hostClass, const char* name)
{
  Ivar variable = class_getInstanceVariable(hostClass, name);
  if (variable == nullptr)
    return nullptr;
  return reinterpret_cast<char*>(window) + ivar_getOffset(variable);
}

// The host window's -close: invalid from the first step of its closing on,
// whichever road it took (the close box, a plain close).
void CloseHostWindow(id self, SEL selector)
{
  if (Class hostClass = HostWindowClass(false))
    if (auto* closed = static_cast<unsigned char*>(Variable(self, hostClass, kClosedVariable)))
      *closed = 1;
  FromImplementation<void (*)(id, SEL)>(class_getMethodImplementation([NSWindow class], selector))(self, selector);
}

Class MakeHostWindowClass()
{
  Class hostClass = objc_allocateClassPair([NSWindow class], kHostWindowClassName, 0);
  if (hostClass == Nil)
    return Nil;
  const bool complete =
    class_addIvar(hostClass, kPortVariable, sizeof(void*), alignof(void*) == 8 ? 3 : 2, "^v") &&
    class_addIvar(hostClass, kClosedVariable, sizeof(unsigned char), 0, "C") &&
    class_addMethod(hostClass, @selector(close), ToImplementation(&CloseHostWindow), "v@:");
  if (!complete)
  {
    objc_disposeClassPair(hostClass);
    return Nil;
  }
  objc_registerClassPair(hostClass);
  return hostClass;
}

} // namespace

Class HostWindowClass(bool makeIt)
{
  Class hostClass = objc_lookUpClass(kHostWindowClassName);
  if (hostClass != Nil || !makeIt)
    return hostClass;
  static std::mutex making;
  const std::lock_guard<std::mutex> lock(making);
  hostClass = objc_lookUpClass(kHostWindowClassName);
  return hostClass != Nil ? hostClass : MakeHostWindowClass();
}

SHostPort* PortOf(NSWindow* window)
{
  Class hostClass = HostWindowClass(false);
  if (window == nil || hostClass == Nil || ![window isKindOfClass:hostClass])
    return nullptr;
  auto* port = static_cast<SHostPort**>(Variable(window, hostClass, kPortVariable));
  if (port == nullptr || *port == nullptr || (*port)->version != kPortVersion)
    return nullptr;
  return *port;
}

bool IsClosed(NSWindow* window)
{
  Class hostClass = HostWindowClass(false);
  const auto* closed = hostClass != Nil ? static_cast<unsigned char*>(Variable(window, hostClass, kClosedVariable))
                                        : nullptr;
  return closed == nullptr || *closed != 0;
}

void Mark(NSWindow* window, SHostPort& port)
{
  Class hostClass = HostWindowClass(false);
  if (hostClass == Nil || ![window isKindOfClass:hostClass])
    return;
  port.window = window;
  *static_cast<SHostPort**>(Variable(window, hostClass, kPortVariable)) = &port;
  *static_cast<unsigned char*>(Variable(window, hostClass, kClosedVariable)) = 0;
}

NSWindow* FindWindow(WindowRef window, bool evenClosed)
{
  if (window == nullptr)
    return nil;
  return FindHostWindow([&](NSWindow* w, const SHostPort& port) {
    return HandleOf(port) == window && (evenClosed || !IsClosed(w));
  });
}

NSWindow* FindWindowOfPort(CGrafPtr port)
{
  if (port == nullptr)
    return nil;
  return FindHostWindow(
    [&](NSWindow* w, const SHostPort& record) { return PortHandleOf(record) == port && !IsClosed(w); });
}

WindowRef HandleOf(const SHostPort& port)
{
  return reinterpret_cast<WindowRef>(const_cast<char*>(&port.windowHandle));
}

CGrafPtr PortHandleOf(const SHostPort& port)
{
  return reinterpret_cast<CGrafPtr>(const_cast<SHostPort*>(&port));
}

void OrderFront(SHostPort& port)
{
  std::uint64_t front = 0;
  FindHostWindow([&](NSWindow*, const SHostPort& other) {
    if (other.order > front)
      front = other.order;
    return false;
  });
  port.order = front + 1;
}

} // namespace Tessel::Platform::Cocoa::HostWindowRecords
