#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/support/RepeatedText.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;

namespace {

// A value an object holds after loading: the text of a string, else the
// value of a parameter, else a curve's value at 0.
struct SHeld
{
  const char* id;
  const char* text;
  float value = 0;
};

void ExpectHeld(SModelText& model, const SHeld& held)
{
  SCOPED_TRACE(held.id);
  if (held.text != nullptr)
  {
    const IStringObject* string = model.Find<IStringObject>(held.id);
    ASSERT_NE(string, nullptr);
    EXPECT_STREQ(string->GetValue(), held.text);
  }
  else if (const IParamObject* param = model.Find<IParamObject>(held.id))
    EXPECT_FLOAT_EQ(param->GetValue(), held.value);
  else
  {
    const ICurveObject* curve = model.Find<ICurveObject>(held.id);
    ASSERT_NE(curve, nullptr);
    EXPECT_FLOAT_EQ(curve->GetValue().Evaluate(0.0f), held.value);
  }
}

using Tessel::Testing::Repeat;

// s copied into s2, and joined with s2 into s again by each of `joins`
// multi links.
std::string JoinedStrings(int joins)
{
  return R"(<STRING id="s" default="x"/><STRING id="s2"/><STRING_LINK from="s" to="s2"/>)" +
         Repeat(R"(<STRING_MULTI_LINK from="s;s2" to="s" separator=";"/>)", joins);
}

const char kLoopWarning[] = "W: Links loop through s, s2: a change is passed on once along them.";

} // namespace

// Links that feed each other are connected in model order; each one's first
// write is passed on along the others once, never fed back into the object
// it came from. Loops used to re-run every link from every other one, so a
// joined string doubled on each pass and a few links took minutes and
// gigabytes to load.
TEST(ModelLinkLoopsTest, ALoopOfLinksSettlesAfterOnePassOfEachLink)
{
  struct SCase
  {
    const char* name;
    std::string body;
    std::vector<SHeld> held;
  };
  const std::string x16 = "x" + Repeat(";x", 15);
  const SCase cases[] = {
    {"string link and one join", JoinedStrings(1), {{"s", "x;x"}, {"s2", "x;x"}}},
    {"string link and four joins", JoinedStrings(4), {{"s", x16.c_str()}, {"s2", x16.c_str()}}},
    {"two joins feeding each other",
     R"(<STRING id="a" default="a"/><STRING id="b" default="b"/>)"
     R"(<STRING_MULTI_LINK from="a;b" to="b" separator="+"/><STRING_MULTI_LINK from="a;b" to="a" separator="-"/>)",
     {{"a", "a-a+b"}, {"b", "a-a+b+a+b"}}},
    {"two parameter links",
     R"(<PARAM id="a" max="100" default="10"/><PARAM id="b" max="100"/>)"
     R"(<PARAM_LINK from="a" to="b" formula="x+1"/><PARAM_LINK from="b" to="a" formula="x+1"/>)",
     {{"a", nullptr, 12}, {"b", nullptr, 13}}},
    {"three parameter links",
     R"(<PARAM id="a" max="100" default="10"/><PARAM id="b" max="100"/><PARAM id="c" max="100"/>)"
     R"(<PARAM_LINK from="a" to="b" formula="x+1"/><PARAM_LINK from="b" to="c" formula="x+1"/>)"
     R"(<PARAM_LINK from="c" to="a" formula="x+1"/>)",
     {{"a", nullptr, 13}, {"b", nullptr, 14}, {"c", nullptr, 15}}},
    {"parameter multi link and link",
     R"(<PARAM id="a" max="100" default="10"/><PARAM id="b" max="100" default="20"/><PARAM id="c" max="100"/>)"
     R"(<PARAM_MULTI_LINK from="a;b" to="c" mux_function="max"/><PARAM_LINK from="c" to="a" formula="x+5"/>)"
     R"(<PARAM_LINK from="c" to="b" formula="x+1"/>)",
     {{"a", nullptr, 31}, {"b", nullptr, 26}, {"c", nullptr, 26}}},
    {"curve link and three sums",
     R"(<CURVE id="c1" y_default="1"/><CURVE id="c2"/><CURVE_LINK from="c1" to="c2"/>)" +
       Repeat(R"(<CURVE_MULTI_LINK from="c1;c2" to="c1" mux_function="+"/>)", 3),
     {{"c1", nullptr, 8}, {"c2", nullptr, 8}}},
    {"parameter shown in a string that joins itself",
     R"(<PARAM id="p" max="10" default="3"/><STRING id="s"/><PARAM_TO_STRING_LINK from="p" to="s"/>)"
     R"(<STRING_MULTI_LINK from="s;s" to="s" separator="|"/><STRING_MULTI_LINK from="s;s" to="s" separator="|"/>)",
     {{"s", "3.00 |3.00 |3.00 |3.00 "}}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    SModelText model;
    EXPECT_TRUE(model.Parse(row.body));
    for (const SHeld& held : row.held)
      ExpectHeld(model, held);
  }
}

// A change from outside travels once along every path of links and is never
// fed back: s2 takes each new s, each join adds s2 to s once (a join writes
// the source that changed, as it always did), and nothing copies s back into
// s2 after it changed itself.
TEST(ModelLinkLoopsTest, AChangeFromOutsidePassesOnceThroughEachLink)
{
  SModelText model;
  EXPECT_TRUE(model.Parse(JoinedStrings(4)));
  const std::string y16 = "y" + Repeat(";y", 15);
  model.Find<IStringObject>("s")->SetValue("y");
  ExpectHeld(model, {"s", y16.c_str()});
  ExpectHeld(model, {"s2", y16.c_str()});
  model.Find<IStringObject>("s2")->SetValue("z");
  ExpectHeld(model, {"s", (y16 + Repeat(";z", 4)).c_str()});
  ExpectHeld(model, {"s2", "z"});
}

// Links are reported when they feed each other; a multi link whose target
// is also one of its sources is not a loop of links.
TEST(ModelLinkLoopsTest, ALoopIsReportedWithTheObjectsItPassesThrough)
{
  struct SCase
  {
    std::string body;
    std::vector<std::string> problems;
  };
  const SCase cases[] = {
    {JoinedStrings(4), {kLoopWarning}},
    {R"(<STRING id="s"/><STRING id="s2"/><STRING_LINK from="s" to="s2"/><STRING_LINK from="s2" to="s"/>)",
     {kLoopWarning}},
    {R"(<PARAM id="a"/><PARAM id="b"/><PARAM_MULTI_LINK from="a;b" to="a;b"/>)", {}},
    {R"(<STRING id="s"/><STRING id="s2"/><STRING_LINK from="s" to="s2"/>)", {}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.body);
    SModelText model;
    EXPECT_TRUE(model.Parse(row.body));
    EXPECT_EQ(model.Problems(), row.problems);
  }
}
