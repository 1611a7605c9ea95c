#pragma once

// Objective-C++ only.
#include <objc/runtime.h>

#include <cstdint>

#include "gui/GUI/IEvent.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI::Private {

// A Cocoa message without arguments, as handled by a method of a run-time
// class: its receiver and selector. The refinements add the message's
// arguments. Built on the stack for one call; retains nothing.
class COSXNativeEvent : public virtual IEvent, public virtual INativeEvent
{
public:
  COSXNativeEvent(id object, SEL selector) : m_object(object), m_selector(selector) {}

  INativeEvent& GetNativeEvent() const override { return const_cast<COSXNativeEvent&>(*this); }
  // Sends the message to superclass's implementation on behalf of the
  // receiver; 0 (and nothing sent) without a selector or superclass, or
  // when superclass does not implement it.
  std::intptr_t CallSuper(NativeClassHandle superclass) override;
  NativeObjectHandle GetObject() override { return reinterpret_cast<NativeObjectHandle>(m_object); }
  NativeSelectorHandle GetSelector() override
  {
    // SEL is a pointer to const with GCC, a type of its own with Clang.
    return reinterpret_cast<NativeSelectorHandle>(reinterpret_cast<std::uintptr_t>(m_selector));
  }
  NativeEventObjectHandle GetNSEvent() override { return nullptr; }
  void* GetArguments() override { return nullptr; }

  id GetReceiver() const { return m_object; }
  SEL GetNativeSelector() const { return m_selector; }

protected:
  // The superclass's implementation of the selector, null when it should
  // not or cannot be called.
  IMP SuperImplementation(Class superclass) const;
  // What the superclass's method answers: 0 for none, a BOOL widened, an
  // object or pointer as an integer.
  template <typename... A>
  std::intptr_t SendSuper(Class superclass, A... arguments);

private:
  // 'v' for no result (or one not carried back), 'c' for a BOOL or other
  // byte, 'p' for an object, pointer or integer.
  static char ResultKind(Class superclass, SEL selector);

  id m_object;
  SEL m_selector;
};

template <typename... A>
std::intptr_t COSXNativeEvent::SendSuper(Class superclass, A... arguments)
{
  const IMP implementation = SuperImplementation(superclass);
  if (implementation == nullptr)
    return 0;
  switch (ResultKind(superclass, m_selector))
  {
    case 'c':
      return OSXRuntime::FromImplementation<unsigned char (*)(id, SEL, A...)>(implementation)(m_object, m_selector,
                                                                                 arguments...);
    case 'p':
      return OSXRuntime::FromImplementation<std::intptr_t (*)(id, SEL, A...)>(implementation)(m_object, m_selector,
                                                                                 arguments...);
    default:
      OSXRuntime::FromImplementation<void (*)(id, SEL, A...)>(implementation)(m_object, m_selector, arguments...);
      return 0;
  }
}

} // namespace Tessel::GUI::Private
