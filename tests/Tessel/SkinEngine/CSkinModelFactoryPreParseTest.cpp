/*
 * Tests the pass that reads a model text before building it and declares the names its elements
 * refer to. A following parse then builds only objects whose names were declared, so a reference
 * missed here means an object missing from the model. The tests go from the declarations of single
 * elements to a failing formula, then to a full parse restricted by its pre-parse, and end with
 * declarations sent to a second model.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;

namespace {

// Every name that the rows below may declare, so that a row shows both what
// it declares and what it leaves alone.
const Names kCandidates = {"", "a", "b", "c", "d", "p", "src", "x", "y", "v", "k", "f", "id", "an", "sf"};

// The candidates that the pre-parse of <MODEL>body</MODEL> declared.
Names Declared(SModelText& text, const std::string& body, bool& result)
{
  // The result of the pass comes back through the reference, so a caller can check what was
  // declared even when the pass failed.
  const std::string path = text.folder.Write("model.xml", "<MODEL>" + body + "</MODEL>");
  result = text.factory.PreParse(path.c_str());
  Names declared;
  for (const std::string& name : kCandidates)
    if (text.model.GetExposure().IsReferenced(name.c_str()))
      declared.insert(name);
  return declared;
}

} // namespace

TEST(CSkinModelFactoryPreParseTest, EveryElementDeclaresWhatItRefersTo)
{
  struct SCase
  {
    // Elements placed inside MODEL. The names expected from them have to be among the candidates
    // above.
    const char* body;
    Names declared;
    Strings problems;
  };
  // An empty "to" gives the same message as a missing one, so two rows share it.
  const char* const missingTo = "E: PARAM_LINK: invalid link, missing to attribute.";
  // Only the exact text "true" makes an element declare its own id; "True", "TRUE" and "1" do not.
  // A missing id declares nothing, while an empty one declares the empty name. In a formula the
  // axis names are arguments: "v*k+c(x)" declares "v", "k" and "c" but not "x". An empty list has
  // no entries, whereas "a;b;" ends in an empty one. A connection checks id2 before id1, so with
  // both missing only id2 is reported.
  const SCase cases[] = {
    // The persistence rule.
    {R"(<PARAM id="p" persistent="true"/><STRING id="a" exposed="true"/><CURVE id="b" persistent="1"/>)",
     {"p", "a"}, {}},
    {R"(<PARAM id="p" persistent="True" exposed="TRUE"/><PARAM persistent="true"/>)", {}, {}},
    {R"(<PARAM id="" persistent="true"/>)", {""}, {}},
    // Sources, then the rule.
    {R"(<PARAM_ANIMATOR id="an" param_id="src" persistent="true"/>)", {"an", "src"}, {}},
    {R"(<CURVE_FROM_PARAM_OVER_TIME id="an" param_id="src"/>)", {"src"}, {}},
    {R"(<SURFACE_FROM_CURVE_OVER_TIME id="sf" curve_id="c" exposed="true" param_id="p"/>)", {"sf", "c"}, {}},
    {R"(<CURVE_VALUE_PARAM curve_id="c" x_param_id="x" y_param_id="y"/>)", {"c", "x"}, {}},
    {R"(<SURFACE_VALUE_PARAM id="id" surface_id="" x_param_id="x" y_param_id="y" persistent="true"/>)",
     {"", "x", "y", "id"}, {}},
    // Formulas over "x" and "y", whatever "variable" says; an id is needed.
    {R"(<FORMULA_PARAM id="f" formula="a+b*2"/>)", {"a", "b"}, {}},
    {R"m(<FORMULA_CURVE id="f" formula="v*k+c(x)" variable="v"/>)m", {"v", "k", "c"}, {}},
    {R"m(<FORMULA_SURFACE id="f" formula="x*y+k+d(x,y)" variable="y" exposed="true"/>)m", {"k", "d", "f"}, {}},
    {R"(<FORMULA_PARAM formula="a"/><FORMULA_PARAM id="" formula="b" persistent="true"/>)", {""}, {}},
    // Lists: "object_ids" then "param_ids", empty tokens as the empty name.
    {R"(<PERSISTENT_PARAMS object_ids="a;;b" param_ids="c"/>)", {"a", "", "b", "c"}, {}},
    {R"(<PERSISTENT_OBJECTS param_ids="a;b;"/>)", {"a", "b", ""}, {}},
    {R"(<EXPOSED_OBJECTS param_ids="p" object_ids=""/>)", {"p"}, {}},
    // Links and connections.
    {R"(<PARAM_LINK from="a" to="b"/><PARAM_TO_STRING_LINK from="c" to="d"/>)", {"a", "b", "c", "d"}, {}},
    {R"(<CURVE_LINK from="a" to="b"/><STRING_LINK from="c" to="d"/><PARAM_ANIMATED_LINK from="x" to="y"/>)",
     {"a", "b", "c", "d", "x", "y"}, {}},
    {R"(<PARAM_MULTI_LINK from="a;b" to="c"/><CURVE_MULTI_LINK from="x" to="y;"/>)", {"a", "b", "c", "x", "y", ""},
     {}},
    {R"(<STRING_MULTI_LINK from="a;;b" to="d"/>)", {"a", "", "b", "d"}, {}},
    {R"(<PARAM_CONNECTION id1="a" id2="b"/>)", {"a", "b"}, {}},
    // A missing end is logged in this pass too, declares neither end and
    // fails nothing.
    {R"(<PARAM_LINK from="a"/>)", {}, {missingTo}},
    {R"(<PARAM_LINK from="a" to=""/>)", {}, {missingTo}},
    {R"(<STRING_MULTI_LINK to="a;b"/>)", {}, {"E: STRING_MULTI_LINK: invalid link, missing from attribute."}},
    {R"(<PARAM_CONNECTION id1="a"/><PARAM_CONNECTION/>)", {},
     {"E: PARAM_CONNECTION: invalid connection, missing id2 attribute.",
      "E: PARAM_CONNECTION: invalid connection, missing id2 attribute."}},
    {R"(<PARAM_CONNECTION id2="b"/>)", {}, {"E: PARAM_CONNECTION: invalid connection, missing id1 attribute."}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.body);
    // A new model for each row, so that no declaration can carry over from the row before.
    SModelText text;
    // Starts as the opposite of the expected result, so the check below proves that the call has
    // set it.
    bool result = false;
    EXPECT_EQ(Declared(text, row.body, result), row.declared);
    EXPECT_TRUE(result);
    EXPECT_EQ(text.Problems(), row.problems);
    // The pre-parse builds nothing.
    EXPECT_TRUE(Identifiers(text.model.GetObjects()).empty());
  }
}

TEST(CSkinModelFactoryPreParseTest, ABadFormulaFailsThePassWithoutAMessageAndTheRestIsDeclared)
{
  // A formula cut off, one with an open bracket, one with two operands and no operator, and an
  // element with no formula at all: each must fail in the same way.
  const char* const cases[] = {
    R"(<FORMULA_PARAM id="f" formula="a+"/>)",
    R"(<FORMULA_CURVE id="f" formula="(x"/>)",
    R"(<FORMULA_SURFACE id="f" formula="x y"/>)",
    R"(<FORMULA_PARAM id="f"/>)",
  };
  for (const char* element : cases)
  {
    SCOPED_TRACE(element);
    SModelText text;
    bool result = true;
    // The elements after the failure are still handled, the persistence
    // rule of the failing one too.
    const std::string body = std::string(R"(<PARAM id="p" persistent="true"/>)") + element +
                             R"(<PARAM_LINK from="a" to="b"/><PARAM id="c" exposed="true"/>)";
    EXPECT_EQ(Declared(text, body, result), (Names{"p", "a", "b", "c"}));
    EXPECT_FALSE(result);
    // The pre-parse reports a bad formula only by its return value. The one error seen further
    // down is added by the full parse.
    EXPECT_TRUE(text.Problems().empty());

    // A parse with its own pre-parse stops there: nothing is built.
    SModelText parsed;
    const std::string path = parsed.folder.Write("model.xml", "<MODEL>" + body + "</MODEL>");
    // True asks for the pre-parse first. Its failure ends the parse before any object is built, so
    // even the valid elements are missing and the model is not enabled.
    EXPECT_FALSE(parsed.factory.Parse(path.c_str(), true));
    EXPECT_EQ(parsed.Problems(), Strings{"E: Fatal error: model parsing failed"});
    EXPECT_TRUE(Identifiers(parsed.model.GetObjects()).empty());
    EXPECT_FALSE(parsed.model.IsEnabled());
  }
}

TEST(CSkinModelFactoryPreParseTest, APreParseRestrictsBuildingToWhatTheTextNeeds)
{
  // Each id tells why it should be kept or dropped. "capital" goes the way of "unused", because
  // "True" is not accepted as true.
  const std::string body =
    R"(<PARAM id="unused"/><PARAM id="stored" persistent="true"/><PARAM id="shown" exposed="true"/>)"
    R"(<PARAM id="capital" persistent="True"/><PARAM id="listed"/><PARAM id="exposedList"/>)"
    R"(<PARAM id="a"/><PARAM id="b"/><PARAM id="input"/><FORMULA_PARAM id="f" formula="input*2"/>)"
    R"(<PARAM_LINK from="a" to="b"/>)"
    R"(<PERSISTENT_OBJECTS object_ids="listed"/><EXPOSED_OBJECTS object_ids="exposedList"/>)";
  SModelText text;
  const std::string path = text.folder.Write("model.xml", "<MODEL>" + body + "</MODEL>");
  // "input" is built although the formula that needs it is not: the pre-parse declares a formula's
  // operands without asking whether anything refers to the formula.
  EXPECT_TRUE(text.factory.Parse(path.c_str(), true));
  // The formula itself is referred to by nobody.
  EXPECT_EQ(Identifiers(text.model.GetObjects()),
            (Names{"stored", "shown", "listed", "exposedList", "a", "b", "input"}));
  // Being listed in PERSISTENT_OBJECTS has the same effect as the attribute on the element, and
  // likewise for EXPOSED_OBJECTS below.
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"stored", "listed"}));
  EXPECT_EQ(Identifiers(text.model.GetExposedObjects()), (Names{"shown", "exposedList"}));
  EXPECT_TRUE(text.Problems().empty());
  EXPECT_TRUE(text.model.IsEnabled());

  // Without a pre-parse everything is built, with its derived objects.
  SModelText full;
  EXPECT_TRUE(full.Parse(body));
  // "unused.info" stands for the derived objects. The restricted model above has none, since its
  // text refers only to plain ids.
  EXPECT_EQ(Identifiers(full.model.GetObjects()).count("unused.info"), 1u);
  EXPECT_EQ(Identifiers(full.model.GetObjects()).count("f"), 1u);
}

TEST(CSkinModelFactoryPreParseTest, WithASecondModelTheDeclarationsGoToIt)
{
  // The parent is declared before the item, so it is destroyed after the factory that is given its
  // address.
  CoreUtilities::CMemMessageLog parentLog;
  CSkinModel parent(nullptr, nullptr, &parentLog);
  SModelText item;
  // Has to be set before the pre-parse, which declares names as it reads them.
  item.factory.SetSecondModel(&parent);
  const std::string path = item.folder.Write(
    "model.xml", R"(<MODEL><PARAM_LINK from="a" to="b"/><PERSISTENT_OBJECTS object_ids="c"/></MODEL>)");
  EXPECT_TRUE(item.factory.PreParse(path.c_str()));
  for (const char* name : {"a", "b", "c"})
  {
    SCOPED_TRACE(name);
    EXPECT_TRUE(parent.GetExposure().IsReferenced(name));
    // The names go to the second model instead of the item's own, not to both.
    EXPECT_FALSE(item.model.GetExposure().IsReferenced(name));
  }
}
