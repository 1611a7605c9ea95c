/*
 * Splits semicolon-separated text in both directions and checks that a backward walk gives the
 * forward token list reversed. Empty tokens count, so a text has one token more than it has
 * separators, while an empty text has none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Core/CCharStringTokenizer.h"

using Tessel::Core::CCharString;
using Tessel::Core::CCharStringTokenizer;

namespace {

std::vector<std::string> Forward(const char* text)
{
  const CCharString source(text);
  CCharStringTokenizer t(source, ';');
  std::vector<std::string> tokens;
  for (t.MoveFirst(); !t.IsAtEnd(); t.MoveNext())
    tokens.emplace_back(t.GetToken().GetString());
  return tokens;
}

std::vector<std::string> Backward(const char* text)
{
  const CCharString source(text);
  CCharStringTokenizer t(source, ';');
  std::vector<std::string> tokens;
  // Walking backward past the first token also ends in IsAtEnd, so both helpers share one stop
  // condition.
  for (t.MoveLast(); !t.IsAtEnd(); t.MovePrevious())
    tokens.emplace_back(t.GetToken().GetString());
  return tokens;
}

using Tokens = std::vector<std::string>;

} // namespace

TEST(CCharStringTokenizer, ForwardAndBackward)
{
  struct Case { const char* text; Tokens tokens; };
  const Case cases[] = {
    {"a;;b", {"a", "", "b"}},
    {";a", {"", "a"}},
    {"a;", {"a", ""}},
    {"a;;b;", {"a", "", "b", ""}},
    {"single", {"single"}},
    {";", {"", ""}},
    {"", {}},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(Forward(c.text), c.tokens) << "'" << c.text << "'";
    EXPECT_EQ(Backward(c.text), Tokens(c.tokens.rbegin(), c.tokens.rend())) << "'" << c.text << "'";
  }
}

// The tokens are "a", "", "b" and "". Two moves from the first reach "b"; stepping back must land
// on the empty token between the separators, not return "b" again.
TEST(CCharStringTokenizer, ChangingDirectionPassesOverCurrentToken)
{
  const CCharString source("a;;b;");
  CCharStringTokenizer t(source, ';');
  t.MoveFirst();
  t.MoveNext();
  t.MoveNext();
  ASSERT_EQ(t, "b");
  t.MovePrevious();
  EXPECT_EQ(t, "");
  t.MovePrevious();
  EXPECT_EQ(t, "a");
  t.MoveNext();
  EXPECT_EQ(t, "");
  t.MoveNext();
  EXPECT_EQ(t, "b");
  EXPECT_FALSE(t.IsAtEnd());
}
