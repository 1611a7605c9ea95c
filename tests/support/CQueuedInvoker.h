#pragma once

#include <deque>
#include <mutex>
#include <utility>

#include "foundation/Core/ICommand.h"
#include "foundation/System/IThreadInvoker.h"

namespace Tessel::Testing {

// A thread invoker whose thread is the test's: posted commands wait, from
// any thread, until the test drains them on its own thread, as a serializer
// does on its ticks; synchronous ones run at once on the caller's thread.
class CQueuedInvoker : public virtual System::IThreadInvoker
{
public:
  CQueuedInvoker() = default;
  CQueuedInvoker(const CQueuedInvoker&) = delete;
  CQueuedInvoker& operator=(const CQueuedInvoker&) = delete;
  ~CQueuedInvoker() override { Discard(); }

  bool InvokeAndWait(Core::ICommand* command, bool owned) override
  {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_waits;
    }
    command->Execute();
    if (owned)
      delete command;
    return true;
  }

  bool InvokeAsync(Core::ICommand* command, bool owned) override
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.emplace_back(command, owned);
    ++m_posts;
    return true;
  }

  // Runs what was posted before the call; returns how many ran.
  int Drain()
  {
    std::deque<std::pair<Core::ICommand*, bool>> batch;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      batch.swap(m_queue);
    }
    for (const auto& [command, owned] : batch)
    {
      command->Execute();
      if (owned)
        delete command;
    }
    return static_cast<int>(batch.size());
  }

  // Drops what was posted, unrun, as an owner does before destroying what
  // the commands refer to.
  void Discard()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [command, owned] : m_queue)
      if (owned)
        delete command;
    m_queue.clear();
  }

  int Queued() const
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_queue.size());
  }
  int Posts() const
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_posts;
  }
  int Waits() const
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waits;
  }

private:
  mutable std::mutex m_mutex;
  std::deque<std::pair<Core::ICommand*, bool>> m_queue;
  int m_posts = 0;
  int m_waits = 0;
};

} // namespace Tessel::Testing
