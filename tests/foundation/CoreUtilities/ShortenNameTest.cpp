#include <gtest/gtest.h>

#include <cstring>

#include "foundation/CoreUtilities/ShortenName.h"

using Tessel::Core::CCharString;
using Tessel::CoreUtilities::ShortenName;

namespace {

bool IsValidUtf8(const char* text)
{
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s != 0)
  {
    const int trail = *s < 0x80 ? 0 : (*s >> 5) == 0x6 ? 1 : (*s >> 4) == 0xe ? 2 : (*s >> 3) == 0x1e ? 3 : -1;
    if (trail < 0)
      return false;
    ++s;
    for (int i = 0; i < trail; ++i, ++s)
      if ((*s & 0xc0) != 0x80)
        return false;
  }
  return true;
}

} // namespace

TEST(ShortenName, Examples)
{
  struct Case { const char* name; int maxLength; const char* shortened; };
  const Case cases[] = {
    // Short enough: unchanged, spaces included.
    {"Rate", 4, "Rate"},
    {"Rate", 10, "Rate"},
    {" A  B ", 6, " A  B "},
    {"", 0, ""},
    // Spaces alone are enough: the rightmost go first.
    {"A B C D", 5, "A BCD"},
    {"A  B", 3, "A B"},
    {"   ", 1, " "},
    // Word passes.
    {"Low Cut Frequency", 15, "LowCutFrequency"},
    {"Low Cut Frequency", 12, "LowCutFreqnc"},
    {"Low Cut Frequency", 8, "LwCtFrqc"},
    {"Feedback Amount", 10, "FedbckAmnt"},
    {"Wet/Dry Mix", 8, "WetDryMx"},
    {"Gain (dB)", 5, "Gn(B)"},
    {"Supercalifragilistic", 10, "Sprclfrglc"},
    {"Bass  Boost", 8, "BassBost"},
    {"Coffee Mill", 5, "CffMl"},
    {"Ab", 1, "A"},
    // The end is cut only when nothing else can go.
    {"ABC 123 XYZ", 5, "ABC12"},
    {"Low Cut Frequency", 3, "LCF"},
    {"Rate", 0, ""},
    {"Rate", -2, ""},
  };
  for (const Case& c : cases)
  {
    const CCharString result = ShortenName(CCharString(c.name), c.maxLength);
    EXPECT_EQ(result, c.shortened) << "'" << c.name << "' to " << c.maxLength;
  }
}

TEST(ShortenName, NeverSplitsUtf8Characters)
{
  struct Case { const char* name; int maxLength; const char* shortened; };
  const Case cases[] = {
    // Non-ASCII letters are never dropped one byte at a time.
    {"\u00c4u\u00dfere H\u00f6he", 10, "\u00c4u\u00dfrH\u00f6h"},
    // U+2208 is E2 88 88: its equal trailing bytes are no doubled letter.
    {"A\u2208\u2208B", 5, "A\u2208"},
    // The cut backs off to the start of the character it would split.
    {"\u00c4\u00d6\u00dc", 5, "\u00c4\u00d6"},
    {"\u00c4\u00d6\u00dc", 1, ""},
  };
  for (const Case& c : cases)
  {
    const CCharString result = ShortenName(CCharString(c.name), c.maxLength);
    EXPECT_EQ(result, c.shortened) << "'" << c.name << "' to " << c.maxLength;
    EXPECT_LE(result.GetLength(), c.maxLength);
    EXPECT_TRUE(IsValidUtf8(result.GetString())) << c.name;
  }
}

TEST(ShortenName, LongHostNamesFitTheLimit)
{
  // Host controls allow 31 characters; a name that is longer comes back at
  // exactly that length, whichever pass makes it fit.
  const char* names[] = {
    "Quorvane's Stereo Phaser (Stereo)",
    "OUT:Modulation Depth Left Channel Output",
    "Very Long Parameter Name With Many Words In It",
    "ALLCAPSNAMEWITHOUTANYDROPPABLECHARACTERS0123456789",
  };
  for (const char* name : names)
  {
    const CCharString result = ShortenName(CCharString(name), 31);
    EXPECT_EQ(result.GetLength(), 31) << name;
  }
}
