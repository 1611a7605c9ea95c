#pragma once

#include "datamodel/Objects/CActionInfo.h"
#include "datamodel/Objects/IAction.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel::Objects {

// An action that runs a member function of a target at once, on the caller's
// thread, whatever the enabled state (callers check it).
//
// The enabled state is cached, true at first. With an isEnabled member,
// IsEnabled asks the target and stores its answer in the cache. SetEnabled
// acts only when the value differs from the cache: it stores it, hands it to
// the setter member if any, and fires the wrapper's own event, unless the
// target has both a setter and an enabled-event member, since the target's
// event then arrives through the relay. With an enabled-event member the
// wrapper listens to that event of the target from construction to
// destruction and passes it on as its own, so listeners subscribe to the
// wrapper. The target (not owned) must outlive the wrapper, whose destructor
// still calls the event member; the info starts empty, for the owner to name.
//
// Threads: one thread at a time, the target's (in practice the GUI thread).
template <typename T>
class TActionWrapper : public virtual IAction
{
public:
  using ExecuteMember = void (T::*)();
  using IsEnabledMember = bool (T::*)() const;
  using EnabledEventMember = Core::IEventProvider& (T::*)();
  using SetEnabledMember = void (T::*)(bool);

  // The target and the execute member are not null; the last three members
  // may be. The setter comes last.
  TActionWrapper(T* target, ExecuteMember execute, IsEnabledMember isEnabled = nullptr,
                 EnabledEventMember enabledEvent = nullptr, SetEnabledMember setEnabled = nullptr)
    : m_command(target, execute),
      m_target(target),
      m_isEnabledMember(isEnabled),
      m_setEnabledMember(setEnabled),
      m_enabledEventMember(enabledEvent)
  {
    if (m_enabledEventMember != nullptr)
      (m_target->*m_enabledEventMember)().AddListener(m_relay);
  }
  ~TActionWrapper() override
  {
    if (m_enabledEventMember != nullptr)
      (m_target->*m_enabledEventMember)().RemoveListener(&m_relay);
  }
  TActionWrapper(const TActionWrapper&) = delete;
  TActionWrapper& operator=(const TActionWrapper&) = delete;

  bool IsEnabled() const override
  {
    if (m_isEnabledMember != nullptr)
      m_enabled = (m_target->*m_isEnabledMember)();
    return m_enabled;
  }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChanged; }
  IConstActionInfo& GetInfo() override { return m_info; }

  void SetEnabled(bool enabled) override
  {
    if (enabled == m_enabled)
      return;
    m_enabled = enabled;
    if (m_setEnabledMember != nullptr)
    {
      (m_target->*m_setEnabledMember)(enabled);
      if (m_enabledEventMember != nullptr)
        return;
    }
    m_enabledChanged.Notify();
  }

  void Execute() override { m_command.Execute(); }

  // The info as the owner names it.
  CActionInfo& GetActionInfo() { return m_info; }

private:
  void NotifyEnabledChanged() { m_enabledChanged.Notify(); }

  CActionInfo m_info;
  Core::TCommand<T> m_command;
  T* m_target;
  IsEnabledMember m_isEnabledMember;
  SetEnabledMember m_setEnabledMember;
  EnabledEventMember m_enabledEventMember;
  Core::CEventProvider m_enabledChanged;
  Core::TCommand<TActionWrapper> m_relay{this, &TActionWrapper::NotifyEnabledChanged};
  // Written by IsEnabled when the target answers.
  mutable bool m_enabled = true;
};

} // namespace Tessel::DataModel::Objects
