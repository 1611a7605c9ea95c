/*
 * Runs three producers and two consumers on one small queue, then checks the tallies once all
 * threads are joined. Items carry their producer and sequence number, so each consumer can check
 * order by itself. The consumers share only the queue and the count of items taken, which tells
 * them when to stop.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/HostLibrary/TLockFreeQueue.h"

using Tessel::Platform::HostLibrary::TLockFreeQueue;

namespace {

struct SItem
{
  int producer = -1;
  int sequence = -1;
};

} // namespace

// Several threads push while two take: every item arrives exactly once, and
// each producer's items arrive in the order it pushed them.
TEST(TLockFreeQueueThreads, ProducersAndConsumersShareOneQueue)
{
  constexpr int kProducers = 3;
  constexpr int kItems = 20000;
  TLockFreeQueue<SItem, 64> queue;
  std::atomic<int> taken{0};

  std::vector<std::thread> threads;
  for (int p = 0; p < kProducers; ++p)
    threads.emplace_back([&queue, p] {
      // A full queue refuses the push, so the same item is retried before the next one, which
      // keeps the sequence ascending.
      for (int i = 0; i < kItems; ++i)
        while (!queue.Push(SItem{p, i}))
          std::this_thread::yield();
    });
  // One row per consumer, so no lock is needed; -1 lets sequence 0 pass the first comparison.
  std::vector<std::vector<int>> last(2, std::vector<int>(kProducers, -1));
  std::vector<int> counts(static_cast<std::size_t>(kProducers) * 2, 0);
  for (int c = 0; c < 2; ++c)
    threads.emplace_back([&, c] {
      SItem item;
      while (taken.load() < kProducers * kItems)
      {
        if (!queue.Pop(item))
        {
          std::this_thread::yield();
          continue;
        }
        taken.fetch_add(1);
        auto& previous = last[static_cast<std::size_t>(c)][static_cast<std::size_t>(item.producer)];
        EXPECT_GT(item.sequence, previous) << "producer " << item.producer;
        previous = item.sequence;
        // Consumer 1 with producer 2 lands in slot 1 * 3 + 2 = 5.
        ++counts[static_cast<std::size_t>(c * kProducers + item.producer)];
      }
    });
  for (std::thread& thread : threads)
    thread.join();

  for (int p = 0; p < kProducers; ++p)
    EXPECT_EQ(counts[static_cast<std::size_t>(p)] + counts[static_cast<std::size_t>(kProducers + p)], kItems) << p;
  SItem rest;
  EXPECT_FALSE(queue.Pop(rest));
}
