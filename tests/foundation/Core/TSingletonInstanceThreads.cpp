/*
 * Lets eight threads claim and give back one shared instance 300 times each, so that it can be
 * created and deleted many times over. The probe's constructor checks that no other instance is
 * alive, and after the joins none may be left.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/Core/TSingletonInstance.h"
#include "foundation/System/CCriticalSection.h"

using Tessel::Core::TSingletonInstance;
using Tessel::System::CCriticalSection;

namespace {

// Fails when two instances ever live at once.
struct CProbe
{
  CProbe() { EXPECT_EQ(alive.fetch_add(1), 0); }
  ~CProbe() { --alive; }
  // Atomic because threads holding the same instance increment it at the same time.
  std::atomic<int> uses{0};
  static inline std::atomic<int> alive{0};
};

using Holder = TSingletonInstance<CProbe, CCriticalSection>;

TEST(TSingletonInstanceThreads, ConcurrentClaimsShareOneInstanceAtATime)
{
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 300; ++i)
      {
        Holder holder;
        CProbe* instance = holder.Acquire();
        ASSERT_NE(instance, nullptr);
        ++instance->uses;
        EXPECT_EQ(Holder::GetInstance(), instance);
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(CProbe::alive, 0);
  EXPECT_EQ(Holder::GetInstance(), nullptr);
}

} // namespace
