#pragma once

#include <set>

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"

namespace Tessel::Testing {

// An event provider that knows which commands are registered with it, so a
// test can see what an object leaves behind.
class CCountingEventProvider : public Core::CEventProvider
{
public:
  using Core::CEventProvider::AddListener;
  using Core::CEventProvider::RemoveListener;

  void AddListener(Core::ICommand* command) override
  {
    m_listeners.insert(command);
    Core::CEventProvider::AddListener(command);
  }
  void RemoveListener(Core::ICommand* command) override
  {
    m_listeners.erase(command);
    Core::CEventProvider::RemoveListener(command);
  }
  void RemoveListener(Core::ICommand*& command, bool deleteCommand) override
  {
    m_listeners.erase(command);
    Core::CEventProvider::RemoveListener(command, deleteCommand);
  }

  int GetListenerCount() const { return static_cast<int>(m_listeners.size()); }

private:
  std::multiset<Core::ICommand*> m_listeners;
};

} // namespace Tessel::Testing
