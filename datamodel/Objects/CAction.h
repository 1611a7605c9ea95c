#pragma once

#include "datamodel/Objects/CActionInfo.h"
#include "datamodel/Objects/IAction.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TOwnership.h"

namespace Tessel::DataModel::Objects {

// A named command that the user triggers from a menu, a button or a
// built-in function of the editor. Execute runs the command while the
// action is enabled; a disabled action, or one without a command, ignores
// the trigger silently. The creator names it through GetActionInfo.
class CAction : public virtual IAction
{
public:
  // The command may be null; owned == 1 hands it over to the action. The
  // action starts enabled with an empty info; nothing fires.
  explicit CAction(Core::ICommand* command = nullptr, int owned = 1);
  CAction(const CAction&) = delete;
  CAction& operator=(const CAction&) = delete;

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
  IConstActionInfo& GetInfo() override { return m_info; }
  // Fires the enabled-changed event on a real change only.
  void SetEnabled(bool enabled) override;
  void Execute() override;

  // The info as its creator configures it.
  CActionInfo& GetActionInfo() { return m_info; }

private:
  CActionInfo m_info;
  Core::TOwnership<Core::ICommand> m_command;
  Core::CEventProvider m_enabledChangedEvent;
  bool m_enabled = true;
};

} // namespace Tessel::DataModel::Objects
