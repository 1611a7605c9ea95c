#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IEnable.h"

namespace Tessel::Core {

// The plain enabled state: a new object is enabled, and the event fires only
// on a real change, after the new state is stored.
class CEnable : public virtual IEnable
{
public:
  CEnable() = default;
  CEnable(const CEnable&) = delete;
  CEnable& operator=(const CEnable&) = delete;

  bool IsEnabled() const override { return m_enabled; }
  IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
  void SetEnabled(bool enabled) override;

private:
  bool m_enabled = true;
  CEventProvider m_enabledChangedEvent;
};

} // namespace Tessel::Core
