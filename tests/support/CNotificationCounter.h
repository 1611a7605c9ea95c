/*
 * Adds its own command as a listener on construction and removes it on destruction, so the event
 * provider must outlive the counter.
 */
#pragma once

#include "foundation/Core/IEventProvider.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::Testing {

// Counts the notifications of an event provider while it lives.
class CNotificationCounter
{
public:
  explicit CNotificationCounter(Core::IEventProvider& event) : m_event(event) { m_event.AddListener(&m_command); }
  ~CNotificationCounter() { m_event.RemoveListener(&m_command); }
  CNotificationCounter(const CNotificationCounter&) = delete;
  CNotificationCounter& operator=(const CNotificationCounter&) = delete;

  int count = 0;

private:
  Core::IEventProvider& m_event;
  // Holds this, which is one reason the counter cannot be copied.
  CFunctionCommand m_command{[this] { ++count; }};
};

} // namespace Tessel::Testing
