/*
 * Converts ints to decimal text in an existing string, checking the characters, the stored length
 * and what the release flag does to the buffer.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Core/CCharString.h"
#include "foundation/Core/IntToString.h"

using Tessel::Core::CCharString;
using Tessel::Core::IntToString;

namespace {

TEST(IntToStringTest, WritesDecimalTextReplacingTheContent)
{
  const struct
  {
    int value;
    const char* text;
  } cases[] = {
    {0, "0"}, {7, "7"}, {12, "12"}, {-3, "-3"}, {100, "100"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
  };
  for (const auto& c : cases)
  {
    // Starting with longer text exposes leftovers: both the terminator and the length must move
    // back to the new end.
    CCharString text("a longer text that must go");
    IntToString(c.value, text, false, 256);
    EXPECT_STREQ(c.text, text.GetString()) << c.value;
    EXPECT_EQ(static_cast<int>(std::string(c.text).size()), text.GetLength());
  }
}

TEST(IntToStringTest, ReleaseFlagLetsTheBufferShrink)
{
  // Both strings start with the same 200 characters, so the flag alone accounts for the difference
  // in capacity.
  CCharString kept(std::string(200, 'x').c_str());
  CCharString released(std::string(200, 'x').c_str());
  IntToString(5, kept, false);
  IntToString(5, released, true);
  EXPECT_STREQ("5", kept.GetString());
  EXPECT_STREQ("5", released.GetString());
  EXPECT_LT(released.GetCapacity(), kept.GetCapacity());
}

} // namespace
