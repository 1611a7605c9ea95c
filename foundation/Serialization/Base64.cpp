/*
 * Converts raw bytes to base64 text and back, three bytes to four characters. The decode table is
 * built from the alphabet string, so both directions share one definition. Decoding makes two
 * passes: the first checks the text and counts its bytes, the second writes them without checks of
 * its own. Both functions return new[] blocks that the caller frees with delete[].
 */
#include "foundation/Serialization/Base64.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstring>

namespace Tessel::Serialization {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr unsigned char kPad = 64;
constexpr unsigned char kInvalid = 255;

// Value of every byte: 0..63 for the alphabet, 64 for the pad, 255 for any
// other byte (all 256 entries, so no byte can index past the table).
constexpr std::array<unsigned char, 256> MakeDecodeTable()
{
  std::array<unsigned char, 256> table{};
  for (auto& entry : table)
    entry = kInvalid;
  // Runs up to and including kPad because "=" sits at index 64 of the alphabet string, which gives
  // the pad its own value.
  for (unsigned char i = 0; i <= kPad; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}

constexpr std::array<unsigned char, 256> kDecodeTable = MakeDecodeTable();

} // namespace

char* EncodeBase64(const unsigned char* data, int size)
{
  if (size < 0 || (data == nullptr && size > 0))
    return nullptr;
  const std::size_t count = static_cast<std::size_t>(size);
  // Rounds up to whole groups and adds the terminating zero: 4 bytes make 2 groups, so 9
  // characters.
  char* text = new char[(count + 2) / 3 * 4 + 1];
  char* out = text;
  std::size_t i = 0;
  for (; i + 3 <= count; i += 3)
  {
    // The first byte goes on top: 65, 66, 67 split into 16, 20, 9, 3, giving "QUJD".
    const unsigned group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    *out++ = kAlphabet[(group >> 18) & 63];
    *out++ = kAlphabet[(group >> 12) & 63];
    *out++ = kAlphabet[(group >> 6) & 63];
    *out++ = kAlphabet[group & 63];
  }
  if (count - i == 1)
  {
    const unsigned group = data[i] << 16;
    *out++ = kAlphabet[(group >> 18) & 63];
    *out++ = kAlphabet[(group >> 12) & 63];
    *out++ = '=';
    *out++ = '=';
  }
  else if (count - i == 2)
  {
    const unsigned group = (data[i] << 16) | (data[i + 1] << 8);
    *out++ = kAlphabet[(group >> 18) & 63];
    *out++ = kAlphabet[(group >> 12) & 63];
    *out++ = kAlphabet[(group >> 6) & 63];
    *out++ = '=';
  }
  *out = '\0';
  return text;
}

unsigned char* DecodeBase64(const char* text, int& size)
{
  if (text == nullptr)
    return nullptr;
  const std::size_t length = std::strlen(text);
  if (length % 4 != 0)
    return nullptr;

  // Validate first: a character outside the alphabet, or a pad anywhere but
  // at the end of a group ("x===", "====", "xx=x"), rejects the whole text.
  std::size_t decodedSize = 0;
  for (std::size_t i = 0; i < length; i += 4)
  {
    for (std::size_t j = 0; j < 4; ++j)
      if (kDecodeTable[static_cast<unsigned char>(text[i + j])] == kInvalid)
        return nullptr;
    if (text[i] == '=' || text[i + 1] == '=' || (text[i + 2] == '=' && text[i + 3] != '='))
      return nullptr;
    // Counts three bytes per group, less one for each pad, so "QUI=" adds 2.
    decodedSize += 3;
    if (text[i + 3] == '=')
    {
      --decodedSize;
      if (text[i + 2] == '=')
        --decodedSize;
    }
  }
  if (decodedSize > static_cast<std::size_t>(INT_MAX))
    return nullptr;

  // Allocated only after the whole text has passed, so no failure path has a block to free.
  unsigned char* bytes = new unsigned char[decodedSize];
  unsigned char* out = bytes;
  for (std::size_t i = 0; i < length; i += 4)
  {
    const unsigned a = kDecodeTable[static_cast<unsigned char>(text[i])];
    const unsigned b = kDecodeTable[static_cast<unsigned char>(text[i + 1])];
    const unsigned c = kDecodeTable[static_cast<unsigned char>(text[i + 2])];
    const unsigned d = kDecodeTable[static_cast<unsigned char>(text[i + 3])];
    *out++ = static_cast<unsigned char>((a << 2) | (b >> 4));
    // The narrowing cast drops the bits already written: in "QUI=", b is 20 and c is 8, so 322
    // becomes 66.
    if (!(c == kPad && d == kPad))
      *out++ = static_cast<unsigned char>((b << 4) | (c >> 2));
    if (d != kPad)
      *out++ = static_cast<unsigned char>((c << 6) | d);
  }
  size = static_cast<int>(decodedSize);
  return bytes;
}

} // namespace Tessel::Serialization
