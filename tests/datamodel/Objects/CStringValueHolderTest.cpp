/*
 * Checks that CStringValueHolder compares by characters, reads null as empty and keeps its own
 * text when copied. One table drives both forms of Differs; the second test changes the source
 * after a copy.
 */
#include <gtest/gtest.h>

#include "datamodel/Objects/CStringValueHolder.h"

using Tessel::DataModel::Objects::CStringValueHolder;

namespace {

TEST(CStringValueHolderTest, ComparesByCharactersWithNullAsEmpty)
{
  const struct
  {
    const char* stored;
    const char* other;
    bool differs;
  } cases[] = {
    {"abc", "abc", false}, {"abc", "abd", true}, {"abc", "ab", true}, {nullptr, "", false},
    {"", nullptr, false},  {nullptr, nullptr, false}, {"a", nullptr, true},
  };
  for (const auto& c : cases)
  {
    const CStringValueHolder holder(c.stored);
    EXPECT_STREQ(holder.GetValue(), c.stored != nullptr ? c.stored : "") << "never null";
    EXPECT_EQ(holder.Differs(c.other), c.differs);
    EXPECT_EQ(holder.Differs(CStringValueHolder(c.other)), c.differs);
  }
}

TEST(CStringValueHolderTest, CopiesKeepTheirOwnText)
{
  CStringValueHolder first("one");
  CStringValueHolder second(first);
  first = "two";
  EXPECT_STREQ(second.GetValue(), "one");
  second = first;
  first = "three";
  EXPECT_STREQ(second.GetValue(), "two");
  // Through a reference, as code that does not see the aliasing assigns.
  const CStringValueHolder& same = second;
  // Self-assignment: releasing the old text before copying it would lose "two".
  second = same;
  EXPECT_STREQ(second.GetValue(), "two");
}

} // namespace
