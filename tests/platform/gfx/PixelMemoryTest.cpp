#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/PixelMemory.h"

using namespace Tessel::Platform::Gfx;

namespace {

// Buffers small and large, freed at once, in between and out of order: each
// is zero-filled, aligned, and apart from every other one alive.
TEST(PixelMemory, BuffersAreFreshZeroedAndApart)
{
  struct SBuffer
  {
    unsigned char* start;
    size_t size;
  };
  std::vector<SBuffer> alive;
  const size_t sizes[] = {64, 300 << 10, 1 << 20, 5 << 20, 700 << 10, 2 << 20, 100, 3 << 20};
  for (int round = 0; round < 3; ++round)
  {
    for (const size_t size : sizes)
    {
      SCOPED_TRACE(size);
      auto* start = static_cast<unsigned char*>(AllocatePixels(size));
      ASSERT_NE(nullptr, start);
      EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(start) % 64);
      EXPECT_TRUE(std::all_of(start, start + size, [](unsigned char b) { return b == 0; }));
      for (const SBuffer& other : alive)
        EXPECT_TRUE(start + size <= other.start || other.start + other.size <= start);
      std::memset(start, 0xA5, size); // a reused buffer would no longer be zero
      alive.push_back({start, size});
      // One freed right after use, as a picture converted and dropped.
      auto* dropped = static_cast<unsigned char*>(AllocatePixels(size / 2 + 1));
      ASSERT_NE(nullptr, dropped);
      EXPECT_TRUE(std::all_of(dropped, dropped + size / 2 + 1, [](unsigned char b) { return b == 0; }));
      std::memset(dropped, 0x5A, size / 2 + 1);
      FreePixels(dropped);
    }
    // Every other one freed, the rest at the end.
    for (size_t i = 0; i < alive.size(); ++i)
      if (i % 2 == 0)
      {
        FreePixels(alive[i].start);
        alive[i].start = nullptr;
      }
    alive.erase(std::remove_if(alive.begin(), alive.end(), [](const SBuffer& b) { return b.start == nullptr; }),
                alive.end());
  }
  for (const SBuffer& buffer : alive)
    FreePixels(buffer.start);
  FreePixels(nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
// A large buffer comes from a shared mapping, not from the checked heap:
// the bytes past its end and a freed buffer are still out of bounds.
TEST(PixelMemory, UnderAddressSanitizerWhatNoBufferHoldsIsPoisoned)
{
  const size_t size = (1 << 20) + 3;
  auto* first = static_cast<unsigned char*>(AllocatePixels(size));
  auto* second = static_cast<unsigned char*>(AllocatePixels(size));
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  EXPECT_FALSE(__asan_address_is_poisoned(first));
  EXPECT_FALSE(__asan_address_is_poisoned(first + size - 1));
  EXPECT_TRUE(__asan_address_is_poisoned(first + size));
  // The newest buffer's mapping stays mapped once it is freed.
  FreePixels(second);
  EXPECT_TRUE(__asan_address_is_poisoned(second));
  EXPECT_FALSE(__asan_address_is_poisoned(first));
  FreePixels(first);
}
#endif

} // namespace
