/*
 * Checks the bytes that copying a text or a list of names leaves in a fixed-size buffer. Text and
 * Name each wrap one copy function for Written, which runs it on a marked buffer and returns what
 * changed. The tests compare that result, closing zero included, with tables of lengths around the
 * point where a text just fits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/HostLibrary/NameBuffers.h"

using namespace Tessel::Platform::HostLibrary;

namespace {

// The buffer's content after writing into its first length bytes; 'x' marks
// bytes left untouched.
template <typename TWrite>
std::string Written(int32_t length, TWrite write)
{
  char buffer[32];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  write(buffer, length);
  std::string content(buffer, sizeof(buffer));
  // With nothing written the search gives npos, and npos + 1 wraps to 0, so the whole string is
  // erased and the result is empty.
  content.erase(content.find_last_not_of('x') + 1);
  return content;
}

std::string Text(const char* text, int32_t length)
{
  return Written(length, [text](char* buffer, int32_t size) { CopyTextToBuffer(text, buffer, size); });
}

std::string Name(const char* names, int32_t length)
{
  return Written(length, [names](char* buffer, int32_t size) { CopyNameToBuffer(names, buffer, size); });
}

} // namespace

TEST(NameBuffers, CopyTextTruncatedToTheBufferWithItsZero)
{
  struct Case
  {
    const char* text;
    int32_t length;
    // Built with an explicit count, since a plain literal would end at its first zero and lose the
    // terminator being checked.
    std::string expected;
  };
  const Case cases[] = {
    {"Gain", 8, std::string("Gain\0", 5)},
    {"Gain", 5, std::string("Gain\0", 5)},
    {"Gain", 4, std::string("Gai\0", 4)},
    {"Gain", 1, std::string("\0", 1)},
    {nullptr, 4, std::string("\0", 1)},
    // "Grüße": a cut inside the two bytes of a character drops it whole.
    {"Gr\xC3\xBC\xC3\x9F" "e", 4, std::string("Gr\0", 3)},
    {"Gr\xC3\xBC\xC3\x9F" "e", 5, std::string("Gr\xC3\xBC\0", 5)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, Text(c.text, c.length)) << (c.text != nullptr ? c.text : "null") << " in " << c.length;
}

TEST(NameBuffers, WriteNothingIntoAnEmptyOrMissingBuffer)
{
  // The empty result means that not even a terminating zero was written.
  for (const int32_t length : {0, -1, -1000})
  {
    EXPECT_EQ("", Text("Gain", length)) << length;
    EXPECT_EQ("", Name("Bypass\nByp", length)) << length;
  }
  CopyTextToBuffer("Gain", nullptr, 8);
  CopyNameToBuffer("Bypass\nByp", nullptr, 8);
}

TEST(NameBuffers, ChooseTheLongestNameThatFitsElseCutTheShortest)
{
  struct Case
  {
    const char* names;
    int32_t length;
    const char* expected;
  };
  // The zero counts: "Bypass" needs 7 bytes, so at 6 "Byp" is taken, and at 3, where neither fits,
  // "Byp" is cut to "By".
  const Case cases[] = {
    {"Bypass\nByp", 32, "Bypass"},
    {"Bypass\nByp", 7, "Bypass"},
    {"Bypass\nByp", 6, "Byp"},
    {"Bypass\nByp", 3, "By"},
    {"Byp\nBypass", 32, "Bypass"},
    {"Long name\nShort\nS", 6, "Short"},
    {"Long name\nShort\nS", 2, "S"},
    {"Single", 4, "Sin"},
    {"", 4, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(c.expected) + '\0', Name(c.names, c.length)) << c.names << " in " << c.length;
}
