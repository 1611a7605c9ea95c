#include <gtest/gtest.h>

#include <string>

#include "foundation/Serialization/CUtf8Text.h"

using namespace Tessel::Serialization;

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(CUtf8TextTest, TellsWellFormedFromIllFormed)
{
  const struct
  {
    std::string text;
    bool wellFormed;
  } cases[] = {
      {"", true},
      {"plain ASCII <&>", true},
      {"Phas\xC3\xA9", true},                  // U+00E9
      {"\xE2\x82\xAC", true},                  // U+20AC
      {"\xF0\x9F\x98\x80", true},              // U+1F600
      {"\xF4\x8F\xBF\xBF", true},              // U+10FFFF
      {"\xED\x9F\xBF", true},                  // U+D7FF
      {"Phas\xE9", false},                     // Latin-1
      {"\xC3", false},                         // truncated at the end
      {"\xE2\x82", false},                     //
      {"\xE2\x82<", false},                    // truncated before markup
      {"\x80", false},                         // lone continuation byte
      {"\xC0\xAF", false},                     // overlong '/'
      {"\xE0\x80\xAF", false},                 // overlong
      {"\xED\xA0\x80", false},                 // surrogate
      {"\xF4\x90\x80\x80", false},             // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},         // five-byte form
      {"\xFF", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CUtf8Text::IsWellFormed(c.text.data(), c.text.size()), c.wellFormed) << c.text;
}

TEST(CUtf8TextTest, RepairReplacesEachMaximalIllFormedPart)
{
  const struct
  {
    std::string text;
    std::string repaired;
  } cases[] = {
      {"Phas\xC3\xA9", "Phas\xC3\xA9"},
      {"Phas\xE9", "Phas" + kReplacement},
      {"a\xE2\x82z", "a" + kReplacement + "z"},        // one replacement for the truncated sequence
      {"\xE2\x82\xE2\x82\xAC", kReplacement + "\xE2\x82\xAC"},
      {"\x80\x80", kReplacement + kReplacement},      // each stray byte
      {"\xC0\xAF", kReplacement + kReplacement},      // an overlong lead is a part of its own
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
      {"x\xF0", "x" + kReplacement},
  };
  for (const auto& c : cases)
  {
    const std::string repaired = CUtf8Text::Repair(c.text.c_str());
    EXPECT_EQ(repaired, c.repaired) << c.text;
    EXPECT_TRUE(CUtf8Text::IsWellFormed(repaired.data(), repaired.size()));
  }
}

} // namespace
