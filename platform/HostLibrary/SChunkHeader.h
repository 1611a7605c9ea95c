#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// The head of a chunk record: one contiguous block of size bytes in the
// machine's byte order, header first, the chunk's own data right after it.
struct SChunkHeader
{
  int32_t size;            // the whole record, header included
  int32_t version;         // kChunkHeaderVersion
  uint32_t manufacturerID; // of the plug-in that wrote the chunk
  uint32_t pluginID;
  int32_t attributes;      // the value given when the chunk type was declared
  uint32_t type;           // four-character code
  char name[32];           // the declared name, zero-terminated
};

constexpr int32_t kChunkHeaderVersion = 1;
constexpr int32_t kChunkHeaderSize = 56;

static_assert(sizeof(SChunkHeader) == kChunkHeaderSize, "the data starts at byte 56");
static_assert(offsetof(SChunkHeader, type) == 20, "the type sits at byte 20");

inline char* ChunkData(SChunkHeader* chunk)
{
  return reinterpret_cast<char*>(chunk) + kChunkHeaderSize;
}

inline const char* ChunkData(const SChunkHeader* chunk)
{
  return reinterpret_cast<const char*>(chunk) + kChunkHeaderSize;
}

} // namespace Tessel::Platform::HostLibrary
