/*
 * Fills a caller's fixed-size buffers with zero-terminated text. Both public functions end in
 * CopyBytes, which does the cutting and terminating; CopyNameToBuffer first chooses which entry of
 * its list to hand over.
 */
#include "platform/HostLibrary/NameBuffers.h"

#include <cstddef>
#include <cstring>

namespace Tessel::Platform::HostLibrary {

namespace {

bool IsContinuationByte(char c)
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Writes the count bytes at text, cut to fit, then the zero.
void CopyBytes(const char* text, std::size_t count, char* buffer, int32_t length)
{
  if (buffer == nullptr || length <= 0)
    return;
  const std::size_t room = static_cast<std::size_t>(length) - 1;
  if (count > room)
  {
    // text[count] is the first byte left out: "aé" (3 bytes) with length 3 has room 2, text[2]
    // continues the é, so count falls to 1 and "a" remains.
    count = room;
    // A cut inside a character drops the whole character.
    while (count > 0 && IsContinuationByte(text[count]))
      --count;
  }
  if (count > 0)
    std::memcpy(buffer, text, count);
  buffer[count] = '\0';
}

} // namespace

void CopyTextToBuffer(const char* text, char* buffer, int32_t length)
{
  if (text == nullptr)
    text = "";
  CopyBytes(text, std::strlen(text), buffer, length);
}

void CopyNameToBuffer(const char* names, char* buffer, int32_t length)
{
  if (names == nullptr)
    names = "";
  if (buffer == nullptr || length <= 0)
    return;
  const std::size_t room = static_cast<std::size_t>(length) - 1;
  const char* best = nullptr;
  std::size_t bestCount = 0;
  const char* shortest = names;
  // The largest size_t, so that the first entry replaces it.
  std::size_t shortestCount = static_cast<std::size_t>(-1);
  for (const char* entry = names;;)
  {
    const char* end = std::strchr(entry, '\n');
    const std::size_t count = end != nullptr ? static_cast<std::size_t>(end - entry) : std::strlen(entry);
    // For "Bypass\nByp", length 5 (room 4) gives "Byp"; length 3 fits neither, so the shortest is
    // cut to "By". Among equal lengths the first wins.
    if (count <= room && (best == nullptr || count > bestCount))
    {
      best = entry;
      bestCount = count;
    }
    if (count < shortestCount)
    {
      shortest = entry;
      shortestCount = count;
    }
    if (end == nullptr)
      break;
    entry = end + 1;
  }
  if (best != nullptr)
    CopyBytes(best, bestCount, buffer, length);
  else
    CopyBytes(shortest, shortestCount, buffer, length);
}

} // namespace Tessel::Platform::HostLibrary
