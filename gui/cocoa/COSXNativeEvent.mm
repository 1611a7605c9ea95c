#include "gui/cocoa/COSXNativeEvent.h"

#include <objc/message.h>

#include <cstring>

namespace Tessel::GUI::Private {

std::intptr_t COSXNativeEvent::CallSuper(NativeClassHandle superclass)
{
  return SendSuper(reinterpret_cast<Class>(superclass));
}

IMP COSXNativeEvent::SuperImplementation(Class superclass) const
{
  if (m_selector == nullptr || superclass == Nil || m_object == nil ||
      !class_respondsToSelector(superclass, m_selector))
    return nullptr;
  // GNU's run time has no objc_msgSendSuper: the implementation is looked up
  // and called as the function it is.
  objc_super target = {m_object, superclass};
  return objc_msg_lookup_super(&target, m_selector);
}

char COSXNativeEvent::ResultKind(Class superclass, SEL selector)
{
  const Method method = class_getInstanceMethod(superclass, selector);
  const char* types = method != nullptr ? method_getTypeEncoding(method) : nullptr;
  if (types == nullptr)
    return 'v';
  // Type qualifiers (const, in, out, oneway ...) come before the type.
  while (*types != 0 && std::strchr("rnNoORV", *types) != nullptr)
    ++types;
  switch (*types)
  {
    case 'c':
    case 'C':
    case 'B':
      return 'c';
    case '@':
    case '#':
    case ':':
    case '^':
    case '*':
    case 'i':
    case 'I':
    case 'l':
    case 'L':
    case 'q':
    case 'Q':
      return 'p';
    default:
      return 'v';
  }
}

} // namespace Tessel::GUI::Private
