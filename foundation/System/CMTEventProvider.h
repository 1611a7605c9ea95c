#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/System/CCriticalSection.h"

namespace Tessel::System {

// The thread-safe event provider: adding, removing and notifying run under
// the provider's own recursive lock. Notify holds it while the listeners run,
// so a listener may add, remove or notify on the same provider from the
// notifying thread, while other threads wait until the notification has
// ended. Listeners run on the thread that calls Notify and must not wait for
// another thread that needs this provider.
class CMTEventProvider : public Core::CEventProvider
{
public:
  CMTEventProvider() = default;
  ~CMTEventProvider() override;

  void AddListener(Core::ICommand* command) override;
  void AddListener(Core::ICommand& command) override;
  void RemoveListener(Core::ICommand*& command, bool deleteCommand) override;
  void RemoveListener(Core::ICommand* command) override;
  void Notify() const override;

private:
  // Mutable: Notify is const.
  mutable CCriticalSection m_lock;
};

} // namespace Tessel::System
