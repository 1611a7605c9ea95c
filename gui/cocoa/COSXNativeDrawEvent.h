/*
 * Carries the rectangle of a drawRect: call, so that CallSuper can pass it on.
 */
#pragma once

// Objective-C++ only.
#import <Foundation/NSGeometry.h>

#include "gui/cocoa/COSXNativeEvent.h"

namespace Tessel::GUI::Private {

// drawRect:, with the rectangle to draw.
class COSXNativeDrawEvent : public COSXNativeEvent
{
public:
  COSXNativeDrawEvent(id object, SEL selector, NSRect rect) : COSXNativeEvent(object, selector), m_rect(rect) {}

  std::intptr_t CallSuper(NativeClassHandle superclass) override
  {
    return SendSuper(reinterpret_cast<Class>(superclass), m_rect);
  }
  // Points at the member itself: valid only while the event lives, and a change through it reaches
  // a later CallSuper.
  void* GetArguments() override { return &m_rect; }

private:
  NSRect m_rect;
};

} // namespace Tessel::GUI::Private
