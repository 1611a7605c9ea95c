#pragma once

#include "foundation/Core/IEventProvider.h"
#include "foundation/Core/INotify.h"
#include "foundation/Core/TListenerList.h"

namespace Tessel::Core {

// The listener list behind every change notification. Notify runs the
// listeners in the order they were added; a listener still running from an
// earlier notification of this provider is skipped, which ends loops between
// objects that follow each other. Used from one thread at a time (see
// Tessel::System::CMTEventProvider for the locked form).
//
// Destroying the provider leaves its listener commands alive.
class CEventProvider : public virtual IEventProvider, public virtual INotify
{
public:
  CEventProvider() = default;
  CEventProvider(const CEventProvider&) = delete;
  CEventProvider& operator=(const CEventProvider&) = delete;
  ~CEventProvider() override;

  void AddListener(ICommand* command) override;
  void AddListener(ICommand& command) override;
  void RemoveListener(ICommand*& command, bool deleteCommand) override;
  void RemoveListener(ICommand* command) override;
  void Notify() const override;

private:
  // Mutable: notifying flips the entries' running flags.
  mutable TListenerList<ICommand> m_listeners;
};

} // namespace Tessel::Core
