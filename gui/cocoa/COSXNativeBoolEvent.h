#pragma once

// Objective-C++ only.
#include "gui/cocoa/COSXNativeEvent.h"

namespace Tessel::GUI::Private {

// A message with one BOOL argument (setEnabled:).
class COSXNativeBoolEvent : public COSXNativeEvent
{
public:
  COSXNativeBoolEvent(id object, SEL selector, BOOL value) : COSXNativeEvent(object, selector), m_value(value) {}

  std::intptr_t CallSuper(NativeClassHandle superclass) override
  {
    return SendSuper(reinterpret_cast<Class>(superclass), m_value);
  }

  BOOL GetValue() const { return m_value; }

private:
  BOOL m_value;
};

} // namespace Tessel::GUI::Private
