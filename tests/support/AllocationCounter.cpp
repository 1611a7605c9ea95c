#include "tests/support/AllocationCounter.h"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local std::size_t t_count = 0;
// The bytes asked of operator new and not yet given back, every thread
// together.
std::atomic<std::ptrdiff_t> g_liveBytes{0};

// Each block starts with the size it was asked for, in a header that keeps
// the block aligned as malloc's is: the allocator's own size of a block is
// no measure, as malloc hands out a whole free chunk when what would be left
// of it is too small to keep (the same 35-byte request takes 40 bytes or
// 56, depending on what was freed before).
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(kHeader >= sizeof(std::size_t), "the header holds a size");

void* CountedAllocate(std::size_t size)
{
  if (t_counting)
    ++t_count;
  if (size == 0)
    size = 1;
  if (size <= SIZE_MAX - kHeader)
  {
    if (auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size)))
    {
      *reinterpret_cast<std::size_t*>(block) = size;
      // A write just before the object is still caught.
      ASAN_POISON_MEMORY_REGION(block, kHeader);
      g_liveBytes.fetch_add(static_cast<std::ptrdiff_t>(size), std::memory_order_relaxed);
      return block + kHeader;
    }
  }
  throw std::bad_alloc();
}

void CountedFree(void* p)
{
  if (p == nullptr)
    return;
  unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
  ASAN_UNPOISON_MEMORY_REGION(block, kHeader);
  g_liveBytes.fetch_sub(static_cast<std::ptrdiff_t>(*reinterpret_cast<std::size_t*>(block)), std::memory_order_relaxed);
  std::free(block);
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
