#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "gui/cocoa/CLockedObjectList.h"
#include "gui/cocoa/CWidgetAdapterMap.h"
#include "gui/cocoa/IObjectAdapter.h"

namespace Tessel::GUI {
namespace {

// Stand-ins for views and adapters: the map only compares and hands back
// the pointers.
const void* View(int thread, int i)
{
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x1000 + (thread * 1000 + i) * 16));
}

CWidgetAdapter* Adapter(int thread, int i)
{
  return reinterpret_cast<CWidgetAdapter*>(static_cast<std::uintptr_t>(0x900000 + (thread * 1000 + i) * 16));
}

// The methods of adopted views look their adapters up on the GUI thread
// while adapters still alive at exit leave the map from the exiting thread:
// threads inserting, finding and erasing their own entries and reading the
// others' never see a wrong adapter.
TEST(CWidgetAdapterMapThreads, ThreadsInsertFindAndEraseTheirOwnEntries)
{
  constexpr int kThreads = 4;
  constexpr int kViews = 300;
  CWidgetAdapterMap map;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kViews; ++i)
      {
        map.Insert(View(t, i), Adapter(t, i));
        if (map.Find(View(t, i)) != Adapter(t, i))
          ++wrong;
        // Another thread's entry is either absent or its own adapter.
        CWidgetAdapter* other = map.Find(View((t + 1) % kThreads, i));
        if (other != nullptr && other != Adapter((t + 1) % kThreads, i))
          ++wrong;
        if (i % 2 == 0)
          map.Erase(View(t, i), Adapter(t, i));
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(0, wrong.load());
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kViews; ++i)
      EXPECT_EQ(i % 2 == 0 ? nullptr : Adapter(t, i), map.Find(View(t, i)));
}

class CCountedAdapter : public IObjectAdapter
{
public:
  CCountedAdapter(CLockedObjectList& list, std::atomic<int>& deleted) : m_list(list), m_deleted(deleted)
  {
    m_list.Add(this);
  }
  ~CCountedAdapter() override
  {
    m_list.Remove(this);
    ++m_deleted;
  }
  void DetachView() override {}

private:
  CLockedObjectList& m_list;
  std::atomic<int>& m_deleted;
};

// Adapters join the list on their threads while another thread empties it
// again and again, as the exiting thread does: each adapter is detached and
// deleted exactly once.
TEST(CWidgetAdapterMapThreads, AdaptersJoinWhileTheListIsEmptied)
{
  constexpr int kThreads = 3;
  constexpr int kAdapters = 200;
  std::atomic<int> deleted{0};
  std::atomic<int> adding{kThreads};
  CLockedObjectList list;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kAdapters; ++i)
        new CCountedAdapter(list, deleted);
      --adding;
    });
  std::thread emptying([&] {
    while (adding.load() > 0)
      list.DetachAndDeleteAll();
    list.DetachAndDeleteAll();
  });
  for (std::thread& thread : threads)
    thread.join();
  emptying.join();
  EXPECT_EQ(kThreads * kAdapters, deleted.load());
  EXPECT_EQ(0, list.GetCount());
}

} // namespace
} // namespace Tessel::GUI
