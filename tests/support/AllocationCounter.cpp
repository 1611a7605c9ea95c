#include "tests/support/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local std::size_t t_count = 0;
// What operator new holds now, every thread together.
std::atomic<std::ptrdiff_t> g_liveBytes{0};

void* CountedAllocate(std::size_t size)
{
  if (t_counting)
    ++t_count;
  if (size == 0)
    size = 1;
  if (void* p = std::malloc(size))
  {
    g_liveBytes.fetch_add(static_cast<std::ptrdiff_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}

void CountedFree(void* p)
{
  if (p != nullptr)
    g_liveBytes.fetch_sub(static_cast<std::ptrdiff_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

} // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  try { return CountedAllocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  try { return CountedAllocate(size); } catch (...) { return nullptr; }
}
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

namespace Tessel::Testing {

CAllocationCounter::CAllocationCounter()
  : m_startCount(t_count), m_wasCounting(t_counting)
{
  t_counting = true;
}

CAllocationCounter::~CAllocationCounter() { t_counting = m_wasCounting; }

std::size_t CAllocationCounter::GetCount() const { return t_count - m_startCount; }

std::ptrdiff_t CAllocationCounter::GetLiveBytes() { return g_liveBytes.load(std::memory_order_relaxed); }

} // namespace Tessel::Testing
