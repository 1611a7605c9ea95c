/*
 * Checks how a model text marks objects as persistent or exposed, through list elements and
 * through attributes on the objects themselves. The requests are recorded while elements are read
 * and carried out after linking, so a list may name an object declared further on. An object that
 * is unknown or already stored gives a warning and does not fail the run. The later tests add a
 * second model, which also receives the item's objects and persistence, and a run with several bad
 * elements that must still end with an enabled model.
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

// None of the three carries a persistent or exposed mark, so whatever the model stores was put
// there by a list element.
const char kListParams[] = R"(<PARAM id="a"/><PARAM id="b"/><PARAM id="c"/>)";

// Builds the expected warning. Unknown and repeated objects share this one wording, and an empty
// id leaves nothing between the two colons.
std::string NotPersistent(const char* id)
{
  return std::string("W: ") + id + ": cannot make object persistent (already persistent or unknown object).";
}

// The counterpart for exposure, with its own wording, so a mix-up of the two kinds of list would
// be noticed.
std::string NotExposed(const char* id)
{
  return std::string("W: ") + id + ": cannot expose object (already exposed or unknown object).";
}

} // namespace

// Lists are split at ";" and empty pieces are kept: "a;;nothing" is tried as "a", "" and
// "nothing", which stores a and warns twice. An attribute that is empty as a whole has no pieces,
// so it gives no warning.
TEST(CSkinModelListElementsTest, ListElementsReadTheirAttributesAndWarnAboutWhatTheyCannotStore)
{
  struct SCase
  {
    const char* lists;
    Names persistent;
    Names exposed;
    Strings problems;
  };
  const SCase cases[] = {
    {R"(<PERSISTENT_PARAMS param_ids="a;b"/>)", {"a", "b"}, {}, {}},
    {R"(<PERSISTENT_OBJECTS object_ids="c"/>)", {"c"}, {}, {}},
    // "param_ids" wins, even when empty.
    {R"(<PERSISTENT_PARAMS param_ids="a" object_ids="b"/>)", {"a"}, {}, {}},
    {R"(<PERSISTENT_OBJECTS param_ids="" object_ids="b"/>)", {}, {}, {}},
    {R"(<PERSISTENT_OBJECTS object_ids=""/><PERSISTENT_PARAMS/>)", {}, {}, {}},
    // Exposure reads "object_ids" alone.
    {R"(<EXPOSED_OBJECTS object_ids="a;c"/>)", {}, {"a", "c"}, {}},
    {R"(<EXPOSED_OBJECTS param_ids="a"/>)", {}, {}, {}},
    {R"(<EXPOSED_OBJECTS param_ids="a" object_ids="b"/>)", {}, {"b"}, {}},
    // Unknown and empty tokens are warned about, in order, and fail
    // nothing.
    {R"(<PERSISTENT_OBJECTS object_ids="a;;nothing"/><PERSISTENT_PARAMS param_ids="b;"/>)", {"a", "b"}, {},
     {NotPersistent(""), NotPersistent("nothing"), NotPersistent("")}},
    {R"(<EXPOSED_OBJECTS object_ids=";a"/><EXPOSED_OBJECTS object_ids="nothing"/>)", {}, {"a"},
     {NotExposed(""), NotExposed("nothing")}},
    // Made persistent or exposed twice: the second attempt is warned about.
    {R"(<PERSISTENT_OBJECTS object_ids="a;b"/><PERSISTENT_PARAMS param_ids="b"/>)", {"a", "b"}, {},
     {NotPersistent("b")}},
    {R"(<EXPOSED_OBJECTS object_ids="c;c"/>)", {}, {"c"}, {NotExposed("c")}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.lists);
    SModelText text;
    // The lists may come before the objects they name.
    EXPECT_TRUE(text.Parse(row.lists + std::string(kListParams)));
    // Comparing sets hides order and repeats; those are visible in the warnings compared below.
    EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), row.persistent);
    EXPECT_EQ(Identifiers(text.model.GetExposedObjects()), row.exposed);
    EXPECT_EQ(text.Problems(), row.problems);
    EXPECT_TRUE(text.model.IsEnabled());
  }
}

// For b the list comes first and succeeds, so the persistent attribute is the repeated request.
// For a it is the other way round: the attribute exposes it and the later list gets the warning.
TEST(CSkinModelListElementsTest, AnObjectMarkedAndListedIsMadePersistentOnceInTheOrderRecorded)
{
  SModelText text;
  EXPECT_TRUE(text.Parse(R"(<PERSISTENT_OBJECTS object_ids="b"/><PARAM id="b" persistent="true"/>)"
                         R"(<PARAM id="a" persistent="true" exposed="true"/><EXPOSED_OBJECTS object_ids="a"/>)"));
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"a", "b"}));
  EXPECT_EQ(Identifiers(text.model.GetExposedObjects()), (Names{"a"}));
  // Takes the informational messages too, which fixes the order of the phases: the warnings fall
  // between storing and cleaning, after the objects have been linked.
  const Strings messages = Messages(text.log);
  EXPECT_EQ(messages, (Strings{"I: Pre-Linking objects (managing dynamic collections)...",
                               "I: Setting up collections count...", "I: Linking objects...",
                               "I: Storing objects information...", NotPersistent("b"), NotExposed("a"),
                               "I: Cleaning..."}));
}

// A second model, here the parent, takes in the objects built for the item. Persistence is passed
// on to it once the item's own model has accepted the object; exposure stays with the item.
TEST(CSkinModelListElementsTest, TheSecondModelIsAskedOnlyAfterTheModelAndNeverExposes)
{
  // Declared before the parent, which keeps its address, so the log outlives it.
  CoreUtilities::CMemMessageLog parentLog;
  CSkinModel parent(nullptr, nullptr, &parentLog);
  DataModel::Objects::CCaptureParam parentOnly;
  ASSERT_TRUE(parent.AddCaptureParam("parentOnly", &parentOnly, 1, 0));
  // With a second model, its exposure is asked what to build.
  for (const char* name : {"own", "mine", "parentOnly"})
    parent.GetExposure().DeclareReference(name);
  {
    SModelText item;
    item.factory.SetSecondModel(&parent);
    // "parentOnly" is not the item's: the item refuses it and the parent is
    // not asked. "own" is made persistent in both, exposed in the item only.
    EXPECT_TRUE(item.Parse(R"(<PARAM id="own"/><PERSISTENT_OBJECTS object_ids="own;parentOnly"/>)"
                           R"(<EXPOSED_OBJECTS object_ids="own;parentOnly"/>)",
                           {}));
    EXPECT_EQ(item.Problems(), (Strings{NotPersistent("parentOnly"), NotExposed("parentOnly")}));
    EXPECT_EQ(Identifiers(item.model.GetPersistentObjects()), (Names{"own"}));
    EXPECT_EQ(Identifiers(parent.GetPersistentObjects()), (Names{"own"}));
    EXPECT_EQ(Identifiers(item.model.GetExposedObjects()), (Names{"own"}));
    EXPECT_TRUE(Identifiers(parent.GetExposedObjects()).empty());
    // An empty log shows the parent was not asked about "parentOnly": that name is persistent in
    // neither model, and asking would not have gone unnoticed.
    EXPECT_TRUE(parentLog.GetMessages().empty());
    // The item's objects leave the parent with the item.
    parent.RemoveObject("own");
  }

  // An identifier the parent holds already fails the link phase, which
  // still stores (the parent's own object answers for the identifier
  // there), cleans and enables.
  SModelText clash;
  clash.factory.SetSecondModel(&parent);
  // The clash is found when the item's "parentOnly" is offered to the parent. The error lands in
  // the parent's log and the item's own log stays empty, so the false result is the only sign on
  // the item's side.
  EXPECT_FALSE(clash.Parse(R"(<PARAM id="parentOnly" persistent="true"/><PARAM id="mine" exposed="true"/>)", {}));
  EXPECT_EQ(Messages(parentLog),
            Strings{"E: 'parentOnly' : this object identifier already exists, use another identifier."});
  EXPECT_TRUE(clash.Problems().empty());
  EXPECT_EQ(Identifiers(clash.model.GetPersistentObjects()), (Names{"parentOnly"}));
  EXPECT_EQ(Identifiers(parent.GetPersistentObjects()), (Names{"parentOnly"}));
  EXPECT_EQ(Identifiers(clash.model.GetExposedObjects()), (Names{"mine"}));
  EXPECT_TRUE(clash.model.IsEnabled());
  // "mine" belongs to the clash item, which is destroyed before the parent, so the parent must let
  // go of it first.
  parent.RemoveObject("mine");
  // The parameter is a local declared after the parent and is destroyed before it, so it is taken
  // out here.
  parent.RemoveObject("parentOnly");
}

// Each bad element is passed over and the rest of the text is still processed. The unknown element
// leaves no message, so five flawed or valid kinds of input yield just three errors.
TEST(CSkinModelListElementsTest, BadInputFailsTheRunButLeavesASoundEnabledModel)
{
  SModelText text;
  EXPECT_FALSE(text.Parse(R"(<UNKNOWN id="u"/><PARAM/><PARAM_LINK from="a"/><FORMULA_PARAM id="f" formula="1+"/>)"
                          R"(<PERSISTENT_OBJECTS object_ids="x"/><PARAM id="x"/>)"));
  EXPECT_EQ(text.Problems(), (Strings{"E: Cannot create parameter, id field is empty.",
                                      "E: PARAM_LINK: invalid link, missing to attribute.",
                                      "E: Cannot create param, invalid formula."}));
  // x is listed before it is declared and after all the failures, yet it is found and stored.
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"x"}));
  EXPECT_TRUE(text.model.IsEnabled());
}
