/*
 * Tests that CURVE_LINK and STRING_LINK copy their source to their target, both when the model is
 * linked and when the source changes later. The links stand before their targets in the text, so
 * they can only be resolved once all elements have been read. The first test varies the attributes
 * that hold a link back, and the second turns a disabled link on through its published switch.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/Tessel/SkinEngine/TimedModelText.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Names = std::set<std::string>;

TEST(CSkinModelCurveLinkElementsTest, CurveAndStringLinksCarryTheirSourceAfterTheLinkPhase)
{
  struct SCase
  {
    // Attribute text put into both links, so one row checks the curve and the string side alike.
    const char* link;
    // The targets after the link phase, then after the sources change.
    float linked, changed;
    const char* linkedText;
    const char* changedText;
  };
  // "modify" skips the copy at link time and waits for a change, so the targets first keep their
  // own -1 and "old". Only the exact lower-case spelling counts: "Modify" and "False" behave as if
  // the attribute were absent.
  const SCase cases[] = {
    {"", 3, 5, "one", "two"},
    {R"(trigger_condition="modify")", -1, 5, "old", "two"},
    {R"(trigger_condition="Modify")", 3, 5, "one", "two"},
    {R"(enabled="false")", -1, -1, "old", "old"},
    {R"(enabled="False")", 3, 5, "one", "two"},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.link);
    STimedModelText text;
    // The formula first: binding its input is a change of c.
    EXPECT_TRUE(text.Parse(std::string(R"(<PARAM id="k" max="10" default="3"/><FORMULA_CURVE id="c" formula="k"/>)") +
                             R"(<CURVE_LINK from="c" to="t" )" + row.link + "/>" + R"(<STRING_LINK from="s" to="u" )" +
                             row.link + "/>" +
                             R"(<CURVE id="t" y_default="-1"/>)"
                             R"(<STRING id="s" default="one"/><STRING id="u" default="old"/>)",
                           {"k", "c", "t", "s", "u"}));
    EXPECT_TRUE(text.Problems().empty());
    // The curves here are constant, so any x would give the same value.
    EXPECT_FLOAT_EQ(text.Find<ICurveObject>("t")->GetValue().Evaluate(0.0f), row.linked);
    EXPECT_STREQ(text.Find<IStringObject>("u")->GetValue(), row.linkedText);
    // Reaches "t" in two steps: the formula curve "c" takes the new value of "k", and the link
    // then passes "c" on.
    text.Set("k", 5.0f);
    text.Find<IStringObject>("s")->SetValue("two");
    EXPECT_FLOAT_EQ(text.Find<ICurveObject>("t")->GetValue().Evaluate(0.0f), row.changed);
    EXPECT_STREQ(text.Find<IStringObject>("u")->GetValue(), row.changedText);
    // Links are never objects of the dictionary.
    EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"k", "c", "t", "s", "u"}));
  }
}

// A link with an id publishes a parameter named after it, such as "l.enabled", while the link
// itself stays out of the dictionary. The switch starts at 0 only where the text says
// enabled="false".
TEST(CSkinModelCurveLinkElementsTest, ADisabledLinkIsEnabledThroughItsSwitch)
{
  STimedModelText text;
  EXPECT_TRUE(text.Parse(R"(<STRING_LINK id="l" from="s" to="u" enabled="false"/><CURVE_LINK id="cl" from="c" to="t"/>)"
                         R"(<STRING id="s" default="one"/><STRING id="u" default="old"/>)"
                         R"(<CURVE id="c" y_default="2"/><CURVE id="t"/>)",
                         {"s", "u", "c", "t", "l.enabled", "cl.enabled"}));
  EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"s", "u", "c", "t", "l.enabled", "cl.enabled"}));
  EXPECT_EQ(text.Value("l.enabled"), 0.0f);
  EXPECT_EQ(text.Value("cl.enabled"), 1.0f);
  EXPECT_EQ(Shown(text.Find<IConstParamObject>("l.enabled")->GetInfo(), 1.0f), "enabled");
  EXPECT_STREQ(text.Find<IStringObject>("u")->GetValue(), "old");
  // Switching on copies the source at once, without waiting for "s" to change.
  text.Set("l.enabled", 1.0f);
  EXPECT_STREQ(text.Find<IStringObject>("u")->GetValue(), "one");
  EXPECT_FLOAT_EQ(text.Find<ICurveObject>("t")->GetValue().Evaluate(0.0f), 2.0f);
}
