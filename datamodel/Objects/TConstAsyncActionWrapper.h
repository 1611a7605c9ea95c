#pragma once

#include "datamodel/Objects/CActionInfo.h"
#include "datamodel/Objects/IConstAction.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/IThreadInvoker.h"
#include "foundation/System/TAsyncCommand.h"

namespace Tessel::DataModel::Objects {

// An action that posts a member function of a target to a thread invoker:
// Execute returns at once, and the member runs later on the invoker's thread,
// once per Execute, whatever the enabled state (callers check it). A request
// still pending when the wrapper goes never runs (see System::TAsyncCommand).
//
// The enabled state is the target's: the isEnabled member, asked on every
// IsEnabled (always enabled without one). With an enabled-event member the
// wrapper listens to that event of the target from construction to
// destruction and passes it on as its own, so listeners subscribe to the
// wrapper. The target (not owned) must outlive the wrapper, whose destructor
// still calls the event member; the info starts empty, for the owner to name.
//
// Threads: Execute may be called from any thread at once (no lock; see
// TAsyncCommand). Everything else, destruction included, happens on the
// invoker's thread, where the target's event fires.
template <typename T>
class TConstAsyncActionWrapper : public virtual IConstAction
{
public:
  using ExecuteMember = void (T::*)();
  using IsEnabledMember = bool (T::*)() const;
  using EnabledEventMember = Core::IEventProvider& (T::*)();

  // The target and the execute member are not null; the last two members may
  // be.
  TConstAsyncActionWrapper(System::IThreadInvoker* invoker, T* target, ExecuteMember execute,
                           IsEnabledMember isEnabled = nullptr, EnabledEventMember enabledEvent = nullptr)
    : m_asyncCommand(invoker, target, execute),
      m_target(target),
      m_isEnabledMember(isEnabled),
      m_enabledEventMember(enabledEvent)
  {
    if (m_enabledEventMember != nullptr)
      (m_target->*m_enabledEventMember)().AddListener(m_relay);
  }
  ~TConstAsyncActionWrapper() override
  {
    if (m_enabledEventMember != nullptr)
      (m_target->*m_enabledEventMember)().RemoveListener(&m_relay);
  }
  TConstAsyncActionWrapper(const TConstAsyncActionWrapper&) = delete;
  TConstAsyncActionWrapper& operator=(const TConstAsyncActionWrapper&) = delete;

  bool IsEnabled() const override
  {
    return m_isEnabledMember == nullptr || (m_target->*m_isEnabledMember)();
  }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChanged; }
  IConstActionInfo& GetInfo() override { return m_info; }
  // Posts one request; the invoker's answer is not needed.
  void Execute() override { m_asyncCommand.Execute(); }

  // The info as the owner names it.
  CActionInfo& GetActionInfo() { return m_info; }

private:
  void NotifyEnabledChanged() { m_enabledChanged.Notify(); }

  CActionInfo m_info;
  System::TAsyncCommand<T> m_asyncCommand;
  T* m_target;
  IsEnabledMember m_isEnabledMember;
  EnabledEventMember m_enabledEventMember;
  Core::CEventProvider m_enabledChanged;
  Core::TCommand<TConstAsyncActionWrapper> m_relay{this, &TConstAsyncActionWrapper::NotifyEnabledChanged};
};

} // namespace Tessel::DataModel::Objects
