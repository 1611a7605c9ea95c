#include "foundation/System/CTimerWithThreadSynchronization.h"

#include "foundation/Core/CAutoLock.h"
#include "foundation/System/ISkippableTick.h"

namespace Tessel::System {

using Core::CAutoLock;
using Core::ICommand;

namespace {

// Ticks dropped in a row before one is posted again.
constexpr int kMaxSkipped = 15;

} // namespace

// A tick on the target thread.
class CTimerWithThreadSynchronization::CPostedTick : public virtual ICommand
{
public:
  explicit CPostedTick(std::shared_ptr<CClientState> state) : m_state(std::move(state)) {}

  void Execute() override
  {
    if (!m_state->live)
      return;
    {
      CAutoLock lock(&m_state->lock);
      m_state->ready = true;
    }
    m_state->command->Execute();
  }

private:
  std::shared_ptr<CClientState> m_state;
};

// The command registered with the underlying provider for one timer; runs
// on the clock thread. Idle, for a clock that sleeps, while no tick waits on
// the target and the command (skippable) has nothing to do.
class CTimerWithThreadSynchronization::CThreadSyncCommandAdapter : public virtual ISkippableTick
{
public:
  CThreadSyncCommandAdapter(ICommand* command, IThreadInvoker* target)
    : m_state(std::make_shared<CClientState>(command))
    , m_skippable(dynamic_cast<ISkippableTick*>(command))
    , m_target(target)
  {
  }

  void Execute() override
  {
    {
      CAutoLock lock(&m_state->lock);
      if (!m_state->ready && m_state->skipped <= kMaxSkipped)
      {
        ++m_state->skipped;
        return;
      }
      // A tick with nothing to do is not worth waking the target for. The
      // command is asked only while its timer is live: removal waits for
      // this run to end before the command may go.
      if (m_state->ready && m_skippable != nullptr && m_state->live && m_skippable->SkipTick())
        return;
      m_state->ready = false;
      m_state->skipped = 0;
    }
    m_target->InvokeAsync(new CPostedTick(m_state), true);
  }

  bool SkipTick() override { return IsIdle(); }

  bool IsIdle() override
  {
    CAutoLock lock(&m_state->lock);
    if (!m_state->live)
      return true;
    return m_state->ready && m_skippable != nullptr && m_skippable->IsIdle();
  }

  void Disable() { m_state->live = false; }

private:
  std::shared_ptr<CClientState> m_state;
  ISkippableTick* const m_skippable;
  IThreadInvoker* m_target;
};

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target)
  : m_provider(provider), m_target(target)
{
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
  for (auto& item : m_adapters)
    Unregister(item.second);
  m_adapters.clear();
}

void CTimerWithThreadSynchronization::AddTimer(int periodMilliseconds, ICommand* command)
{
  if (command == nullptr || m_provider == nullptr || m_target == nullptr)
    return;
  CThreadSyncCommandAdapter*& adapter = m_adapters[command];
  if (adapter == nullptr)
    adapter = new CThreadSyncCommandAdapter(command, m_target);
  m_provider->AddTimer(periodMilliseconds, adapter);
}

void CTimerWithThreadSynchronization::RemoveTimer(ICommand*& command, bool deleteCommand)
{
  const auto found = m_adapters.find(command);
  if (found != m_adapters.end())
  {
    CThreadSyncCommandAdapter* const adapter = found->second;
    m_adapters.erase(found);
    Unregister(adapter);
  }
  if (deleteCommand)
  {
    delete command;
    command = nullptr;
  }
}

void CTimerWithThreadSynchronization::Unregister(CThreadSyncCommandAdapter* adapter)
{
  adapter->Disable();
  // Returns once a run of the adapter in progress on the clock thread has
  // ended, and deletes it.
  ICommand* registered = adapter;
  m_provider->RemoveTimer(registered, true);
}

} // namespace Tessel::System
