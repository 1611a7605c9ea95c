/*
 * Checks how PARAM_LINK, PARAM_CONNECTION and PARAM_TO_STRING_LINK elements turn into working
 * links between model objects. Most tests parse a short model text through SModelText, compare the
 * recorded problems and the published identifiers, then move a parameter and read the other end.
 * The shared kEnds declares a at 3 with maximum 10 and b at 1 with maximum 100, so a plain, a
 * normalized and a reversed link give the distinct results 3, 30 and 97. Table rows get a fresh
 * SModelText wherever a row parses its own text, so no value or message carries over to the next
 * one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/Objects/CParamDataToText.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Objects::IConstParamInfo;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;

namespace {

// Two parameters after the links that name them: the lookups wait for the
// link phase.
const char kEnds[] = R"(<PARAM id="a" max="10" default="3"/><PARAM id="b" max="100" default="1"/>)";

} // namespace

// Attribute values are matched exactly, letter case included: "Modify", "Diff", "yes" and "Square"
// leave the default behaviour, and of the tried spellings just "false" disables. Reversing mirrors
// the value in b's range, 0 + 100 - 3 = 97. Normalizing goes through the fraction of the range, 3
// / 10 = 0.3, hence 30, and the square curve makes that 0.09, hence 9. Difference mode leaves b at
// 1 in the link phase and adds the later move of a from 3 to 5, which gives 3.
TEST(CSkinModelLinkElementsTest, ParamLinkCarriesTheSourceAfterTheLinkPhase)
{
  struct SCase
  {
    const char* link;
    // b after the link phase, then after a is set to 5.
    float linked, followed;
  };
  const SCase cases[] = {
    {R"(<PARAM_LINK from="a" to="b"/>)", 3, 5},
    {R"(<PARAM_LINK from="a" to="b" trigger_condition="modify"/>)", 1, 5},
    {R"(<PARAM_LINK from="a" to="b" trigger_condition="Modify"/>)", 3, 5},
    // Difference mode moves the target by the source's moves.
    {R"(<PARAM_LINK from="a" to="b" mode="diff"/>)", 1, 3},
    {R"(<PARAM_LINK from="a" to="b" mode="Diff"/>)", 3, 5},
    {R"(<PARAM_LINK from="a" to="b" reverse="true"/>)", 97, 95},
    {R"(<PARAM_LINK from="a" to="b" reverse="yes"/>)", 3, 5},
    {R"(<PARAM_LINK from="a" to="b" normalized="true"/>)", 30, 50},
    {R"(<PARAM_LINK from="a" to="b" enabled="false"/>)", 1, 1},
    {R"(<PARAM_LINK from="a" to="b" enabled="0"/>)", 3, 5},
    {R"(<PARAM_LINK from="a" to="b" enabled="False"/>)", 3, 5},
    {R"(<PARAM_LINK from="a" to="b" formula="x*2"/>)", 6, 10},
    {R"(<PARAM_LINK from="a" to="b" formula="v+1" variable="v"/>)", 4, 6},
    {R"(<PARAM_LINK from="a" to="b" normalized="true" response_curve="square"/>)", 9, 25},
    {R"(<PARAM_LINK from="a" to="b" normalized="true" response_curve="Square"/>)", 30, 50},
    // The formula beats the response curve.
    {R"(<PARAM_LINK from="a" to="b" formula="x*3" response_curve="square"/>)", 9, 15},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.link);
    SModelText text;
    EXPECT_TRUE(text.Parse(std::string(row.link) + kEnds));
    // An unrecognised spelling is not reported either, so the values below are the sole sign of
    // how it was read.
    EXPECT_TRUE(text.Problems().empty());
    IParamObject* b = text.Find<IParamObject>("b");
    EXPECT_FLOAT_EQ(b->GetValue(), row.linked);
    // Set after parsing is over, so b can change here through the finished link alone. This is
    // what separates a link that waits for a change (1, then 5) from a disabled one (1, then 1).
    text.Find<IParamObject>("a")->SetValue(5.0f);
    EXPECT_FLOAT_EQ(b->GetValue(), row.followed);
  }
}

// The element fails on its formula but still leaves a link behind, with the curve it would have
// had without a formula. A caller that gets false from Parse therefore has a model whose links may
// already be moving values.
TEST(CSkinModelLinkElementsTest, ABadFormulaFailsTheElementAndKeepsTheIdentity)
{
  SModelText text;
  EXPECT_FALSE(text.Parse(std::string(R"(<PARAM_LINK id="l" from="a" to="b" formula="x+" reverse="true"/>)") +
                          kEnds));
  EXPECT_EQ(text.Problems(), Strings{"E: Cannot create curve for link, invalid formula."});
  // The switches are still published; the mode is not.
  EXPECT_EQ(Identifiers(text.model.GetObjects()).count("l.mode"), 0u);
  // Reverse and enabled do not depend on the curve, so both switches exist although the element
  // failed.
  EXPECT_NE(text.Find<IParamObject>("l.reverse"), nullptr);
  EXPECT_NE(text.Find<IParamObject>("l.enabled"), nullptr);
  // 100 - 3 = 97: the value passed through unchanged by a curve, and the reverse attribute was
  // still honoured.
  EXPECT_EQ(text.Find<IParamObject>("b")->GetValue(), 97.0f);
}

// A link with an id publishes its settings as parameters of range 0 to 1 named id.reverse,
// id.enabled and id.mode. Their defaults come from the attributes, and writing to them later
// changes the running link.
TEST(CSkinModelLinkElementsTest, SwitchesArePublishedInOrderUnderTheirSpellings)
{
  SModelText text;
  // Both elements join the same a and b. The connection is disabled, so the values of b checked at
  // the end come from the link "l" alone.
  EXPECT_TRUE(text.Parse(std::string(R"(<PARAM_LINK id="l" from="a" to="b" mode="diff"/>)"
                                     R"(<PARAM_CONNECTION id="c" id1="a" id2="b" reverse="true" enabled="false"/>)") +
                         kEnds));
  struct SCase
  {
    const char* id;
    float value;
    // Texts shown for the values 0 and 1 of the switch.
    const char* zero;
    const char* one;
  };
  const SCase cases[] = {
    {"l.reverse", 0, "normal", "reverse"}, {"l.enabled", 1, "disabled", "enabled"}, {"l.mode", 1, "normal", "diff"},
    {"c.reverse", 1, "normal", "reverse"}, {"c.enabled", 0, "disabled", "enabled"}, {"c.mode", 0, "normal", "diff"},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.id);
    IParamObject* param = text.Find<IParamObject>(row.id);
    // A fatal assertion, because the lines below dereference the pointer.
    ASSERT_NE(param, nullptr);
    const IConstParamInfo& info = param->GetInfo();
    EXPECT_STREQ(info.GetName(), row.id);
    EXPECT_EQ(info.GetType(), 0);
    EXPECT_EQ(info.GetMin(), 0.0f);
    EXPECT_EQ(info.GetMax(), 1.0f);
    EXPECT_EQ(info.GetDefault(), row.value);
    EXPECT_EQ(param->GetValue(), row.value);
    EXPECT_EQ(Shown(info, 0.0f), row.zero);
    EXPECT_EQ(Shown(info, 1.0f), row.one);
    EXPECT_NE(text.Find<IConstParamInfo>((std::string(row.id) + ".info").c_str()), nullptr);
  }

  // The switches drive the link: disabled, it stops following.
  IParamObject* b = text.Find<IParamObject>("b");
  // Leaving difference mode makes the link write at once: b goes from 1 to 3, the present value of
  // a, without a being touched.
  text.Find<IParamObject>("l.mode")->SetValue(0.0f);
  EXPECT_EQ(b->GetValue(), 3.0f);
  text.Find<IParamObject>("l.enabled")->SetValue(0.0f);
  // The move of a to 4 is lost on b while the link is disabled; b still holds 3 from before.
  text.Find<IParamObject>("a")->SetValue(4.0f);
  EXPECT_EQ(b->GetValue(), 3.0f);
  // Reversed while still disabled, then enabled. The enabling write brings in both changes made
  // meanwhile, 100 - 4 = 96.
  text.Find<IParamObject>("l.reverse")->SetValue(1.0f);
  text.Find<IParamObject>("l.enabled")->SetValue(1.0f);
  EXPECT_EQ(b->GetValue(), 96.0f);
}

// A switch whose name is already taken fails the element and is reported once. When reverse or
// enabled is refused, the mode is not attempted, so it adds no message of its own.
TEST(CSkinModelLinkElementsTest, ARefusedSwitchKeepsTheModeUnpublished)
{
  struct SCase
  {
    const char* taken;
    Names published;
  };
  // Reverse first, then enabled, then the mode only when both succeeded.
  const SCase cases[] = {
    {"l.reverse", {"l.enabled"}},
    {"l.enabled", {"l.reverse"}},
    {"l.mode", {"l.reverse", "l.enabled"}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.taken);
    SModelText text;
    // The string comes first in the text, so it holds the identifier by the time the link tries to
    // publish its switch.
    EXPECT_FALSE(text.Parse(std::string(R"(<STRING id=")") + row.taken + R"("/>)" +
                            R"(<PARAM_LINK id="l" from="a" to="b"/>)" + kEnds));
    EXPECT_EQ(text.Problems(), Strings{std::string("E: '") + row.taken +
                                       "' : this object identifier already exists, use another identifier."});
    // Looking the name up as a parameter gives null for the string that took it, so a taken name
    // counts as unpublished here.
    for (const char* id : {"l.reverse", "l.enabled", "l.mode"})
      EXPECT_EQ(text.Find<IParamObject>(id) != nullptr, row.published.count(id) == 1) << id;
    // The link works all the same.
    EXPECT_EQ(text.Find<IParamObject>("b")->GetValue(), 3.0f);
  }
}

// The second argument of Parse lists the identifiers taken as referred to, and objects outside
// that list are not published. Without the argument, as in the other tests, companions such as
// "a.info" appear as well.
TEST(CSkinModelLinkElementsTest, OnlyReferredSwitchesArePublishedAndNoIdPublishesNothing)
{
  SModelText referred;
  EXPECT_TRUE(referred.Parse(std::string(R"(<PARAM_LINK id="l" from="a" to="b" enabled="false"/>)") + kEnds,
                             {"a", "b", "l.enabled"}));
  EXPECT_EQ(Identifiers(referred.model.GetObjects()), (Names{"a", "b", "l.enabled"}));
  // The switch is published and holds the link back: b keeps its default of 1.
  EXPECT_EQ(referred.Find<IParamObject>("b")->GetValue(), 1.0f);

  SModelText anonymous;
  // With no id attribute there is no name to build on, and referring to "*.mode" and the like does
  // not bring the switches out.
  EXPECT_TRUE(anonymous.Parse(std::string(R"(<PARAM_LINK from="a" to="b" reverse="true"/>)"
                                          R"(<PARAM_CONNECTION id1="a" id2="b"/>)") +
                              kEnds, {"a", "b", "*.mode", "*.enabled", "*.reverse"}));
  EXPECT_EQ(Identifiers(anonymous.model.GetObjects()), (Names{"a", "b"}));
  // An empty id names ".mode".
  SModelText empty;
  // A present but empty id is not the same as an absent one: the suffix is simply appended to it.
  EXPECT_TRUE(empty.Parse(std::string(R"(<PARAM_LINK id="" from="a" to="b"/>)") + kEnds, {"a", "b", ".mode"}));
  EXPECT_EQ(Identifiers(empty.model.GetObjects()), (Names{"a", "b", ".mode"}));
}

// A connection carries a to b like a link and also b back to a, applying the inverse on the way
// back. Plain, b = 20 exceeds the range of a and arrives as its maximum, 10. Normalized, 20 / 100
// = 0.2 gives 2. With the square curve the way back takes the root, sqrt(0.2) * 10 = 4.472136.
TEST(CSkinModelLinkElementsTest, ConnectionCarriesValuesBothWays)
{
  struct SCase
  {
    const char* connection;
    // b after the link phase; b after a = 5; a after b = 20.
    float linked, forward, back;
  };
  const SCase cases[] = {
    {R"(<PARAM_CONNECTION id1="a" id2="b"/>)", 3, 5, 10},
    {R"(<PARAM_CONNECTION id1="a" id2="b" normalized="true"/>)", 30, 50, 2},
    {R"(<PARAM_CONNECTION id1="a" id2="b" enabled="false"/>)", 1, 1, 5},
    {R"(<PARAM_CONNECTION id1="a" id2="b" normalized="true" response_curve="square"/>)", 9, 25, 4.472136f},
    {R"(<PARAM_CONNECTION id1="a" id2="b" constraint="false"/>)", 3, 5, 10},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.connection);
    SModelText text;
    EXPECT_TRUE(text.Parse(std::string(row.connection) + kEnds));
    EXPECT_TRUE(text.Problems().empty());
    IParamObject* a = text.Find<IParamObject>("a");
    IParamObject* b = text.Find<IParamObject>("b");
    EXPECT_FLOAT_EQ(b->GetValue(), row.linked);
    a->SetValue(5.0f);
    EXPECT_FLOAT_EQ(b->GetValue(), row.forward);
    // Set after a, so a holds 5 at this point; the disabled row shows that 5 unchanged.
    b->SetValue(20.0f);
    EXPECT_FLOAT_EQ(a->GetValue(), row.back);
  }
}

// The string receives the parameter's value as text, laid out by content and value_format. A
// format such as ".2" gives the sign and precision of the number, so 3 becomes "3.00". A format
// that is refused costs a warning, not the element: one decimal is used instead and Parse still
// succeeds.
TEST(CSkinModelLinkElementsTest, ParamToStringLinkWritesTheFormattedValue)
{
  struct SCase
  {
    const char* attributes;
    const char* text;
    Strings problems;
  };
  const SCase cases[] = {
    // The parameter's own text and unit; the number format is the value's.
    {"", "3.00 dB", {}},
    {R"(content="{value}")", "3.0", {}},
    {R"(value_format=".2" content="{value} {unit}")", "3.00 dB", {}},
    {R"(value_format="+.0" content="{value}")", "+3", {}},
    {R"(value_format="" content="{value}")", "3.0",
     {"W: PARAM_TO_STRING_LINK, '' : Invalid value format. Using default."}},
    {R"(value_format="x" content="{value}")", "3.0",
     {"W: PARAM_TO_STRING_LINK, 'x' : Invalid value format. Using default."}},
    // Starts well, yet reads an argument of another type.
    {R"(value_format="2x" content="{value}")", "3.0",
     {"W: PARAM_TO_STRING_LINK, '2x' : Invalid value format. Using default."}},
    {R"(value_format=".2%s" content="{value}")", "3.0",
     {"W: PARAM_TO_STRING_LINK, '.2%s' : Invalid value format. Using default."}},
    {R"(significant_digits="abc" value_format=".3" content="{value}")", "3.000", {}},
    {R"(trigger_condition="modify")", "", {}},
    {R"(enabled="false")", "", {}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.attributes);
    SModelText text;
    EXPECT_TRUE(text.Parse(std::string(R"(<PARAM_TO_STRING_LINK from="a" to="s" )") + row.attributes +
                           R"(/><PARAM id="a" max="10" default="3" unit="dB"/><STRING id="s"/>)"));
    EXPECT_EQ(text.Problems(), row.problems);
    EXPECT_STREQ(text.Find<IStringObject>("s")->GetValue(), row.text);
  }
}

// Calls the factory's attribute reader directly on a converter, without any element. Two
// significant digits round 12345 to 12000, the suffix turns that into thousands, and ".1" gives
// one decimal: "12.0k".
TEST(CSkinModelLinkElementsTest, ValueFormatReaderAppliesItsAttributesInOrder)
{
  SModelText text;
  DataModel::Objects::CParamDataToText converter("%.3f", false, "{value}");
  Containers::CNamedAttributes attributes;
  attributes.SetValue("value_format", ".1");
  attributes.SetValue("value_suffix", "true");
  attributes.SetValue("significant_digits", "2");
  EXPECT_TRUE(text.factory.ParseValueFormatAttributes(converter, attributes));
  char* shown = nullptr;
  converter.ValueToText(12345.0f, &shown);
  EXPECT_STREQ(shown, "12.0k");
  // The text comes back in an array the caller must release with delete[]. It has to go before the
  // next call stores a new pointer in the same variable.
  delete[] shown;
  // Absent switches turn the prefix and the limit off again.
  Containers::CNamedAttributes none;
  EXPECT_TRUE(text.factory.ParseValueFormatAttributes(converter, none));
  converter.ValueToText(12345.0f, &shown);
  EXPECT_STREQ(shown, "12345.0");
  delete[] shown;
  EXPECT_TRUE(text.Problems().empty());
}

// The ends are checked target first: with both missing, just "to" or "id2" is reported. An empty
// attribute counts as missing, and a connection does not accept "from" and "to" in place of its
// own names.
TEST(CSkinModelLinkElementsTest, MissingEndsAreErrorsAndCreateNothing)
{
  struct SCase
  {
    const char* element;
    const char* message;
  };
  const SCase cases[] = {
    {R"(<PARAM_LINK id="l" from="a"/>)", "E: PARAM_LINK: invalid link, missing to attribute."},
    {R"(<PARAM_LINK id="l" from="a" to=""/>)", "E: PARAM_LINK: invalid link, missing to attribute."},
    {R"(<PARAM_LINK id="l" to="b"/>)", "E: PARAM_LINK: invalid link, missing from attribute."},
    {R"(<PARAM_LINK id="l"/>)", "E: PARAM_LINK: invalid link, missing to attribute."},
    {R"(<PARAM_TO_STRING_LINK id="l" from="" to="s"/>)",
     "E: PARAM_TO_STRING_LINK: invalid link, missing from attribute."},
    {R"(<PARAM_CONNECTION id="l"/>)", "E: PARAM_CONNECTION: invalid connection, missing id2 attribute."},
    {R"(<PARAM_CONNECTION id="l" id2="b"/>)", "E: PARAM_CONNECTION: invalid connection, missing id1 attribute."},
    {R"(<PARAM_CONNECTION id="l" id1="a" from="a" to="b"/>)",
     "E: PARAM_CONNECTION: invalid connection, missing id2 attribute."},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.element);
    SModelText text;
    EXPECT_FALSE(text.Parse(std::string(row.element) + kEnds));
    // No command was queued, no switch published.
    EXPECT_EQ(text.Problems(), Strings{row.message});
    // The complete set is compared, so a switch such as "l.enabled" left behind by the failed
    // element would show up.
    EXPECT_EQ(Identifiers(text.model.GetObjects()),
              (Names{"a", "a.info", "a.default", "a.min", "a.max", "b", "b.info", "b.default", "b.min", "b.max", "alive",
                     "alive.info", "alive.default"}));
  }
}

// The ends are present here, so the elements are accepted and the failure comes later, when the
// identifiers are looked up. An unknown name and an object of the wrong type get different
// messages, in the order of the elements.
TEST(CSkinModelLinkElementsTest, UnresolvedEndsAreLinkPhaseErrors)
{
  SModelText text;
  EXPECT_FALSE(text.Parse(std::string(R"(<PARAM_LINK from="nothing" to="b"/><PARAM_LINK from="a" to="s"/>)"
                                      R"(<PARAM_CONNECTION id1="a" id2="s"/><STRING id="s"/>)") +
                          kEnds));
  EXPECT_EQ(text.Problems(), (Strings{"E: nothing: Unknown identifier (object does not exist).",
                                      "E: s: Unknown parameter identifier (wrong object type).",
                                      "E: s: Unknown parameter identifier (wrong object type)."}));
  // Both parameters keep their defaults: one bad end is enough for a link to carry nothing.
  EXPECT_EQ(text.Find<IParamObject>("b")->GetValue(), 1.0f);
  EXPECT_EQ(text.Find<IParamObject>("a")->GetValue(), 3.0f);
}

// Parses a model file with the flag that first collects what the elements refer to. The good link
// makes a and b wanted. The connection fails before its id1 is declared, so c stays unpublished,
// like the parameter nobody names.
TEST(CSkinModelLinkElementsTest, PreParseDeclaresTheEndsAndReportsMissingOnes)
{
  SModelText text;
  const std::string path = text.folder.Write(
    "model.xml", std::string(R"(<MODEL><PARAM_LINK from="a" to="b"/><PARAM_CONNECTION id1="c"/>)") + kEnds +
                   R"(<PARAM id="c"/><PARAM id="unused"/></MODEL>)");
  EXPECT_FALSE(text.factory.Parse(path.c_str(), true));
  EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"a", "b"}));
  // The same element is read in both passes, so its message appears twice, followed by the final
  // failure of the run.
  EXPECT_EQ(text.Problems(), (Strings{"E: PARAM_CONNECTION: invalid connection, missing id2 attribute.",
                                      "E: PARAM_CONNECTION: invalid connection, missing id2 attribute.",
                                      "E: Fatal error: model parsing failed"}));
  // The valid link was still set up, although the run as a whole failed.
  EXPECT_EQ(text.Find<IParamObject>("b")->GetValue(), 3.0f);
}
