/*
 * Carries a notification handler's argument, so that CallSuper can hand the same object to the
 * superclass's handler.
 */
#pragma once

// Objective-C++ only.
#include "gui/cocoa/COSXNativeEvent.h"

namespace Tessel::GUI::Private {

// A notification handler's message, with the notification.
class COSXNativeNotificationEvent : public COSXNativeEvent
{
public:
  COSXNativeNotificationEvent(id object, SEL selector, id notification)
    : COSXNativeEvent(object, selector), m_notification(notification)
  {
  }

  std::intptr_t CallSuper(NativeClassHandle superclass) override
  {
    // A nil notification is still sent on, whereas COSXNativeNSEvent answers 0 without sending for
    // a nil event.
    return SendSuper(reinterpret_cast<Class>(superclass), m_notification);
  }

  id GetNotification() const { return m_notification; }

private:
  id m_notification;
};

} // namespace Tessel::GUI::Private
