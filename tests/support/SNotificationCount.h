/*
 * Each run of the listening command adds one to a public count that a test can read or set back;
 * the event must outlive the object, whose destructor still calls it.
 */
#pragma once

#include "foundation/Core/IEventProvider.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::Testing {

// Counts the notifications of an event while it lives.
struct SNotificationCount
{
  explicit SNotificationCount(Core::IEventProvider& event) : m_event(event) { m_event.AddListener(m_command); }
  ~SNotificationCount() { m_event.RemoveListener(&m_command); }
  // The command's lambda holds this object's address, so a copied lambda would still add to the
  // original's count.
  SNotificationCount(const SNotificationCount&) = delete;
  SNotificationCount& operator=(const SNotificationCount&) = delete;

  int count = 0;

private:
  Core::IEventProvider& m_event;
  CFunctionCommand m_command{[this] { ++count; }};
};

} // namespace Tessel::Testing
