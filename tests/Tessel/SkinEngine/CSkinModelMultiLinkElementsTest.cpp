/*
 * Checks the links that combine several sources into several targets: PARAM_MULTI_LINK for
 * numbers, CURVE_MULTI_LINK for curves and STRING_MULTI_LINK for text. The tests parse a model
 * text, read the targets after the link phase, then change one source and read them again. The
 * from and to attributes hold lists separated by ";", and mux_function or separator says how the
 * sources are combined. The last tests leave the model aside and work on the curve operations
 * themselves, covering their creation by keyword, their evaluation order and a round trip through
 * storage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelMultiLinkElements.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "math/CConstantFunction.h"
#include "math/TFunction.h"
#include "math/TFunctionsOperation.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/math/CompositionChecks.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Objects::IConstParamInfo;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;
using CurveOperation = CSkinModelMultiLinkElements::CurveOperation;

namespace {

// Sources a, b and c (3, 7 and 5 of 0..10), targets t and u (0 of -100..100),
// after the links that name them.
const char kMultiLinkParams[] = R"(<PARAM id="a" max="10" default="3"/><PARAM id="b" max="10" default="7"/>)"
                       R"(<PARAM id="c" max="10" default="5"/>)"
                       R"(<PARAM id="t" min="-100" max="100"/><PARAM id="u" min="-100" max="100"/>)";

// The identifier must name a published parameter, since the result of the lookup is used
// unchecked.
float Value(SModelText& text, const char* id)
{
  return text.Find<IParamObject>(id)->GetValue();
}

} // namespace

// The sources are 3, 7 and 5, so their mean is 5, and with a = 4 it is 16 / 3. ">" gives 1 when
// the sources fall in order, as 9 7 5 do. Normalized, the maximum 0.7 lands at -100 + 0.7 * 200 =
// 40. Reverse here is 1 - value, so 7 becomes -6, unlike the mirroring of a single link.
TEST(CSkinModelMultiLinkElementsTest, ParamMultiLinkCombinesItsSourcesIntoEveryTarget)
{
  struct SCase
  {
    // The trigger window is tested against the changed source, not the combined result. With
    // trigger_min 6, a = 4 is outside it and the targets keep 9. With trigger_max 8 the link phase
    // writes nothing, a = 9 is outside, and the first value to arrive is 7, after a = 4.
    const char* attributes;
    // t after the link phase, after a = 9, then after a = 4.
    float linked, raised, lowered;
  };
  const SCase cases[] = {
    {R"(mux_function="max")", 7, 9, 7},
    {R"(mux_function="min")", 3, 5, 4},
    {R"(mux_function="-max")", -7, -9, -7},
    {R"(mux_function="-mean")", -5, -7, -16.0f / 3},
    // Anything outside the table, letter case included, and none: the mean.
    {R"(mux_function="MAX")", 5, 7, 16.0f / 3},
    {R"(mux_function="maximum")", 5, 7, 16.0f / 3},
    {"", 5, 7, 16.0f / 3},
    // In source order: 3 7 5, 9 7 5, 4 7 5.
    {R"(mux_function="&gt;")", 0, 1, 0},
    {R"(mux_function="&lt;")", 0, 0, 0},
    {R"(mux_function="=")", 0, 0, 0},
    {R"(mux_function="max" trigger_condition="modify")", 0, 9, 7},
    {R"(mux_function="max" trigger_condition="Modify")", 7, 9, 7},
    {R"(mux_function="max" normalized="true")", 40, 80, 40},
    {R"(mux_function="max" normalized="True")", 7, 9, 7},
    {R"(mux_function="max" reverse="true")", -6, -8, -6},
    {R"(mux_function="max" enabled="false")", 0, 0, 0},
    // A change of a source outside the window writes nothing.
    {R"(mux_function="max" trigger_min="6")", 7, 9, 9},
    {R"(mux_function="max" trigger_max="8")", 0, 0, 7},
    // No number: a bound at 0.
    {R"(mux_function="max" trigger_max="high")", 0, 0, 0},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.attributes);
    SModelText text;
    EXPECT_TRUE(text.Parse(std::string(R"(<PARAM_MULTI_LINK from="a;b;c" to="t;u" )") + row.attributes + "/>" +
                           kMultiLinkParams));
    EXPECT_TRUE(text.Problems().empty());
    EXPECT_FLOAT_EQ(Value(text, "t"), row.linked);
    EXPECT_FLOAT_EQ(Value(text, "u"), row.linked);
    // Raised before it is lowered: a row that ignores the second change can then be told by the 9
    // still standing in the targets.
    text.Find<IParamObject>("a")->SetValue(9.0f);
    EXPECT_FLOAT_EQ(Value(text, "t"), row.raised);
    EXPECT_FLOAT_EQ(Value(text, "u"), row.raised);
    text.Find<IParamObject>("a")->SetValue(4.0f);
    EXPECT_FLOAT_EQ(Value(text, "t"), row.lowered);
    EXPECT_FLOAT_EQ(Value(text, "u"), row.lowered);
  }
}

// b is a source and a target at once. A write by the link replaces what b contributes later, while
// a value set by the user is not overwritten by the update it causes.
TEST(CSkinModelMultiLinkElementsTest, ATargetThatIsAlsoASourceKeepsWhatItsUserSets)
{
  SModelText text;
  EXPECT_TRUE(text.Parse(std::string(R"(<PARAM_MULTI_LINK from="a;b" to="b;t" mux_function="max"/>)") + kMultiLinkParams));
  EXPECT_FLOAT_EQ(Value(text, "b"), 7);
  EXPECT_FLOAT_EQ(Value(text, "t"), 7);
  text.Find<IParamObject>("a")->SetValue(9.0f);
  EXPECT_FLOAT_EQ(Value(text, "b"), 9);
  EXPECT_FLOAT_EQ(Value(text, "t"), 9);
  // The sources are now 9 and 2, so t is given 9 again, but b keeps the 2 just set.
  text.Find<IParamObject>("b")->SetValue(2.0f);
  EXPECT_FLOAT_EQ(Value(text, "b"), 2);
  EXPECT_FLOAT_EQ(Value(text, "t"), 9);
  // max(1, 2) = 2: b contributes the user's value, not the 9 the link wrote before.
  text.Find<IParamObject>("a")->SetValue(1.0f);
  EXPECT_FLOAT_EQ(Value(text, "b"), 2);
  EXPECT_FLOAT_EQ(Value(text, "t"), 2);
}

// A bad entry is reported and left out, and the run fails, but the link is built from the others.
// The sources that remain are a and b, which give max(3, 7) = 7.
TEST(CSkinModelMultiLinkElementsTest, EveryEntryIsLookedUpAndTheLinkWorksWithThoseFound)
{
  SModelText text;
  // A trailing ";" is one more, empty, identifier; a string is no parameter.
  EXPECT_FALSE(text.Parse(std::string(R"(<PARAM_MULTI_LINK from="a;s;b;" to="t;;u" mux_function="max"/>)"
                                      R"(<STRING id="s"/>)") +
                          kMultiLinkParams));
  // The two equal messages have different origins: the empty piece after the last ";" in from, and
  // the one between the two ";" in to.
  EXPECT_EQ(text.Problems(), (Strings{"E: s: Unknown read only parameter identifier (wrong object type).",
                                      "E: : Unknown identifier (object does not exist).",
                                      "E: : Unknown identifier (object does not exist)."}));
  EXPECT_FLOAT_EQ(Value(text, "t"), 7);
  EXPECT_FLOAT_EQ(Value(text, "u"), 7);
  text.Find<IParamObject>("a")->SetValue(8.0f);
  EXPECT_FLOAT_EQ(Value(text, "u"), 8);
}

// An element without sources or targets fails and moves nothing. The target list is checked first,
// so the curve link with both ends empty reports "to".
TEST(CSkinModelMultiLinkElementsTest, MissingEndsFailTheElementAndLeaveAnIdleLink)
{
  struct SCase
  {
    const char* element;
    const char* error;
  };
  const SCase cases[] = {
    {R"(<PARAM_MULTI_LINK id="m" from="a" reverse="true"/>)",
     "E: PARAM_MULTI_LINK: invalid link, missing to attribute."},
    {R"(<PARAM_MULTI_LINK id="m" to="t"/>)", "E: PARAM_MULTI_LINK: invalid link, missing from attribute."},
    {R"(<CURVE_MULTI_LINK id="m" from="" to=""/>)", "E: CURVE_MULTI_LINK: invalid link, missing to attribute."},
    {R"(<STRING_MULTI_LINK id="m" from="s"/>)", "E: STRING_MULTI_LINK: invalid link, missing to attribute."},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.element);
    SModelText text;
    EXPECT_FALSE(text.Parse(std::string(row.element) + kMultiLinkParams));
    EXPECT_EQ(text.Problems(), Strings{row.error});
    // No enabled switch; the parameter link's reverse is its own step.
    const Names ids = Identifiers(text.model.GetObjects());
    EXPECT_EQ(ids.count("m.enabled"), 0u);
    // The search from position 0 asks whether the element begins with "<PARAM". That is the one
    // kind here that publishes a reverse switch, and it does so even after its ends were refused.
    EXPECT_EQ(ids.count("m.reverse"), std::string(row.element).rfind("<PARAM", 0) == 0 ? 1u : 0u);
    EXPECT_EQ(Value(text, "t"), 0.0f);
  }
}

// The switches carry the attribute values as their defaults and act on the link when they are
// written.
TEST(CSkinModelMultiLinkElementsTest, SwitchesArePublishedUnderTheId)
{
  SModelText text;
  EXPECT_TRUE(text.Parse(std::string(R"(<PARAM_MULTI_LINK id="m" from="a;b" to="t" mux_function="max")"
                                     R"( reverse="true" enabled="false"/>)"
                                     R"(<STRING_MULTI_LINK id="s" from="s1" to="s2"/>)"
                                     R"(<STRING id="s1"/><STRING id="s2"/>)") +
                         kMultiLinkParams, {"a", "b", "t", "s1", "s2", "m.enabled", "m.reverse", "s.enabled"}));
  EXPECT_EQ(Identifiers(text.model.GetObjects()),
            (Names{"a", "b", "t", "s1", "s2", "m.enabled", "m.reverse", "s.enabled"}));
  struct SCase
  {
    const char* id;
    float value;
    const char* zero;
    const char* one;
  };
  const SCase cases[] = {{"m.enabled", 0, "disabled", "enabled"}, {"m.reverse", 1, "normal", "reverse"}};
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.id);
    IParamObject* param = text.Find<IParamObject>(row.id);
    ASSERT_NE(param, nullptr);
    EXPECT_STREQ(param->GetInfo().GetName(), row.id);
    EXPECT_EQ(param->GetInfo().GetDefault(), row.value);
    EXPECT_EQ(param->GetValue(), row.value);
    EXPECT_EQ(Shown(param->GetInfo(), 0.0f), row.zero);
    EXPECT_EQ(Shown(param->GetInfo(), 1.0f), row.one);
  }
  // Published with enabled at 0, the link has written nothing yet.
  EXPECT_EQ(Value(text, "t"), 0.0f);
  // Enabling writes at once, with reverse still on: 1 - max(3, 7) = -6.
  text.Find<IParamObject>("m.enabled")->SetValue(1.0f);
  EXPECT_FLOAT_EQ(Value(text, "t"), -6);
  // Turning reverse off also writes at once, giving the plain maximum, 7.
  text.Find<IParamObject>("m.reverse")->SetValue(0.0f);
  EXPECT_FLOAT_EQ(Value(text, "t"), 7);
}

// The two switches do not depend on each other, and the link itself does not depend on either of
// them being published.
TEST(CSkinModelMultiLinkElementsTest, ATakenSwitchNameFailsTheElementButNotTheOtherSwitch)
{
  struct SCase
  {
    const char* taken;
    const char* published;
  };
  // Enabled first, then reverse, each whatever became of the other.
  const SCase cases[] = {{"m.enabled", "m.reverse"}, {"m.reverse", "m.enabled"}};
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.taken);
    SModelText text;
    EXPECT_FALSE(text.Parse(std::string(R"(<STRING id=")") + row.taken + R"("/>)" +
                            R"(<PARAM_MULTI_LINK id="m" from="a;b" to="t" mux_function="max"/>)" + kMultiLinkParams));
    EXPECT_EQ(text.Problems(), Strings{std::string("E: '") + row.taken +
                                       "' : this object identifier already exists, use another identifier."});
    EXPECT_NE(text.Find<IParamObject>(row.published), nullptr);
    // Still max(3, 7): the link runs with its settings even where the switch that would control
    // them is absent.
    EXPECT_FLOAT_EQ(Value(text, "t"), 7);
  }
}

// The operation is applied from the first source to the last: "-" gives 2 - 3 - 1 = -2, and "/"
// gives 2 / 3 / 1. Reading the targets at x = 3 makes the line contribute 3, so a wrong order or a
// wrong operation changes the result.
TEST(CSkinModelMultiLinkElementsTest, CurveMultiLinkAppliesTheOperationItNames)
{
  struct SCase
  {
    // Null leaves the attribute out of the element.
    const char* mux;
    // t at x = 3 after the link phase, then after k = 4 (sources 2, x and k).
    float linked, changed;
  };
  const SCase cases[] = {
    {nullptr, 2 + 3 + 1, 2 + 3 + 4},
    {"+", 2 + 3 + 1, 2 + 3 + 4},
    {"-", 2 - 3 - 1, 2 - 3 - 4},
    {"*", 2 * 3 * 1, 2 * 3 * 4},
    {"/", 2.0f / 3 / 1, 2.0f / 3 / 4},
    // Not one of the four: the sum, unreported.
    {"x", 2 + 3 + 1, 2 + 3 + 4},
    {"++", 2 + 3 + 1, 2 + 3 + 4},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.mux != nullptr ? row.mux : "(none)");
    std::string link = R"(<CURVE_MULTI_LINK from="two;line;k" to="t;u")";
    if (row.mux != nullptr)
      link += std::string(" mux_function=\"") + row.mux + "\"";
    SModelText text;
    // "two" is constant through its default, while "k" follows the parameter kp. The target t
    // starts at -1, a value none of the operations needs to be confused with in the link phase.
    EXPECT_TRUE(text.Parse(link + R"m(/><CURVE id="two" y_default="2"/><FORMULA_CURVE id="line" formula="x"/>)m"
                                  R"m(<PARAM id="kp" max="10" default="1"/><FORMULA_CURVE id="k" formula="kp"/>)m"
                                  R"m(<CURVE id="t" y_default="-1"/><CURVE id="u"/>)m"));
    EXPECT_TRUE(text.Problems().empty());
    for (const char* target : {"t", "u"})
      EXPECT_FLOAT_EQ(text.Find<ICurveObject>(target)->GetValue().Evaluate(3.0f), row.linked) << target;
    // The change reaches the link indirectly: kp alters the curve k, and k is the source the link
    // listens to.
    text.Find<IParamObject>("kp")->SetValue(4.0f);
    for (const char* target : {"t", "u"})
      EXPECT_FLOAT_EQ(text.Find<ICurveObject>(target)->GetValue().Evaluate(3.0f), row.changed) << target;
  }
}

// With trigger_condition "modify" the link phase leaves the target alone, and the first write
// comes from a change in a source.
TEST(CSkinModelMultiLinkElementsTest, CurveMultiLinkOnModifyWaitsForASourceChange)
{
  SModelText text;
  // The formula before the link: binding its input is a change of k.
  EXPECT_TRUE(text.Parse(R"m(<PARAM id="kp" max="10" default="1"/><FORMULA_CURVE id="k" formula="kp"/>)m"
                         R"m(<CURVE_MULTI_LINK from="k;two" to="t" trigger_condition="modify" mux_function="*"/>)m"
                         R"m(<CURVE id="two" y_default="2"/><CURVE id="t" y_default="-1"/>)m"));
  const ICurveObject* t = text.Find<ICurveObject>("t");
  // Still its own default; the product would have been 1 * 2 = 2.
  EXPECT_FLOAT_EQ(t->GetValue().Evaluate(0.0f), -1);
  text.Find<IParamObject>("kp")->SetValue(3.0f);
  // 3 * 2 = 6: the whole product is formed, including the source that did not change.
  EXPECT_FLOAT_EQ(t->GetValue().Evaluate(0.0f), 6);
}

// The sources are joined in the order of the from list, with nothing between them unless a
// separator is given. On "modify" the targets keep "old" until s2 changes, and then get the
// complete join, s1 included.
TEST(CSkinModelMultiLinkElementsTest, StringMultiLinkJoinsWithItsSeparator)
{
  struct SCase
  {
    const char* attributes;
    // t after the link phase, then after s2 = "B".
    const char* linked;
    const char* changed;
  };
  const SCase cases[] = {
    {"", "onetwo", "oneB"},
    {R"(separator=", ")", "one, two", "one, B"},
    {R"(separator="")", "onetwo", "oneB"},
    {R"(trigger_condition="modify" separator="+")", "old", "one+B"},
    {R"(enabled="false" separator="+")", "old", "old"},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.attributes);
    SModelText text;
    EXPECT_TRUE(text.Parse(std::string(R"(<STRING_MULTI_LINK from="s1;s2" to="t;t2" )") + row.attributes +
                           R"(/><STRING id="s1" default="one"/><STRING id="s2" default="two"/>)"
                           R"(<STRING id="t" default="old"/><STRING id="t2" default="old"/>)"));
    EXPECT_TRUE(text.Problems().empty());
    EXPECT_STREQ(text.Find<IStringObject>("t")->GetValue(), row.linked);
    EXPECT_STREQ(text.Find<IStringObject>("t2")->GetValue(), row.linked);
    text.Find<IStringObject>("s2")->SetValue("B");
    EXPECT_STREQ(text.Find<IStringObject>("t")->GetValue(), row.changed);
    EXPECT_STREQ(text.Find<IStringObject>("t2")->GetValue(), row.changed);
  }
}

namespace {

namespace FunctionsLibrary = Math::FunctionsLibrary;
using CProduct = Math::TFunctionsOperation<&FunctionsLibrary::Product>;

// Returns the operation for the keyword, or null if there is none; the caller owns it. A null
// keyword leaves the attribute out, which is a different input from an empty one.
std::unique_ptr<CurveOperation> Create(const char* keyword)
{
  Containers::CNamedAttributes attributes;
  if (keyword != nullptr)
    attributes.SetValue("mux_function", keyword);
  return std::unique_ptr<CurveOperation>(CSkinModelMultiLinkElements::CreateCurveOperation(attributes));
}

// The operation of keyword over y = 1, then y = x, at x.
float OverOneAndX(const char* keyword, float x)
{
  // The keyword must be one of the four known ones, since the result is used without a check.
  const std::unique_ptr<CurveOperation> operation = Create(keyword);
  // The entries must exist before functions can be put into them. Ownership is switched on as
  // well, because the two functions are created here with new and not deleted here.
  operation->SetCount(2);
  operation->SetOwned(1);
  operation->SetFunction(0, new Math::CConstantFunction(1.0f));
  operation->SetFunction(1, new Math::TFunction<&FunctionsLibrary::Identity>());
  return operation->Evaluate(x);
}

} // namespace

// The keyword must match exactly: a trailing space is enough to get null, and so is "max", which
// is known to parameter links. The sum that a curve link uses for an unknown keyword is therefore
// not made by this function.
TEST(CSkinModelMultiLinkElementsTest, CreateCurveOperationBuildsAnEmptyOperationOfTheExactKeyword)
{
  struct SCase
  {
    const char* keyword;
    const char* guid;
  };
  const SCase cases[] = {
    {"+", "{B8280134-87FF-44ae-809E-1B645160B214}"}, {"-", "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}"},
    {"*", "{3D5E106B-C306-476c-8817-24E755168A5C}"}, {"/", "{41B8F3B2-540C-4c85-B874-FFA435C71129}"},
    {nullptr, nullptr}, {"", nullptr}, {"+ ", nullptr}, {"sum", nullptr}, {"max", nullptr},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.keyword != nullptr ? row.keyword : "(none)");
    const std::unique_ptr<CurveOperation> operation = Create(row.keyword);
    if (row.guid == nullptr)
    {
      EXPECT_EQ(operation, nullptr);
      // A null operation is the full expectation for such a row, and the checks below would
      // dereference it.
      continue;
    }
    ASSERT_NE(operation, nullptr);
    // The class GUID tells the four operations apart without naming their types.
    EXPECT_STREQ(operation->GetClassGUID(), row.guid);
    EXPECT_EQ(operation->GetCount(), 0);
    EXPECT_EQ(operation->GetOwned(), 0);
    // The product of no curve, like every operation without entries, is 0.
    EXPECT_EQ(operation->Evaluate(2.0f), 0.0f);
  }
}

// The first entry is the constant 1 and the second is x, so the order shows in the results: 1 - 5
// = -4, not 4, and 1 / 4 = 0.25, not 4.
TEST(CSkinModelMultiLinkElementsTest, OperationsFoldLeftToRight)
{
  EXPECT_FLOAT_EQ(OverOneAndX("+", 5.0f), 6.0f);
  EXPECT_FLOAT_EQ(OverOneAndX("-", 5.0f), -4.0f);
  EXPECT_FLOAT_EQ(OverOneAndX("*", 5.0f), 5.0f);
  EXPECT_FLOAT_EQ(OverOneAndX("/", 4.0f), 0.25f);
  // No guard on division.
  EXPECT_EQ(OverOneAndX("/", 0.0f), std::numeric_limits<float>::infinity());

  // A null first entry starts from 0: (null, f, g) gives -f(x) - g(x).
  const std::unique_ptr<CurveOperation> difference = Create("-");
  // Three entries are made but entry 0 is left unset, so it stays null.
  difference->SetCount(3);
  difference->SetOwned(1);
  difference->SetFunction(1, new Math::CConstantFunction(2.0f));
  difference->SetFunction(2, new Math::TFunction<&FunctionsLibrary::Identity>());
  // 0 - 2 - 5 = -7. Had the null been dropped and the constant taken as the start, the result
  // would be 2 - 5 = -3.
  EXPECT_FLOAT_EQ(difference->Evaluate(5.0f), -7.0f);
}

// Stores a product whose middle entry is null and reads it back. Count, ownership and the position
// of the null must survive, since the position of an entry matters to operations such as the
// difference.
TEST(CSkinModelMultiLinkElementsTest, AStoredOperationReadsBackWithItsNullEntryInPlace)
{
  const std::unique_ptr<CurveOperation> product = Create("*");
  product->SetCount(3);
  product->SetOwned(1);
  product->SetFunction(0, new Math::CConstantFunction(2.0f));
  product->SetFunction(2, new Math::TFunction<&FunctionsLibrary::Identity>());
  const std::unique_ptr<Math::IFunction> loaded = Math::CompositionTesting::SaveAndLoad<Math::IFunction>(*product);
  // The object comes back as a plain IFunction; the cast shows that its concrete class was
  // restored too.
  const auto* read = dynamic_cast<const CProduct*>(loaded.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetCount(), 3);
  EXPECT_EQ(read->GetOwned(), 1);
  EXPECT_NE(read->GetFunction(0), nullptr);
  EXPECT_EQ(read->GetFunction(1), nullptr);
  EXPECT_NE(read->GetFunction(2), nullptr);
  // 2 * 3 = 6: the null entry is passed over in the product and does not act as a factor of 0.
  EXPECT_FLOAT_EQ(read->Evaluate(3.0f), 6.0f);
}
