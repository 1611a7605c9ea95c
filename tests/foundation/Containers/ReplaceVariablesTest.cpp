/*
 * Substitutes delimited variable references in single texts and in the values of an attribute set,
 * and compares the outcome with expected strings. Each table row goes through ReplaceVariables,
 * where the return value must say whether the text changed and the text itself is edited in place.
 * ReplaceAttributeVariables is then run over whole sets, including one that supplies its own
 * variables.
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/ReplaceVariables.h"

using namespace Tessel::Containers;
using Tessel::Core::CCharString;

namespace {

CNamedAttributes Variables()
{
  // "w" and "W" hold different values, so a lookup that ignored case would show. "d" holds a
  // reference as its value, and the empty name makes "$$" a known reference.
  CNamedAttributes variables;
  variables.SetValue("w", "3");
  variables.SetValue("W", "big");
  variables.SetValue("d", "$w$");
  variables.SetValue("e", "");
  variables.SetValue("", "EMPTY");
  return variables;
}

TEST(ReplaceVariables, Table)
{
  const CNamedAttributes variables = Variables();
  struct Case
  {
    const char* text;
    const char* result;
    bool changed;
  };
  // In the last row "$u$" is unknown, so its closing delimiter opens "$y$", also unknown, whose
  // closing delimiter opens "$w$". Only that one is replaced, giving "x$u$y" + "3" + "z".
  const Case cases[] = {
    {"$w$0", "30", true},
    {"a$w$b$w$", "a3b3", true},
    {"$W$-$w$", "big-3", true},         // case-sensitive names
    {"$u$", "$u$", false},              // unknown name
    {"cost $5", "cost $5", false},      // lone delimiter
    {"$w", "$w", false},
    {"plain", "plain", false},
    {"", "", false},
    {"$d$", "$w$", true},               // an inserted value is not scanned again
    {"[$e$]", "[]", true},              // an empty value
    {"$$", "EMPTY", true},              // adjacent delimiters name ""
    {"$u$w$", "$u3", true},             // an unknown name's closing delimiter opens the next
    {"$w$w$", "3w$", true},             // a replaced reference consumes its delimiter
    {"$w$w$w$", "3w3", true},
    {"x$u$y$w$z", "x$u$y3z", true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    CCharString text(c.text);
    EXPECT_EQ(c.changed, ReplaceVariables(variables, text, '$'));
    EXPECT_STREQ(c.result, text.GetString());
  }
}

TEST(ReplaceVariables, OtherDelimiter)
{
  const CNamedAttributes variables = Variables();
  // With '%' as delimiter a '$' is ordinary text, so "$w$" survives although w is known.
  CCharString text("%w%$w$");
  EXPECT_TRUE(ReplaceVariables(variables, text, '%'));
  EXPECT_STREQ("3$w$", text.GetString());
}

TEST(ReplaceVariables, BoundedGrowth)
{
  const CNamedAttributes variables = Variables();
  struct Case
  {
    const char* text;
    int maxLength;
    const char* result;
    bool tooLong;
  };
  // "$W$$W$" becomes "bigbig", 6 characters: it fits a limit of 6 and is refused at 5. A refused
  // text stays whole; it is not replaced up to the limit.
  const Case cases[] = {
    {"$W$$W$", 6, "bigbig", false},
    {"$W$$W$", 5, "$W$$W$", true},
    {"$W$$W$xy", 7, "$W$$W$xy", true},
    {"$u$-$u$", 3, "$u$-$u$", false}, // unchanged text is never too long
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.text) + " within " + std::to_string(c.maxLength));
    CCharString text(c.text);
    // Starts as the opposite of the expected value, so the check below passes only if the call
    // writes the flag on each path.
    bool tooLong = !c.tooLong;
    // False is returned both for a refused text and for one without known references; tooLong
    // tells the two apart.
    EXPECT_EQ(!c.tooLong && std::string(c.text) != c.result, ReplaceVariables(variables, text, '$', c.maxLength, tooLong));
    EXPECT_EQ(c.tooLong, tooLong);
    EXPECT_STREQ(c.result, text.GetString());
  }

  CNamedAttributes attributes;
  attributes.SetValue("short", "$w$");
  attributes.SetValue("long", "$W$$W$");
  CCharString tooLongName;
  // The limit holds for each value on its own: "short" is still replaced when "long" would need 6
  // characters. The result is true because one value changed, and the last argument receives the
  // refused name.
  EXPECT_TRUE(ReplaceAttributeVariables(variables, attributes, '$', 5, &tooLongName));
  EXPECT_STREQ("3", attributes.GetValue("short"));
  EXPECT_STREQ("$W$$W$", attributes.GetValue("long"));
  EXPECT_STREQ("long", tooLongName.GetString());
}

TEST(ReplaceAttributeVariables, ReplacesValuesInPlace)
{
  const CNamedAttributes variables = Variables();
  CNamedAttributes attributes;
  attributes.SetValue("x", "$w$");
  attributes.SetValue("y", "keep");
  attributes.SetValue("z", "$W$$u$");
  EXPECT_TRUE(ReplaceAttributeVariables(variables, attributes, '$'));
  EXPECT_STREQ("3", attributes.GetValue("x"));
  EXPECT_STREQ("keep", attributes.GetValue("y"));
  EXPECT_STREQ("big$u$", attributes.GetValue("z"));

  CNamedAttributes plain;
  plain.SetValue("a", "1");
  plain.SetValue("b", "cost $5");
  EXPECT_FALSE(ReplaceAttributeVariables(variables, plain, '$'));
  EXPECT_STREQ("1", plain.GetValue("a"));
  EXPECT_STREQ("cost $5", plain.GetValue("b"));
}

TEST(ReplaceAttributeVariables, TheSetMayBeItsOwnVariables)
{
  CNamedAttributes attributes;
  attributes.SetValue("a", "1");
  attributes.SetValue("b", "$a$$a$");
  // "a" contains no reference, so "b" becomes "11" whichever of the two is visited first.
  EXPECT_TRUE(ReplaceAttributeVariables(attributes, attributes, '$'));
  EXPECT_STREQ("11", attributes.GetValue("b"));
}

} // namespace
