/*
 * Feeds small pieces of model text with PARAM, CURVE and STRING elements to a model factory and
 * checks the objects, messages and stored state that come out. A typical test parses into a fresh
 * SModelText, looks objects up by identifier and interface, and compares the collected problems as
 * whole lists, so an extra message fails as surely as a missing one. The identifiers that the text
 * is said to refer to decide which objects get built, so several tests pass their own reference
 * list to Parse. Tables of rows hold the variations, and SCOPED_TRACE names the failing row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Objects::IConstParamInfo;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;

namespace {

// Turns a C string that may be null into a std::string, which must not be constructed from null.
// The marker keeps an attribute that was absent distinct from one that was given empty.
std::string Text(const char* text)
{
  return text != nullptr ? text : "(null)";
}

// Expected when a written max disagrees with the labels: 0..1 has two values, while "a;b;c" has
// three.
const char kEnumWarning[] = "W: the number of values in the enumeration list is different from specified min/max range";

} // namespace

TEST(CSkinModelValueElementsTest, ParamInfoComesFromTheAttributes)
{
  // One element and the info it must give. The type numbers follow from the rows: 0 is boolean, 1
  // is both integer and enumeration, and 2 is what a missing or unrecognized type gives. Type
  // names are case-sensitive, so "Boolean" ends up as 2.
  struct SCase
  {
    const char* element;
    int type;
    float min, max, defaultValue, value;
    const char* unit;
    const char* name;
    const char* comment;
    Strings problems;
  };
  // For an enumeration the labels decide the max, as min + count - 1: "a;b" from min 3 gives 3..4,
  // and "a;b;c" from 0 gives 0..2 even where max="1" was written, with a warning. Without labels
  // the written max stands. In the last row the absent max counts as 0, so min="3" is the larger
  // bound and the swap leaves 0..3.
  const SCase cases[] = {
    {R"(<PARAM id="p" min="-20" max="20" default="0" unit="dB" name="Gain" comment="Input gain"/>)", 2, -20, 20, 0,
     0, "dB", "Gain", "Input gain", {}},
    {R"(<PARAM id="p" type="boolean"/>)", 0, 0, 1, 0, 0, "(null)", "(null)", "(null)", {}},
    {R"(<PARAM id="p" type="boolean" max="5"/>)", 0, 0, 5, 0, 0, "(null)", "(null)", "(null)", {}},
    {R"(<PARAM id="p" type="integer" min="1" max="8" default="3"/>)", 1, 1, 8, 3, 3, "(null)", "(null)", "(null)",
     {}},
    {R"(<PARAM id="p" type="Boolean" max="2"/>)", 2, 0, 2, 0, 0, "(null)", "(null)", "(null)", {}},
    // The default is stored as given; the value is clamped.
    {R"(<PARAM id="p" min="0" max="1" default="3"/>)", 2, 0, 1, 3, 1, "(null)", "(null)", "(null)", {}},
    // Even a default equal to a fresh parameter's value.
    {R"(<PARAM id="p" min="5" max="10"/>)", 2, 5, 10, 0, 5, "(null)", "(null)", "(null)", {}},
    // Numbers that do not parse keep what the info had.
    {R"(<PARAM id="p" type="boolean" min="low" max="x2" default="?"/>)", 0, 0, 1, 0, 0, "(null)", "(null)",
     "(null)", {}},
    {R"(<PARAM id="p" type="enumeration" min="0" max="1" enum_values="a;b;c"/>)", 1, 0, 2, 0, 0, "(null)",
     "(null)", "(null)", {kEnumWarning}},
    {R"(<PARAM id="p" type="enumeration" min="3" enum_values="a;b"/>)", 1, 3, 4, 0, 3, "(null)", "(null)", "(null)",
     {}},
    {R"(<PARAM id="p" type="enumeration" min="0" max="2" enum_values="a;b;c"/>)", 1, 0, 2, 0, 0, "(null)",
     "(null)", "(null)", {}},
    {R"(<PARAM id="p" type="enumeration" max="4"/>)", 1, 0, 4, 0, 0, "(null)", "(null)", "(null)", {}},
    // Bounds the wrong way round are swapped.
    {R"(<PARAM id="p" min="10" max="1" default="5"/>)", 2, 1, 10, 5, 5, "(null)", "(null)", "(null)",
     {"W: PARAM: min is greater than max; the two bounds are swapped."}},
    {R"(<PARAM id="p" min="3"/>)", 2, 0, 3, 0, 0, "(null)", "(null)", "(null)",
     {"W: PARAM: min is greater than max; the two bounds are swapped."}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.element);
    SModelText text;
    EXPECT_TRUE(text.Parse(row.element));
    IParamObject* param = text.Find<IParamObject>("p");
    // A fatal assertion leaves the whole test, so the rows after a missing parameter are not run;
    // the lines below need the pointer.
    ASSERT_NE(param, nullptr);
    const IConstParamInfo& info = param->GetInfo();
    EXPECT_EQ(info.GetType(), row.type);
    // Exact comparison of floats works here because the table's numbers are small integers, which
    // a float holds without rounding.
    EXPECT_EQ(info.GetMin(), row.min);
    EXPECT_EQ(info.GetMax(), row.max);
    EXPECT_EQ(info.GetDefault(), row.defaultValue);
    EXPECT_EQ(param->GetValue(), row.value);
    EXPECT_EQ(Text(info.GetUnit()), row.unit);
    EXPECT_EQ(Text(info.GetName()), row.name);
    EXPECT_EQ(Text(info.GetDescription()), row.comment);
    EXPECT_EQ(text.Problems(), row.problems);
  }
}

TEST(CSkinModelValueElementsTest, EnumerationLabelsAreAStringOfTheModel)
{
  SModelText text;
  // The labels of a parameter go into a string object of their own, named after the parameter's
  // id. The curve gives labels for x only, to set an axis with them beside one without.
  EXPECT_TRUE(text.Parse(R"(<PARAM id="mode" type="enumeration" enum_values="off;slow;fast"/>)"
                         R"(<CURVE id="c" x_type="enumeration" x_enum_values="l;r" y_type="enumeration"/>)"));
  IStringObject* labels = text.Find<IStringObject>("mode.enum_values");
  ASSERT_NE(labels, nullptr);
  EXPECT_STREQ(labels->GetValue(), "off;slow;fast");
  EXPECT_STREQ(labels->GetInfo().GetName(), "Enum Values");
  EXPECT_EQ(Interfaces(text.model.GetObjects(), "mode.enum_values"), "changes const-string string");
  // The parameter shows its values by the labels, and follows them.
  IParamObject* mode = text.Find<IParamObject>("mode");
  ASSERT_NE(mode, nullptr);
  // A label is picked by the value's distance from the start of the range: 1 is the second of
  // "off;slow;fast".
  EXPECT_EQ(Shown(mode->GetInfo(), 1.0f), "slow");
  // Nothing is parsed again after this write, so "high" for 2 below can come only from the info
  // looking at the string's current value.
  labels->SetValue("off;low;high");
  EXPECT_EQ(Shown(mode->GetInfo(), 2.0f), "high");

  // The prefix comes between the identifier and the dot; an axis without
  // labels adds nothing.
  IStringObject* axis = text.Find<IStringObject>("cx_.enum_values");
  ASSERT_NE(axis, nullptr);
  EXPECT_STREQ(axis->GetValue(), "l;r");
  EXPECT_EQ(text.Find<IStringObject>("cy_.enum_values"), nullptr);
  // The complete set also pins down what is absent: the curve has infos for both axes but no
  // default, min or max objects. The three "alive" names belong to the model itself.
  EXPECT_EQ(Identifiers(text.model.GetObjects()),
            (Names{"mode", "mode.info", "mode.default", "mode.min", "mode.max", "mode.enum_values", "c",
                   "c.x_info", "c.y_info", "cx_.enum_values", "alive", "alive.info", "alive.default"}));
}

TEST(CSkinModelValueElementsTest, ReadParamInfoWithoutAnIdKeepsTheLabels)
{
  SModelText text;
  DataModel::Objects::CParamInfo info;
  Containers::CNamedAttributes attributes;
  attributes.SetValue("type", "enumeration");
  attributes.SetValue("enum_values", "no;yes");
  // The null last argument stands where an id would, so there is no identifier to register a label
  // string under. The max still comes from the labels: 0 + 2 - 1 = 1.
  EXPECT_TRUE(text.factory.ReadParamInfo(info, attributes, nullptr));
  EXPECT_EQ(info.GetMax(), 1.0f);
  EXPECT_TRUE(Identifiers(text.model.GetObjects()).empty());
  // The label string is gone; the info shows the labels all the same.
  EXPECT_EQ(Shown(info, 1.0f), "yes");
}

// Covers the starting values of the two elements that are not parameters, together with the
// descriptive attributes that each passes on to its info.
TEST(CSkinModelValueElementsTest, CurveIsFlatAtItsYDefaultAndStringTakesItsDefault)
{
  SModelText text;
  EXPECT_TRUE(text.Parse(R"(<CURVE id="c" x_min="20" x_max="20000" x_unit="Hz" x_name="Frequency")"
                         R"( y_min="-1" y_max="1" y_default="0.5" y_comment="Level"/>)"
                         R"(<STRING id="s" default="hello" name="Greeting" comment="Shown first"/>)"
                         R"(<STRING id="empty"/>)"));
  ICurveObject* curve = text.Find<ICurveObject>("c");
  ASSERT_NE(curve, nullptr);
  // The x range is 20..20000, so the points lie below it, on its lower edge and far above it. A
  // curve without points of its own must answer y_default at each of them.
  for (float x : {-100.0f, 0.0f, 20.0f, 1e6f})
    EXPECT_EQ(curve->GetValue().Evaluate(x), 0.5f);
  const IConstParamInfo& xInfo = curve->GetInfo().GetXInfo();
  EXPECT_EQ(xInfo.GetMin(), 20.0f);
  EXPECT_EQ(xInfo.GetMax(), 20000.0f);
  EXPECT_STREQ(xInfo.GetUnit(), "Hz");
  EXPECT_STREQ(xInfo.GetName(), "Frequency");
  const IConstParamInfo& yInfo = curve->GetInfo().GetYInfo();
  EXPECT_EQ(yInfo.GetMin(), -1.0f);
  EXPECT_STREQ(yInfo.GetDescription(), "Level");
  // Compares addresses, not contents: the object registered under the derived name must be the
  // very info that the curve uses, or changes to one would not show in the other.
  EXPECT_EQ(text.Find<IConstParamInfo>("c.x_info"), &xInfo);
  EXPECT_EQ(text.Find<IConstParamInfo>("c.y_info"), &yInfo);

  IStringObject* greeting = text.Find<IStringObject>("s");
  ASSERT_NE(greeting, nullptr);
  EXPECT_STREQ(greeting->GetValue(), "hello");
  EXPECT_STREQ(greeting->GetInfo().GetDefault(), "hello");
  EXPECT_STREQ(greeting->GetInfo().GetName(), "Greeting");
  EXPECT_STREQ(greeting->GetInfo().GetDescription(), "Shown first");
  // A string without a default holds an empty text and not null, which EXPECT_STREQ would tell
  // apart.
  ASSERT_NE(text.Find<IStringObject>("empty"), nullptr);
  EXPECT_STREQ(text.Find<IStringObject>("empty")->GetValue(), "");
  EXPECT_TRUE(text.Problems().empty());
}

TEST(CSkinModelValueElementsTest, OnlyReferredNamesAreBuilt)
{
  // What the model is told is referred to, and the exact set of identifiers that must exist
  // afterwards. The "alive" objects are missing from these sets because no row refers to them.
  struct SCase
  {
    const char* name;
    // An initializer_list only points at its elements. The arrays live as long as the table
    // because the rows are initialized in place; rows copied out of a function would be left with
    // dangling pointers.
    std::initializer_list<const char*> references;
    Names identifiers;
  };
  const char* const body = R"(<PARAM id="g" min="-20" max="20"/><CURVE id="c"/><STRING id="s"/>)";
  // The two axis infos come as a pair: asking for c.y_info builds c.x_info too. A pattern has to
  // match the whole name, so "g.*" brings the four derived objects but not "g" itself, while "c*"
  // takes in the curve as well as its infos.
  const SCase cases[] = {
    {"nothing", {}, {}},
    {"the objects", {"g", "c", "s"}, {"g", "c", "s"}},
    // The bits are independent: a derived name alone.
    {"an info alone", {"g.info"}, {"g.info"}},
    {"a range alone", {"g.min"}, {"g.min"}},
    {"two ranges", {"g", "g.default", "g.max"}, {"g", "g.default", "g.max"}},
    {"an axis info", {"c.y_info"}, {"c.x_info", "c.y_info"}},
    // A string has no derived object; a curve no ranges.
    {"what does not exist", {"s.info", "c.min", "s.max"}, {}},
    {"patterns", {"g.*", "c*"}, {"g.info", "g.default", "g.min", "g.max", "c", "c.x_info", "c.y_info"}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    SModelText text;
    EXPECT_TRUE(text.Parse(body, row.references));
    EXPECT_EQ(Identifiers(text.model.GetObjects()), row.identifiers);
    EXPECT_TRUE(text.Problems().empty());
  }
}

TEST(CSkinModelValueElementsTest, DerivedObjectsOfAParameterHaveTheirKindsAndRanges)
{
  SModelText text;
  EXPECT_TRUE(text.Parse(R"(<PARAM id="gain" name="Gain" min="-20" max="20" default="0"/>)"));
  DataModel::TIConstCaptureObject<float, IConstParamInfo>* gain = text.Find<IConstParamObject>("gain");
  ASSERT_NE(gain, nullptr);
  // Casting to a reference throws std::bad_cast if the info is of another class, which fails the
  // test. The reference stays bound to the live info, so the write to gain.max further down is
  // visible through it.
  const DataModel::Objects::CParamInfo& info =
    dynamic_cast<const DataModel::Objects::CParamInfo&>(gain->GetInfo());
  EXPECT_EQ(Interfaces(text.model.GetObjects(), "gain"), "changes const-param param");
  EXPECT_EQ(Interfaces(text.model.GetObjects(), "gain.info"), "info");
  EXPECT_EQ(text.Find<IConstParamInfo>("gain.info"), &info);
  for (const char* range : {"gain.default", "gain.min", "gain.max"})
  {
    SCOPED_TRACE(range);
    EXPECT_EQ(Interfaces(text.model.GetObjects(), range), "changes const-param param");
    // The range parameters do not take over the 20 of the parameter they describe: their own max
    // is the largest finite float.
    EXPECT_EQ(text.Find<IParamObject>(range)->GetInfo().GetMax(), 3.4028235e38f);
  }
  EXPECT_STREQ(text.Find<IParamObject>("gain.max")->GetInfo().GetName(), "Gain Max");
  // Writing a range parameter changes the parameter's info.
  text.Find<IParamObject>("gain.max")->SetValue(10.0f);
  // The new max of 10 arrives in the info at once, and the neighbouring min keeps its -20.
  EXPECT_EQ(info.GetMax(), 10.0f);
  EXPECT_EQ(text.Find<IParamObject>("gain.min")->GetValue(), -20.0f);
}

TEST(CSkinModelValueElementsTest, DuplicatesFailParamAndCurveButNotString)
{
  // Two elements that claim the same id, and whether the parse as a whole still succeeds.
  struct SCase
  {
    const char* body;
    bool result;
  };
  // The result depends on the kind of the refused element, not on the kind that holds the id: a
  // PARAM after a STRING fails, a STRING after a STRING does not. The parameters carry max="2" so
  // that both defaults, 1 and 2, survive clamping and can be told apart.
  const SCase cases[] = {
    {R"(<PARAM id="x" default="1" max="2"/><PARAM id="x" default="2" max="2"/>)", false},
    {R"(<CURVE id="x" y_default="1"/><CURVE id="x" y_default="2"/>)", false},
    {R"(<STRING id="x" default="1"/><STRING id="x" default="2"/>)", true},
    {R"(<STRING id="x" default="1"/><PARAM id="x"/>)", false},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.body);
    SModelText text;
    // Referring to "x" alone keeps derived objects such as x.info from being built, so the clash
    // over "x" is the one message expected. It is an error in each row, even where Parse returns
    // true.
    EXPECT_EQ(text.Parse(row.body, {"x"}), row.result);
    EXPECT_EQ(text.Problems(), Strings{"E: 'x' : this object identifier already exists, use another identifier."});
    // The first one stays.
    ASSERT_NE(text.model.GetObjects().FindObject("x"), nullptr);
    // Looks for the kinds in turn, since a row may leave a parameter, a curve or a string behind.
    // The first element's default is 1 in each row and the second's never is, so 1 proves which
    // one stayed.
    if (auto* param = text.Find<IParamObject>("x"))
      EXPECT_EQ(param->GetValue(), 1.0f);
    else if (auto* curve = text.Find<ICurveObject>("x"))
      EXPECT_EQ(curve->GetValue().Evaluate(0.0f), 1.0f);
    else
      EXPECT_STREQ(text.Find<IStringObject>("x")->GetValue(), "1");
  }
}

TEST(CSkinModelValueElementsTest, ARefusedRangeParameterDoesNotStopTheOthers)
{
  SModelText text;
  // The string takes the name g.min before the parameter gets to it. Only that one derived object
  // is refused: g, g.info, g.default and g.max are still built, yet the parse reports failure.
  EXPECT_FALSE(text.Parse(R"(<STRING id="g.min"/><PARAM id="g" min="1" max="3"/>)"));
  EXPECT_EQ(text.Problems(), Strings{"E: 'g.min' : this object identifier already exists, use another identifier."});
  EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"g", "g.info", "g.default", "g.min", "g.max", "alive", "alive.info", "alive.default"}));
  // The name g.min in the set above belongs to the string, not to a range parameter.
  EXPECT_NE(text.Find<IStringObject>("g.min"), nullptr);
  EXPECT_EQ(text.Find<IParamObject>("g.max")->GetValue(), 3.0f);
}

TEST(CSkinModelValueElementsTest, MissingIdsAreErrorsAndBuildNothing)
{
  // An element without a usable id and the one message it must give. An absent id and an empty one
  // are treated alike.
  struct SCase
  {
    const char* element;
    const char* message;
  };
  const SCase cases[] = {
    {"<PARAM/>", "E: Cannot create parameter, id field is empty."},
    {R"(<PARAM id="" type="enumeration" enum_values="a;b"/>)", "E: Cannot create parameter, id field is empty."},
    {R"(<STRING default="x"/>)", "E: Cannot create string, id field is empty."},
    {R"(<STRING id=""/>)", "E: Cannot create string, id field is empty."},
    {"<CURVE/>", "E: Cannot create curve, id field is empty."},
    {R"(<CURVE id="" persistent="true"/>)", "E: Cannot create curve, id field is empty."},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.element);
    SModelText text;
    // The other attributes of a refused element have no effect either: the labels in the second
    // row leave no string behind, and the persistent="true" of the last row adds no further
    // message.
    EXPECT_FALSE(text.Parse(row.element));
    EXPECT_EQ(text.Problems(), Strings{row.message});
    // "*" refers to the model's own "alive" too.
    EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"alive", "alive.info", "alive.default"}));
    EXPECT_TRUE(text.model.IsEnabled());
  }
}

TEST(CSkinModelValueElementsTest, PersistenceIsRecordedForWhatWasAdded)
{
  SModelText text;
  // The second curve is refused but still records itself: the second
  // attempt to make "c" persistent warns. A refused parameter records
  // nothing.
  EXPECT_FALSE(text.Parse(R"(<PARAM id="p" persistent="true"/><PARAM id="p" persistent="true"/>)"
                          R"(<CURVE id="c" persistent="true"/><CURVE id="c" persistent="true"/>)"
                          R"(<STRING id="s" exposed="true"/><STRING id="s" persistent="true"/>)"
                          R"(<STRING id="t" persistent="True"/>)"));
  // The warning about c is listed after the error for s, although s comes later in the text.
  // Strings compares in order, so a change in when persistence is recorded shows up here.
  EXPECT_EQ(text.Problems(),
            (Strings{"E: 'p' : this object identifier already exists, use another identifier.",
                     "E: 'c' : this object identifier already exists, use another identifier.",
                     "E: 's' : this object identifier already exists, use another identifier.",
                     "W: c: cannot make object persistent (already persistent or unknown object)."}));
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"p", "c", "s"}));
  EXPECT_EQ(Identifiers(text.model.GetExposedObjects()), (Names{"s"}));
}

// Calls the factory directly with its pre-parse flag and hands it no list of references, so the
// persistent and exposed attributes alone decide what is built.
TEST(CSkinModelValueElementsTest, PreParseBuildsWhatIsStoredOrExposed)
{
  SModelText text;
  // "dropped" has neither attribute, and the curve's "TRUE" is not the lower-case "true", so both
  // are left out. The two parameters appear without derived objects such as kept.info.
  const std::string path =
    text.folder.Write("model.xml", R"(<MODEL id="m"><PARAM id="kept" persistent="true"/><PARAM id="shown")"
                                   R"( exposed="true"/><STRING id="dropped"/><CURVE id="c" persistent="TRUE"/>)"
                                   R"(</MODEL>)");
  EXPECT_TRUE(text.factory.Parse(path.c_str(), true));
  EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"kept", "shown"}));
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"kept"}));
  EXPECT_STREQ(text.model.GetId(), "m");
}

TEST(CSkinModelValueElementsTest, ModelIdIsNeverNull)
{
  SModelText text;
  EXPECT_TRUE(text.Parse(""));
  ASSERT_NE(text.model.GetId(), nullptr);
  EXPECT_STREQ(text.model.GetId(), "");
  // A name is set first so that the null that follows has something to clear; otherwise the empty
  // id could simply be left over from the start.
  text.model.SetId("named");
  text.model.SetId(nullptr);
  EXPECT_STREQ(text.model.GetId(), "");
}

// A parameter whose bounds were given the wrong way round gives back what a
// state stored, whatever the value.
TEST(CSkinModelValueElementsTest, AnInvertedRangeGivesBackTheStoredValue)
{
  // Swapping turns the bounds into 1..10. The default of 2 is none of the stored values, so a
  // state that failed to load cannot pass by accident, and the stored values include both ends of
  // the swapped range.
  const char kModel[] = R"(<PARAM id="p" min="10" max="1" default="2" persistent="true"/>)";
  for (const float stored : {1.0f, 5.0f, 10.0f})
  {
    SCOPED_TRACE(stored);
    SModelText written;
    ASSERT_TRUE(written.Parse(kModel));
    written.Find<IParamObject>("p")->SetValue(stored);
    Serialization::CXmlDataObject document("State", Serialization::kTagKeys);
    ASSERT_TRUE(written.model.Serialize(document));

    // A second model built from the same text starts at the default. The document is all that
    // links the two, so the value it shows must have travelled through Serialize and DeSerialize.
    SModelText read;
    ASSERT_TRUE(read.Parse(kModel));
    ASSERT_TRUE(read.model.DeSerialize(document));
    EXPECT_EQ(read.Find<IParamObject>("p")->GetValue(), stored);
  }
}
