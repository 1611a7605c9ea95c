#pragma once

#include <atomic>
#include <thread>

namespace Tessel::Testing {

// Makes a concurrency test's reads overlap its writes however the scheduler
// runs the threads: the reader counts its rounds (Read), and the writer,
// midway through its writes, waits (AwaitReads) until the reader has
// finished a round that began after it asked. Without it, a loaded machine
// may run every write before the reader's first round.
class CReaderHandshake
{
public:
  void Read() { m_reads.fetch_add(1); }

  void AwaitReads() const
  {
    // The round in progress when asked may have begun before: wait for the
    // one after it.
    const int asked = m_reads.load();
    while (m_reads.load() < asked + 2)
      std::this_thread::yield();
  }

  int Reads() const { return m_reads.load(); }

private:
  std::atomic<int> m_reads{0};
};

} // namespace Tessel::Testing
