#pragma once

// Objective-C++ only.
#import <Foundation/NSGeometry.h>

#include "gui/cocoa/COSXNativeEvent.h"

namespace Tessel::GUI::Private {

// hitTest:, with the point; the superclass's answer is kept as the event's.
class COSXNativeHitTestEvent : public COSXNativeEvent
{
public:
  COSXNativeHitTestEvent(id object, SEL selector, NSPoint point)
    : COSXNativeEvent(object, selector), m_point(point)
  {
  }

  std::intptr_t CallSuper(NativeClassHandle superclass) override
  {
    const std::intptr_t answer = SendSuper(reinterpret_cast<Class>(superclass), m_point);
    m_answer = reinterpret_cast<id>(answer);
    return answer;
  }
  void* GetArguments() override { return &m_point; }

  // The view hit, nil until the superclass answered.
  id GetAnswer() const { return m_answer; }
  void SetAnswer(id answer) { m_answer = answer; }

private:
  NSPoint m_point;
  id m_answer = nil;
};

} // namespace Tessel::GUI::Private
