#pragma once

// Objective-C++ only.
#include "gui/cocoa/COSXNativeEvent.h"

namespace Tessel::GUI::Private {

// A message without arguments that answers BOOL; the superclass's answer is
// kept as the event's.
class COSXNativeBoolReturnEvent : public COSXNativeEvent
{
public:
  COSXNativeBoolReturnEvent(id object, SEL selector) : COSXNativeEvent(object, selector) {}

  std::intptr_t CallSuper(NativeClassHandle superclass) override
  {
    const std::intptr_t answer = SendSuper(reinterpret_cast<Class>(superclass));
    m_answer = answer != 0 ? YES : NO;
    return answer;
  }

  BOOL GetAnswer() const { return m_answer; }
  void SetAnswer(BOOL answer) { m_answer = answer; }

private:
  BOOL m_answer = NO;
};

} // namespace Tessel::GUI::Private
