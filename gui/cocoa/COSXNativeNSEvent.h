#pragma once

// Objective-C++ only.
#import <AppKit/NSEvent.h>

#include "gui/cocoa/COSXNativeEvent.h"

namespace Tessel::GUI::Private {

// A message with one event argument (mouse, key, wheel, flags changed).
class COSXNativeNSEvent : public COSXNativeEvent
{
public:
  // The argument counts only when it is an NSEvent.
  COSXNativeNSEvent(id object, SEL selector, id event)
    : COSXNativeEvent(object, selector),
      m_event(event != nil && [event isKindOfClass:[NSEvent class]] ? static_cast<NSEvent*>(event) : nil)
  {
  }

  std::intptr_t CallSuper(NativeClassHandle superclass) override
  {
    return m_event == nil ? 0 : SendSuper(reinterpret_cast<Class>(superclass), m_event);
  }
  NativeEventObjectHandle GetNSEvent() override { return reinterpret_cast<NativeEventObjectHandle>(m_event); }

  NSEvent* GetEvent() const { return m_event; }

private:
  NSEvent* m_event;
};

} // namespace Tessel::GUI::Private
