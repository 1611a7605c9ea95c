#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local std::size_t t_count = 0;

void* CountedAllocate(std::size_t size)
{
  if (t_counting)
    ++t_count;
  if (size == 0)
    size = 1;
  if (void* p = std::malloc(size))
    return p;
  throw std::bad_alloc();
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
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Tessel::Testing {

CAllocationCounter::CAllocationCounter()
  : m_startCount(t_count), m_wasCounting(t_counting)
{
  t_counting = true;
}

CAllocationCounter::~CAllocationCounter() { t_counting = m_wasCounting; }

std::size_t CAllocationCounter::GetCount() const { return t_count - m_startCount; }

} // namespace Tessel::Testing
