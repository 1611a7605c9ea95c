#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// A bounded first-in first-out queue that any number of threads push to and
// pop from without locking or allocating: what the host records for a
// plug-in's audio thread goes through it.
//
// Each cell carries a sequence number that says whose turn it is: a pusher
// claims the position equal to the cell's sequence and publishes the value
// by raising it by one; a popper claims the cell whose sequence is one past
// its position and frees it for the next lap by raising it to position +
// capacity. A full queue refuses the push.
template <typename T, std::size_t kCapacity>
class TLockFreeQueue
{
  static_assert(kCapacity >= 2 && (kCapacity & (kCapacity - 1)) == 0, "the capacity is a power of two");
  static_assert(std::atomic<std::size_t>::is_always_lock_free, "an audio thread pushes without a lock");

public:
  TLockFreeQueue()
  {
    for (std::size_t i = 0; i < kCapacity; ++i)
      m_cells[i].sequence.store(i, std::memory_order_relaxed);
  }
  TLockFreeQueue(const TLockFreeQueue&) = delete;
  TLockFreeQueue& operator=(const TLockFreeQueue&) = delete;

  // False when the queue is full.
  bool Push(const T& value)
  {
    std::size_t position = m_pushPosition.load(std::memory_order_relaxed);
    for (;;)
    {
      SCell& cell = m_cells[position & (kCapacity - 1)];
      const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
      const auto lead = static_cast<std::intptr_t>(sequence) - static_cast<std::intptr_t>(position);
      if (lead == 0)
      {
        if (m_pushPosition.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
        {
          cell.value = value;
          cell.sequence.store(position + 1, std::memory_order_release);
          return true;
        }
      }
      else if (lead < 0)
      {
        return false;
      }
      else
      {
        position = m_pushPosition.load(std::memory_order_relaxed);
      }
    }
  }

  // False when the queue is empty.
  bool Pop(T& value)
  {
    std::size_t position = m_popPosition.load(std::memory_order_relaxed);
    for (;;)
    {
      SCell& cell = m_cells[position & (kCapacity - 1)];
      const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
      const auto lead = static_cast<std::intptr_t>(sequence) - static_cast<std::intptr_t>(position + 1);
      if (lead == 0)
      {
        if (m_popPosition.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
        {
          value = cell.value;
          cell.sequence.store(position + kCapacity, std::memory_order_release);
          return true;
        }
      }
      else if (lead < 0)
      {
        return false;
      }
      else
      {
        position = m_popPosition.load(std::memory_order_relaxed);
      }
    }
  }

private:
  struct SCell
  {
    std::atomic<std::size_t> sequence;
    T value;
  };

  std::array<SCell, kCapacity> m_cells;
  std::atomic<std::size_t> m_pushPosition{0};
  std::atomic<std::size_t> m_popPosition{0};
};

} // namespace Tessel::Platform::HostLibrary
