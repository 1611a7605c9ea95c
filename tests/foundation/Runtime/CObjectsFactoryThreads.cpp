/*
 * Creates objects through the shared registry from several threads, first with the registry at
 * rest and then while a module is loaded and unloaded. The static registration below files CProbe
 * before the tests run. The threads only count failures in an atomic, and the main thread checks
 * the total after joining them.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Runtime/TObjectRegistration.h"
#include "tests/foundation/Runtime/ProbeObjects.h"
#include "tests/support/TestPaths.h"

namespace {

const Tessel::Runtime::TObjectRegistration<Probes::CProbe, Probes::IProbe> s_probe;

} // namespace

// Registrations are done at load; lookups afterwards only read the registry
// and may come from any thread at once.
TEST(CObjectsFactoryThreads, ConcurrentCreation)
{
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&failures] {
      for (int i = 0; i < 2000; ++i)
      {
        auto* probe = static_cast<Probes::IProbe*>(
          Tessel::Runtime::CreateObject(Probes::CProbe::kClassGUID, Probes::IProbe::kInterfaceGUID));
        if (probe == nullptr)
          ++failures;
        // Deleting through IProbe works because its destructor is virtual; a null pointer is
        // simply ignored.
        delete probe;
        if (Tessel::Runtime::CreateObject("{00000000-0000-0000-0000-000000000000}", Probes::IProbe::kInterfaceGUID) !=
            nullptr)
          ++failures;
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
}

// A module loaded and unloaded meanwhile files and withdraws its factories
// while other threads look theirs up.
TEST(CObjectsFactoryThreads, ModulesComeAndGoWhileOthersCreate)
{
  // The threads hold references to both atomics, so they must be joined before this scope ends.
  std::atomic<bool> done{false};
  std::atomic<int> failures{0};
  std::vector<std::thread> creators;
  for (int t = 0; t < 3; ++t)
    creators.emplace_back([&] {
      while (!done)
      {
        auto* probe = static_cast<Probes::IProbe*>(
          Tessel::Runtime::CreateObject(Probes::CProbe::kClassGUID, Probes::IProbe::kInterfaceGUID));
        if (probe == nullptr)
          ++failures;
        delete probe;
      }
    });
  for (int load = 0; load < 50; ++load)
  {
    void* module = dlopen(TESSEL_FACTORY_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(module, nullptr) << dlerror();
    // Leaves the loop instead of asserting: a fatal assertion would return while the threads are
    // still joinable, and destroying a joinable std::thread ends the process.
    if (module == nullptr || dlclose(module) != 0)
      break;
  }
  done = true;
  for (std::thread& thread : creators)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
}
