#pragma once

#include <atomic>
#include <memory>
#include <utility>

#include "foundation/Core/ICommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/IThreadInvoker.h"

namespace Tessel::System {

// A command that runs a member function of a target later, on a thread
// invoker's thread: Execute posts one request and returns at once, so two
// Executes before the first request has run make the member run twice.
//
// A request may still wait in the invoker when this command goes, and no
// invoker tells its posters when it runs or drops one. Each request is
// therefore a small forwarder, handed to the invoker owned, that carries a
// copy of the member command and shares a liveness token with this command;
// the destructor revokes the token, and a forwarder that runs afterwards does
// nothing. The invoker deletes the forwarder once it has run, been discarded,
// or been refused, so nothing leaks. Neither the target nor the invoker is
// owned: the target must outlive every request that may still run, the
// invoker this command.
//
// Threads: Execute may be called from any number of threads at once; it
// reads only what construction set and copies the token (no lock). The
// destructor must not overlap a forwarder's run: destroy the command on the
// invoker's thread (where the requests run) or once the invoker can run
// nothing more.
template <typename T>
class TAsyncCommand : public virtual Core::ICommand
{
public:
  using Method = typename Core::TCommand<T>::Method;

  // A null invoker makes Execute post nothing.
  TAsyncCommand(IThreadInvoker* invoker, T* object, Method method)
    : m_command(object, method), m_invoker(invoker), m_alive(std::make_shared<std::atomic<bool>>(true))
  {
  }
  ~TAsyncCommand() override { m_alive->store(false, std::memory_order_release); }
  TAsyncCommand(const TAsyncCommand&) = delete;
  TAsyncCommand& operator=(const TAsyncCommand&) = delete;

  // Allocates one forwarder; the invoker's answer is not needed, since a
  // refused forwarder is deleted by the invoker.
  void Execute() override
  {
    if (m_invoker != nullptr)
      m_invoker->InvokeAsync(new CForwarder(m_command, m_alive), true);
  }

private:
  // One posted request: runs the member command unless the command that
  // posted it has gone meanwhile.
  class CForwarder : public virtual Core::ICommand
  {
  public:
    CForwarder(const Core::TCommand<T>& command, std::shared_ptr<const std::atomic<bool>> alive)
      : m_command(command), m_alive(std::move(alive))
    {
    }

    void Execute() override
    {
      if (m_alive->load(std::memory_order_acquire))
        m_command.Execute();
    }

  private:
    Core::TCommand<T> m_command;
    std::shared_ptr<const std::atomic<bool>> m_alive;
  };

  Core::TCommand<T> m_command;
  IThreadInvoker* m_invoker;
  // Shared with every forwarder still held by the invoker.
  std::shared_ptr<std::atomic<bool>> m_alive;
};

} // namespace Tessel::System
