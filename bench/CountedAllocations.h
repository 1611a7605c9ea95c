#pragma once

// Counts the C++ allocations a benchmark's code makes on its own thread.
// It replaces the global operator new (the library's operator delete frees
// what malloc gave): include it in exactly one source file of a benchmark
// program.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace Tessel::Benchmarks {

// Set while counting; the count of the thread's allocations meanwhile.
inline thread_local bool t_countingAllocations = false;
inline thread_local std::size_t t_countedAllocations = 0;

} // namespace Tessel::Benchmarks

void* operator new(std::size_t size)
{
  if (Tessel::Benchmarks::t_countingAllocations)
    ++Tessel::Benchmarks::t_countedAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  try
  {
    return operator new(size);
  }
  catch (...)
  {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
  return operator new(size, tag);
}

// What the replacements above took from malloc goes back to free (the
// library's operator delete need not be free: under AddressSanitizer it
// reports the mismatch). Not inlined: the compiler, seeing free called on
// what a new expression gave, would take the pair for a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept
{
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept
{
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept
{
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept
{
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept
{
  std::free(p);
}
