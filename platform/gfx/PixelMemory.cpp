#include "platform/gfx/PixelMemory.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace Tessel::Platform::Gfx {

namespace {

// Buffers from this size on share large-page mappings; smaller ones would
// pin a mapping for little gain.
constexpr size_t kLargeBuffer = size_t{256} << 10;
constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kSmallPage = size_t{4} << 10;
constexpr size_t kAlignment = 64;

size_t RoundUp(size_t n, size_t unit)
{
  return (n + unit - 1) / unit * unit;
}

// Mappings of whole large pages, each handed out from its start onwards; a
// mapping is returned to the system once all its buffers are freed. Freed
// space is otherwise not reused, except that of the newest buffer of the
// mapping being carved (a picture decoded, converted and dropped at once).
// Only that mapping keeps room it may never use, untouched and so not
// resident.
class CLargePixelMappings
{
public:
  void* Allocate(size_t bytes)
  {
    const size_t length = RoundUp(bytes, kAlignment);
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_current == nullptr || m_current->size - m_current->used < length)
    {
      const size_t size = RoundUp(length, kLargePage);
      auto* start = static_cast<unsigned char*>(MapAligned(size));
      if (start == nullptr)
        return nullptr;
      if (m_current != nullptr && m_current->buffers == 0)
        Unmap(*m_current);
      m_current = &m_mappings[reinterpret_cast<uintptr_t>(start)];
      m_current->start = start;
      m_current->size = size;
      // Under AddressSanitizer what no live buffer holds is poisoned, so
      // that a picture read or written past its end is caught here too.
      ASAN_POISON_MEMORY_REGION(start, size);
    }
    unsigned char* buffer = m_current->start + m_current->used;
    m_current->used += length;
    ++m_current->buffers;
    m_lastStart = buffer;
    ASAN_UNPOISON_MEMORY_REGION(buffer, bytes);
#if defined(__SANITIZE_ADDRESS__)
    m_bytes[buffer] = bytes;
#endif
    // Space given back by a buffer freed before may have been written to.
    const size_t offset = static_cast<size_t>(buffer - m_current->start);
    if (m_current->written > offset)
      std::memset(buffer, 0, std::min(bytes, m_current->written - offset));
    return buffer;
  }

  // A mapping of its own, of small pages, none touched.
  void* AllocateApart(size_t bytes)
  {
    const size_t size = RoundUp(bytes, kSmallPage);
    void* start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
      return nullptr;
#ifdef MADV_NOHUGEPAGE
    // A large page would be filled whole at the first row written.
    madvise(start, size, MADV_NOHUGEPAGE);
#endif
    const std::lock_guard<std::mutex> lock(m_mutex);
    SMapping& mapping = m_mappings[reinterpret_cast<uintptr_t>(start)];
    mapping.start = static_cast<unsigned char*>(start);
    mapping.size = size;
    mapping.used = size;
    mapping.buffers = 1;
    ASAN_POISON_MEMORY_REGION(mapping.start + bytes, size - bytes);
#if defined(__SANITIZE_ADDRESS__)
    m_bytes[start] = bytes;
#endif
    return start;
  }

  // False when pixels did not come from here.
  bool Free(void* pixels)
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_mappings.upper_bound(reinterpret_cast<uintptr_t>(pixels));
    if (found == m_mappings.begin())
      return false;
    --found;
    SMapping& mapping = found->second;
    if (static_cast<unsigned char*>(pixels) >= mapping.start + mapping.size)
      return false;
#if defined(__SANITIZE_ADDRESS__)
    const auto bytes = m_bytes.find(pixels);
    if (bytes != m_bytes.end())
    {
      ASAN_POISON_MEMORY_REGION(pixels, bytes->second);
      m_bytes.erase(bytes);
    }
#endif
    if (--mapping.buffers == 0 && &mapping != m_current)
    {
      Unmap(mapping);
      return true;
    }
    // The newest buffer of the mapping being carved leaves room for the
    // next (a picture converted and dropped at once, say).
    if (&mapping == m_current && m_lastStart == pixels)
    {
      mapping.written = std::max(mapping.written, mapping.used);
      mapping.used = static_cast<size_t>(static_cast<unsigned char*>(pixels) - mapping.start);
      m_lastStart = nullptr;
    }
    return true;
  }

private:
  struct SMapping
  {
    unsigned char* start = nullptr;
    size_t size = 0;
    size_t used = 0;
    size_t written = 0; // bytes from the start that may not be zero
    size_t buffers = 0;
  };

  // size bytes aligned to a large page, offered large pages.
  static void* MapAligned(size_t size)
  {
    const size_t padded = size + kLargePage;
    void* raw = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
      return nullptr;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = RoundUp(begin, kLargePage);
    if (aligned > begin)
      munmap(raw, aligned - begin);
    if (const size_t after = begin + padded - (aligned + size); after > 0)
      munmap(reinterpret_cast<void*>(aligned + size), after);
    void* start = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(start, size, MADV_HUGEPAGE); // a hint: small pages where refused
#endif
    return start;
  }

  void Unmap(SMapping& mapping)
  {
    // Whatever is mapped there next starts unpoisoned.
    ASAN_UNPOISON_MEMORY_REGION(mapping.start, mapping.size);
    munmap(mapping.start, mapping.size);
    if (&mapping == m_current)
      m_current = nullptr;
    m_mappings.erase(reinterpret_cast<uintptr_t>(mapping.start));
  }

  std::mutex m_mutex;
  std::map<uintptr_t, SMapping> m_mappings; // by start
  SMapping* m_current = nullptr;
  void* m_lastStart = nullptr; // the newest buffer of m_current
#if defined(__SANITIZE_ADDRESS__)
  std::map<const void*, size_t> m_bytes; // each live buffer's size
#endif
};

CLargePixelMappings& LargePixelMappings()
{
  static auto* s_mappings = new CLargePixelMappings; // buffers may outlive static destruction
  return *s_mappings;
}

} // namespace

void* AllocatePixels(size_t bytes)
{
  if (bytes >= kLargeBuffer)
    return LargePixelMappings().Allocate(bytes);
  void* pixels = nullptr;
  if (posix_memalign(&pixels, kAlignment, bytes == 0 ? 1 : bytes) != 0)
    return nullptr;
  return std::memset(pixels, 0, bytes);
}

void* AllocatePixelsInParts(size_t bytes)
{
  return bytes >= kLargeBuffer ? LargePixelMappings().AllocateApart(bytes) : AllocatePixels(bytes);
}

void FreePixels(void* pixels)
{
  if (pixels != nullptr && !LargePixelMappings().Free(pixels))
    std::free(pixels);
}

} // namespace Tessel::Platform::Gfx
