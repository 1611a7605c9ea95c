/*
 * Checks and repairs UTF-8 text one sequence at a time. A shared helper measures the sequence at a
 * position, or the ill-formed run there. The checker stops at the first bad run, while the
 * repairer copies good sequences and puts one replacement character for each bad run.
 */
#include "foundation/Serialization/CUtf8Text.h"

#include <cstring>

namespace Tessel::Serialization {

std::size_t CUtf8Text::SequenceLength(const unsigned char* p, const unsigned char* end, std::size_t& invalidLength)
{
  const unsigned char lead = *p;
  if (lead < 0x80)
    return 1;

  std::size_t length = 0;
  // Narrowing the second byte is enough to keep out overlong forms, surrogates and values above
  // the limit: E0 80 80 fails because A0 is the lowest byte allowed after E0.
  unsigned char low = 0x80; // range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
  {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0;
    else if (lead == 0xED)
      high = 0x9F;
  }
  else if (lead >= 0xF0 && lead <= 0xF4)
  {
    length = 4;
    if (lead == 0xF0)
      low = 0x90;
    else if (lead == 0xF4)
      high = 0x8F;
  }
  else
  {
    invalidLength = 1;
    return 0;
  }

  std::size_t i = 1;
  for (; i < length && p + i < end; ++i)
  {
    const unsigned char byte = p[i];
    const bool inRange = i == 1 ? (byte >= low && byte <= high) : (byte >= 0x80 && byte <= 0xBF);
    if (!inRange)
      break;
  }
  if (i == length)
    return length;
  // The offending byte is not counted, so the next step starts on it: E2 82 41 gives 2, and the 41
  // survives as a letter.
  invalidLength = i;
  return 0;
}

bool CUtf8Text::IsWellFormed(const char* text, std::size_t length)
{
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = p + length;
  while (p < end)
  {
    std::size_t invalidLength = 0;
    const std::size_t n = SequenceLength(p, end, invalidLength);
    if (n == 0)
      return false;
    p += n;
  }
  return true;
}

std::string CUtf8Text::Repair(const char* text)
{
  const std::size_t length = std::strlen(text);
  std::string repaired;
  repaired.reserve(length);
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = p + length;
  while (p < end)
  {
    std::size_t invalidLength = 0;
    const std::size_t n = SequenceLength(p, end, invalidLength);
    if (n != 0)
    {
      repaired.append(reinterpret_cast<const char*>(p), n);
      p += n;
    }
    else
    {
      repaired.append("\xEF\xBF\xBD");
      p += invalidLength;
    }
  }
  return repaired;
}

} // namespace Tessel::Serialization
