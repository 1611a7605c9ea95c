#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/ReplaceVariables.h"
#include "Tessel/SkinEngine/CChargedAttributes.h"
#include "tests/Tessel/SkinEngine/CBoundedReceiver.h"
#include "tests/Tessel/SkinEngine/CRecordingElementHandler.h"

using namespace Tessel::SkinEngine;
using Tessel::Containers::CNamedAttributes;
using Tessel::Core::CCharString;
using Tessel::SkinEngine::Testing::Attributes;
using Tessel::SkinEngine::Testing::CBoundedReceiver;
using Tessel::SkinEngine::Testing::CRecordingElementHandler;
using Tessel::SkinEngine::Testing::Describe;

// A value set through the view is written once the receiver takes it; the
// first it refuses is left out, and nothing is asked or written after it.
// Reads and removals go straight to the set.
TEST(CChargedAttributesTest, WritesOnlyWhatTheReceiverTakes)
{
  CBoundedReceiver receiver(1);
  CNamedAttributes attributes = Attributes({{"x", "written"}, {"y", "gone"}});
  CChargedAttributes charged(receiver, attributes);

  charged.SetValue("a", "12");
  EXPECT_FALSE(charged.Refused());
  charged.SetValue("c", "too much");
  EXPECT_TRUE(charged.Refused());
  charged.SetValue("b", "3");
  charged.Remove("y");

  EXPECT_EQ(receiver.asked, (std::vector<std::string>{"a=12", "c=too much"}));
  EXPECT_STREQ(charged.GetValue("x"), "written");
  EXPECT_EQ(Describe(attributes), "a=12 x=written");
}

// Variables substituted through the view: each value that changes is asked
// for as it becomes, values that do not change are not asked for, and the
// walk ends at the first refusal, leaving it and every value after it as
// written. A value that would pass its own bound stays as written, unasked,
// and the walk goes on.
TEST(CChargedAttributesTest, ASubstitutionAsksForEachValueItWritesAndEndsAtARefusal)
{
  const CNamedAttributes variables = Attributes({{"w", "12345"}, {"long", std::string(100, 'x').c_str()}});
  struct SRow
  {
    const char* name;
    CNamedAttributes attributes;
    int room;
    std::vector<std::string> asked;
    std::string described;
    std::string tooLong;
  };
  const SRow rows[] = {
    {"two values changed, two not", Attributes({{"a", "$w$"}, {"b", "x$w$y"}, {"c", "plain"}, {"d", "$nothing$"}}),
     10, {"a=12345", "b=x12345y"}, "a=12345 b=x12345y c=plain d=$nothing$", ""},
    {"the second value refused", Attributes({{"a", "$w$"}, {"b", "$long$"}, {"c", "$w$"}}), 1,
     {"a=12345", "b=" + std::string(100, 'x')}, "a=12345 b=$long$ c=$w$", ""},
    {"a value past its own bound", Attributes({{"a", "$long$$long$"}, {"b", "$w$"}}), 10, {"b=12345"},
     "a=$long$$long$ b=12345", "a"},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    CBoundedReceiver receiver(row.room);
    CNamedAttributes attributes(row.attributes);
    CChargedAttributes charged(receiver, attributes);
    CCharString tooLong;
    Tessel::Containers::ReplaceAttributeVariables(variables, charged, '$', 150, &tooLong);
    EXPECT_EQ(receiver.asked, row.asked);
    EXPECT_EQ(Describe(attributes), row.described);
    EXPECT_EQ(std::string(tooLong.GetString() != nullptr ? tooLong.GetString() : ""), row.tooLong);
  }
}
