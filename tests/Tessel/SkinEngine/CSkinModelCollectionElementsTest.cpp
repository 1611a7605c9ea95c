/*
 * Tests how COLLECTION and FOREACH elements in model text become live collections, whose items are
 * built from the element's content and add their objects to the same model. A typical test parses
 * a text through a factory, looks objects up by identifier, changes a count and compares which
 * names are left. The first half deals mainly with COLLECTION: identifiers, bounds, pre-parse,
 * saved state and the budgets shared by a model's items. The second half deals with FOREACH, whose
 * count follows the smallest of its source collections. Log messages are compared as whole
 * strings, prefix included, so rewording a message breaks the tests that expect it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinCollection.h"
#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinModelState.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinCollectionItemFactory.h"
#include "datamodel/ICollection.h"
#include "datamodel/Objects/IParamInfo.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;

namespace {

// The log's errors and warnings, in order.
std::vector<std::string> Problems(const CoreUtilities::CMemMessageLog& log)
{
  // Works by exclusion: a message is dropped only when it starts with "I: ", so one with an
  // unexpected prefix still shows up and fails the comparison.
  std::vector<std::string> problems;
  for (const std::string& message : Messages(log))
    if (message.compare(0, 3, "I: ") != 0)
      problems.push_back(message);
  return problems;
}

// A model filled from model text by its factory.
struct SCollectionModel
{
  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse, so the log exists before the parser, the model and the factory that take its address,
  // and the factory goes before the model and the parser it points to.
  CSkinFolder folder;
  CoreUtilities::CMemMessageLog log;
  CSkinParser parser{&log};
  CSkinModel model{nullptr, nullptr, &log};
  CSkinModelFactory factory{&log, &parser, &model, nullptr};

  bool Parse(const std::string& text)
  {
    // False parses without a pre-parse first, so nothing restricts which objects get built and a
    // test can look up names that its text never refers to.
    return factory.Parse(folder.Write("model.xml", text).c_str(), false);
  }
  DataModel::ICollection* Collection(const char* id)
  {
    return FindObjectById<DataModel::ICollection>(model.GetObjects(), id, false);
  }
  // Returns -1 when no collection has this id, which keeps a missing collection apart from an
  // empty one, whose count is 0.
  int Count(const char* id)
  {
    auto* collection = FindObjectById<DataModel::IConstCollection>(model.GetObjects(), id, false);
    return collection != nullptr ? collection->GetCount() : -1;
  }
  // The identifiers of the model's collections (not their published counts
  // nor the model's "alive").
  Names CollectionIds()
  {
    Names ids;
    for (const std::string& id : Identifiers(model.GetObjects()))
      if (FindInterface<DataModel::IConstCollection>(model.GetObjects().FindObject(id.c_str())) != nullptr)
        ids.insert(id);
    return ids;
  }
};

TEST(CSkinModelCollectionElementsTest, TheElementNeedsAnIdAndClampsItsInitialCount)
{
  // The outer COLLECTION without an id makes Parse return false, and its content is dropped with
  // it, so "inside" is never created. The elements after it are still read, which is why the rows
  // below can be checked on a failed parse.
  SCollectionModel text;
  EXPECT_FALSE(text.Parse("<MODEL><COLLECTION><COLLECTION id=\"inside\"/></COLLECTION>"
                          "<COLLECTION id=\"plain\"/>"
                          "<COLLECTION id=\"three\" count=\"3\"/>"
                          "<COLLECTION id=\"bounded\" count=\"10\" min_count=\"2\" max_count=\"5\"/>"
                          "<COLLECTION id=\"crossed\" min_count=\"8\" max_count=\"5\"/>"
                          "<COLLECTION id=\"negative\" count=\"-4\" min_count=\"-9\"/>"
                          "</MODEL>"));
  const std::vector<std::string> messages = Messages(text.log);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "E: Cannot create collection, id field is empty."), 1);
  struct SCountCase
  {
    // The expected count is -1 where the collection must not exist at all.
    const char* id;
    int count;
  };
  // The minimum is applied before the maximum, so the maximum wins when they cross: "crossed"
  // starts at 0, is raised to 8 and then cut to 5. "bounded" goes from 10 down to 5. A negative
  // minimum does not open the range below zero: "negative" asks for -4 with a minimum of -9 and
  // ends at 0.
  const SCountCase cases[] = {
    {"inside", -1}, {"plain", 0}, {"three", 3}, {"bounded", 5}, {"crossed", 5}, {"negative", 0},
  };
  for (const SCountCase& row : cases)
  {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(text.Count(row.id), row.count);
  }
  // A refused element fails the parse but does not disable the model.
  EXPECT_TRUE(text.model.IsEnabled());
}

// An item's objects are registered in the parent model under names made from the item's own: in
// item 1 of "band", "$item_id$.sub" becomes "band[1].sub". With item_name="k" the placeholder is
// "$k$" instead.
TEST(CSkinModelCollectionElementsTest, ItemObjectsJoinTheParentModelAndLeaveIt)
{
  SCollectionModel text;
  // The model's own id must not show up as a prefix in the names compared below.
  text.model.SetId("m");
  ASSERT_TRUE(text.Parse("<MODEL>"
                         "<COLLECTION id=\"band\" count=\"2\"><COLLECTION id=\"$item_id$.sub\"/><NOTHING/></COLLECTION>"
                         "<COLLECTION id=\"row\" item_name=\"k\" count=\"1\"><COLLECTION id=\"$k$.cell\"/></COLLECTION>"
                         "</MODEL>"));
  // The unknown NOTHING element inside "band" neither fails the parse nor keeps its sibling from
  // being built.
  EXPECT_EQ(text.CollectionIds(), (Names{"band", "band[0].sub", "band[1].sub", "row", "row[0].cell"}));
  // What an item's own parse said stays in its private log.
  for (const std::string& message : Messages(text.log))
    EXPECT_EQ(message.find("NOTHING"), std::string::npos) << message;

  // Shrinking takes away the objects of the items at the end and leaves item 0 alone. Growing to 3
  // then builds items 1 and 2 from the same content, so "band[1].sub" must come back.
  text.Collection("band")->SetCount(1);
  EXPECT_EQ(text.CollectionIds(), (Names{"band", "band[0].sub", "row", "row[0].cell"}));
  text.Collection("band")->SetCount(3);
  EXPECT_EQ(text.CollectionIds(),
            (Names{"band", "band[0].sub", "band[1].sub", "band[2].sub", "row", "row[0].cell"}));
}

TEST(CSkinModelCollectionElementsTest, AnItemNeverTakesAwayTheParentsOwnObject)
{
  SCollectionModel text;
  // The item's "shared" is refused by the parent, which keeps its own.
  ASSERT_TRUE(text.Parse("<MODEL><COLLECTION id=\"shared\"/>"
                         "<COLLECTION id=\"band\" count=\"1\"><COLLECTION id=\"shared\"/></COLLECTION></MODEL>"));
  // The refusal is logged as an error, yet the parse above still succeeded, since it happened
  // inside an item and not in the model's own elements.
  const std::vector<std::string> messages = Messages(text.log);
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       "E: 'shared' : this object identifier already exists, use another identifier."),
            1);
  // Kept to compare addresses later: finding some collection named "shared" would not prove that
  // it is still the parent's.
  DataModel::ICollection* shared = text.Collection("shared");
  ASSERT_NE(shared, nullptr);
  // Destroying the item also withdraws its objects from the parent. Doing that by name alone would
  // remove the parent's "shared", because both carry the same identifier.
  text.Collection("band")->SetCount(0);
  EXPECT_EQ(text.Collection("shared"), shared);
}

TEST(CSkinModelCollectionElementsTest, ThePreParseDeclaresWhatEveryItemWillReferTo)
{
  // "band" has no count here and so would have no items, yet the references of its content must be
  // declared. A later count can create an item at an index not known in advance, and its names
  // have to be exposed by then.
  SCollectionModel text;
  const std::string path = text.folder.Write("model.xml", "<MODEL>"
                                                          "<COLLECTION id=\"band\">"
                                                          "<KNOB param_id=\"$item_id$.gain\"/>"
                                                          "<COLLECTION id=\"$item_id$.sub\" item_name=\"k\">"
                                                          "<KNOB param_id=\"$k$.x\"/>"
                                                          "</COLLECTION>"
                                                          "</COLLECTION>"
                                                          "<KNOB param_id=\"plain\"/>"
                                                          "</MODEL>");
  EXPECT_TRUE(PreParseWithKnobs(text.parser, text.factory, path));

  // The index is left open but the brackets are required: "band[12].gain" matches while
  // "band.gain" does not. Nested placeholders are resolved from the outside in, so "$k$.x" in the
  // inner collection covers "band[3].sub[0].x". "band[1].sub" is not referenced, because an
  // element's own id alone declares nothing.
  ExpectReferences(text.model.GetExposure(), {
    {"band[0].gain", true},      {"band[12].gain", true},     {"band[3].sub[0].x", true}, {"plain", true},
    {"band.gain", false},        {"other[1].gain", false},    {"band[1].sub", false},     {"band[*].gain", true},
  });
}

TEST(CSkinModelCollectionElementsTest, AStateRestoresCountsBeforeTheItemsValues)
{
  SCollectionModel text;
  ASSERT_TRUE(text.Parse("<MODEL>"
                         "<COLLECTION id=\"band\" count=\"2\" persistent=\"true\">"
                         "<COLLECTION id=\"$item_id$.sub\" count=\"1\" persistent=\"true\"/>"
                         "</COLLECTION></MODEL>"));
  // Persistent objects of the items are listed by the parent model too, so one Serialize call on
  // it covers them.
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"band", "band[0].sub", "band[1].sub"}));
  // The saved state holds "band" at 3 and the "sub" collections at 1, 4 and 1. Item 2 has just
  // been built from the text, so its "sub" has the count of 1 written there.
  text.Collection("band")->SetCount(3);
  text.Collection("band[1].sub")->SetCount(4);
  Serialization::CMemDataObject saved;
  ASSERT_TRUE(text.model.Serialize(saved));

  // Moves away from the saved state in both directions: items 1 and 2 are gone, and the one left
  // has a count that differs from the saved 1.
  text.Collection("band")->SetCount(1);
  text.Collection("band[0].sub")->SetCount(2);
  // "band[1].sub" has left the persistent list together with its item, so the restore cannot find
  // it until the item is built again.
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"band", "band[0].sub"}));

  // "band" has to be restored to 3 first. Only then does "band[1].sub" exist to receive its saved
  // 4; in the other order that value would have no target and the count would stay at the 1 from
  // the text.
  ASSERT_TRUE(text.model.DeSerialize(saved));
  EXPECT_EQ(text.Count("band"), 3);
  EXPECT_EQ(text.Count("band[0].sub"), 1);
  EXPECT_EQ(text.Count("band[1].sub"), 4);
  EXPECT_EQ(text.Count("band[2].sub"), 1);
}

// An item factory that only tells when it is deleted.
class CDeletedItemFactory : public virtual ISkinCollectionItemFactory
{
public:
  // The flag belongs to the caller and must outlive the factory, whose destructor writes to it.
  explicit CDeletedItemFactory(bool& deleted) : m_deleted(deleted) {}
  ~CDeletedItemFactory() override { m_deleted = true; }

  int GetCount() const override { return 0; }
  void BeginChange(int) override {}
  void CreateItem(int, const Containers::IConstNamedAttributes&) override {}
  void DestroyItem(int) override {}
  ISkinCollectionItem* GetItem(int) override { return nullptr; }
  void EndChange(int) override {}

private:
  // A reference to the test's variable, because the factory itself is gone by the time the result
  // is read.
  bool& m_deleted;
};

TEST(CSkinModelCollectionElementsTest, WritesToTheCountStayWithinTheElementsBounds)
{
  SCollectionModel text;
  // The FOREACH is there to show that a clamped write reaches the followers as well: they must see
  // the count actually applied, not the one written.
  ASSERT_TRUE(text.Parse("<MODEL>"
                         "<COLLECTION id=\"band\" count=\"2\" min_count=\"1\" max_count=\"4\">"
                         "<COLLECTION id=\"$item_id$.sub\"/></COLLECTION>"
                         "<FOREACH id=\"f\" collection_id=\"band\"><COLLECTION id=\"$item_id$.x\"/></FOREACH>"
                         "</MODEL>"));
  // The count of a COLLECTION is published as a writable parameter named after its id, here
  // "band.count".
  IParamObject* count = FindObjectById<IParamObject>(text.model.GetObjects(), "band.count", false);
  ASSERT_NE(count, nullptr);
  struct SWriteCase
  {
    float written;
    int count;
  };
  // Up and down, then past either bound.
  const SWriteCase cases[] = {{3.0f, 3}, {1.0f, 1}, {0.0f, 1}, {9.0f, 4}, {2.0f, 2}};
  for (const SWriteCase& row : cases)
  {
    SCOPED_TRACE(row.written);
    count->SetValue(row.written);
    EXPECT_EQ(text.Count("band"), row.count);
    // The whole set is compared, so an item left behind after shrinking fails the row just as a
    // missing one does.
    Names expected{"band", "f"};
    for (int i = 0; i < row.count; ++i)
    {
      expected.insert("band[" + std::to_string(i) + "].sub");
      expected.insert("f[" + std::to_string(i) + "].x");
    }
    EXPECT_EQ(text.CollectionIds(), expected);
  }
}

// An empty id attribute is accepted where a missing one is refused. The item names are then the
// bare indexes, so "e$item_id$" becomes "e[0]" and "e[1]", and the unnamed collection does not
// appear among the identifiers.
TEST(CSkinModelCollectionElementsTest, AnUnnamedCollectionStillBuildsItsItems)
{
  SCollectionModel text;
  ASSERT_TRUE(text.Parse("<MODEL><COLLECTION id=\"\" count=\"2\"><COLLECTION id=\"e$item_id$\"/></COLLECTION>"
                         "</MODEL>"));
  EXPECT_EQ(text.CollectionIds(), (Names{"e[0]", "e[1]"}));
}

TEST(CSkinModelCollectionElementsTest, ACountAboveTheCeilingIsWarnedOf)
{
  SCollectionModel text;
  // Cut short before the link phase, which would build 65536 item models.
  EXPECT_FALSE(text.Parse("<MODEL><COLLECTION id=\"huge\" count=\"70000\"/>"
                          "<COLLECTION id=\"least\" min_count=\"100000\"/>"
                          "<COLLECTION id=\"most\" count=\"65536\"/>"));
  const std::vector<std::string> messages = Messages(text.log);
  for (const char* id : {"huge", "least", "most"})
  {
    SCOPED_TRACE(id);
    const std::string warning = std::string("W: ") + id + ": too many items asked for, the count is limited to 65536.";
    // Asking for exactly 65536 is within the limit, so "most" must not be warned about. A minimum
    // above the limit counts as asking too much, as "least" shows without any count of its own.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), warning), id == std::string("most") ? 0 : 1);
  }
}

// An item factory can be handed over only while its element is open. Outside of that the setter
// returns false and deletes the object itself, so the caller must neither use nor delete it after
// the call.
TEST(CSkinModelCollectionElementsTest, NoSlotOutlivesItsElement)
{
  SCollectionModel text;
  ASSERT_TRUE(text.Parse("<MODEL><COLLECTION id=\"a\" count=\"2\"/>"
                         "<FOREACH id=\"f\" collection_id=\"a\"/></MODEL>"));
  // Separate flags, so that a failure tells which of the two setters did not delete its factory.
  bool collectionFactoryDeleted = false;
  bool forEachFactoryDeleted = false;
  // Refused: the caller must not keep the pointer.
  EXPECT_FALSE(text.factory.SetCollectionItemFactory(new CDeletedItemFactory(collectionFactoryDeleted)));
  EXPECT_FALSE(text.factory.SetForEachItemFactory(new CDeletedItemFactory(forEachFactoryDeleted)));
  EXPECT_TRUE(collectionFactoryDeleted);
  EXPECT_TRUE(forEachFactoryDeleted);

  // A truncated file leaves "a" open; the next element, even one refused at
  // its start, closes it, so no later factory reaches "a".
  SCollectionModel truncated;
  EXPECT_FALSE(truncated.Parse("<MODEL><COLLECTION id=\"a\" count=\"2\">"));
  EXPECT_FALSE(truncated.Parse("<MODEL><FOREACH/></MODEL>"));
  bool deleted = false;
  // If "a" were still open, this call would hand the factory to a collection of the text before
  // and leave the flag unset.
  EXPECT_FALSE(truncated.factory.SetCollectionItemFactory(new CDeletedItemFactory(deleted)));
  EXPECT_TRUE(deleted);
}

// One budget of items for the model: nested collections and FOREACH take
// from it, a count beyond it is cut to what is left, and neither a written
// count nor a restored state raises it; what a collection gives back serves
// the next.
TEST(CSkinModelCollectionElementsTest, NestedCollectionsAndForEachShareOneBudgetOfItems)
{
  // The limit is 1024, as the expected messages spell out. The test uses the constant for the sums
  // but the literal for the texts, so changing the limit means changing both.
  constexpr int kMax = CSkinModelBudget::kMaxItems;
  SCollectionModel text;
  ASSERT_TRUE(text.Parse("<MODEL><COLLECTION id=\"a\" count=\"1000\" persistent=\"true\">"
                         "<COLLECTION id=\"$item_id$.b\" count=\"1000\"/></COLLECTION>"
                         "<FOREACH id=\"f\" collection_id=\"a\"/></MODEL>"));
  // The 1000 items of "a" are all taken before the nested collections get any. That leaves 24,
  // which go to "a[0].b", so "a[1].b" and "f" find the budget empty.
  EXPECT_EQ(text.Count("a"), 1000);
  EXPECT_EQ(text.Count("a[0].b"), kMax - 1000);
  EXPECT_EQ(text.Count("a[1].b"), 0);
  EXPECT_EQ(text.Count("f"), 0);
  EXPECT_EQ(text.model.GetBudget().GetItems(), kMax);
  // One error is logged for the first cut only, although the other nested collections and "f" were
  // refused items too.
  EXPECT_EQ(Problems(text.log), (std::vector<std::string>{
                                  "E: 'a[0].b': too many collection items: a model holds at most 1024 at once, nested "
                                  "ones included; 24 of 1000 are built"}));
  Serialization::CMemDataObject saved;
  ASSERT_TRUE(text.model.Serialize(saved));

  text.log.Clear();
  // Gives back 990 items, from which "f" can now take the 10 it needs. The total is 10 for "a", 24
  // still held by "a[0].b" and 10 for "f", which makes 44.
  text.Collection("a")->SetCount(10);
  EXPECT_EQ(text.Count("f"), 10);
  EXPECT_EQ(text.model.GetBudget().GetItems(), 10 + (kMax - 1000) + 10);
  EXPECT_TRUE(Problems(text.log).empty());

  IParamObject* count = FindObjectById<IParamObject>(text.model.GetObjects(), "a.count", false);
  ASSERT_NE(count, nullptr);
  // With 44 items in use, 980 are free. Together with the 10 it already has, "a" reaches 990 of
  // the 5000 asked for, the number in the error below.
  count->SetValue(5000.0f);
  ASSERT_TRUE(text.model.DeSerialize(saved));
  // The saved state asks for 1000 items of "a", more than it can have while "a[0].b" and "f" hold
  // theirs, so the restore must not push the total over the limit.
  EXPECT_EQ(text.model.GetBudget().GetItems(), kMax);
  EXPECT_LE(text.Count("a") + text.Count("f"), kMax);
  EXPECT_EQ(Problems(text.log), (std::vector<std::string>{
                                  "E: 'a': too many collection items: a model holds at most 1024 at once, nested ones "
                                  "included; 990 of 5000 are built"}))
    << "a count the budget refuses settles the state as it is";

  // Destroying the objects has to return every item, nested ones included, or a model filled again
  // would start with less than its full budget.
  text.model.DestroyObjects();
  EXPECT_EQ(text.model.GetBudget().GetItems(), 0);
}

// Every element read for the model and its items takes from its budget:
// items beyond it read nothing, and give back what they read as they go.
TEST(CSkinModelCollectionElementsTest, ItemsReadTheirElementsFromTheModelsBudget)
{
  // The limit is 32768 elements. One item reads 40, so 1000 items would need 40000, and the budget
  // runs out partway through building them.
  constexpr long kMax = CSkinModelBudget::kMaxElements;
  std::string content;
  for (int i = 0; i < 40; ++i)
    content += "<x/>";
  SCollectionModel text;
  ASSERT_TRUE(text.Parse("<MODEL><COLLECTION id=\"a\" count=\"1000\">" + content + "</COLLECTION></MODEL>"));
  // MODEL, COLLECTION and its recorded content.
  const long own = 42;
  // After the 42 of the text itself, 32726 are left: 818 items read their 40 elements in full, the
  // next one reads 6 and the rest read none. The single error covers all that was skipped.
  EXPECT_EQ(text.model.GetBudget().GetElements(), kMax);
  EXPECT_EQ(Problems(text.log), (std::vector<std::string>{
                                  "E: 'x': too many elements: a model reads at most 32768 at once for itself and its "
                                  "collection items; the rest is skipped"}));
  EXPECT_EQ(text.Count("a"), 1000) << "the items are there, empty";

  // The text's own 42 elements stay counted, because the recorded content is kept for items built
  // later.
  text.Collection("a")->SetCount(0);
  EXPECT_EQ(text.model.GetBudget().GetElements(), own);
  text.Collection("a")->SetCount(10);
  // 42 plus 10 times 40 is 442. The new items fit, so the log still holds only the earlier error.
  EXPECT_EQ(text.model.GetBudget().GetElements(), own + 10 * 40);
  EXPECT_EQ(Problems(text.log).size(), 1u);
}

} // namespace

// FOREACH

namespace {

// Model text over SModelText, with the lookups these tests repeat.
struct SForEachText : SModelText
{
  // As in the struct above, -1 means that no such collection exists.
  int Count(const char* id)
  {
    auto* collection = Find<DataModel::IConstCollection>(id);
    return collection != nullptr ? collection->GetCount() : -1;
  }
  // The lookup is not checked, so id must name an existing collection that can be written to, or
  // this dereferences null.
  void SetCount(const char* id, int count) { Find<DataModel::ICollection>(id)->SetCount(count); }
  // The identifiers of the model's collections whose name has prefix.
  Names CollectionIds(const std::string& prefix)
  {
    // An empty prefix lets every collection through. A prefix such as "f[" picks out the objects
    // of the items and leaves out "f" itself.
    Names ids;
    for (const std::string& id : Identifiers(model.GetObjects()))
      if (id.compare(0, prefix.size(), prefix) == 0 && Find<DataModel::IConstCollection>(id.c_str()) != nullptr)
        ids.insert(id);
    return ids;
  }
  // Unlike Problems, this leaves warnings out as well and keeps only the messages that start with
  // "E: ".
  Strings Errors() const
  {
    Strings errors;
    for (const std::string& message : Messages(log))
      if (message.compare(0, 3, "E: ") == 0)
        errors.push_back(message);
    return errors;
  }
};

TEST(CSkinModelCollectionElementsTest, CountFollowsTheSmallerOfTwoSourcesAsEachGrowsAndShrinks)
{
  SForEachText text;
  ASSERT_TRUE(text.Parse(R"(<COLLECTION id="a" count="3"/><COLLECTION id="b" count="2"/>)"
                         R"(<FOREACH id="f" collection_id="a;b"><COLLECTION id="$item_id$.x"/></FOREACH>)"));
  EXPECT_EQ(text.Errors(), Strings{});
  struct SStep
  {
    // Null in the first row: it changes nothing and checks the count right after the parse.
    const char* source;
    int count;
    int expected;
  };
  // The steps build on each other, with the expected count being the smaller of the two at each
  // point. From 3 and 2 it is 2; "a" at 1 gives 1; "b" at 5 changes nothing; "a" at 4 gives 4; "a"
  // at 7 is held to 5 by "b"; "b" at 0 empties it and at 2 gives 2.
  const SStep steps[] = {
    {nullptr, 0, 2}, {"a", 1, 1}, {"b", 5, 1}, {"a", 4, 4}, {"a", 7, 5}, {"b", 0, 0}, {"b", 2, 2},
  };
  for (const SStep& step : steps)
  {
    SCOPED_TRACE(std::string(step.source != nullptr ? step.source : "initial") + " " +
                 std::to_string(step.count));
    if (step.source != nullptr)
      text.SetCount(step.source, step.count);
    EXPECT_EQ(text.Count("f"), step.expected);
    Names items;
    for (int i = 0; i < step.expected; ++i)
      items.insert("f[" + std::to_string(i) + "].x");
    EXPECT_EQ(text.CollectionIds("f["), items);
  }
}

// Besides its own name, an item gets one placeholder for each source, made from the source's id
// and the item name: "$a_item_id$" in item 1 stands for "a[1]". With item_name="k" it is "$a_k$".
TEST(CSkinModelCollectionElementsTest, ItemsAreToldTheirNameAndTheMatchingSourceItems)
{
  struct SCase
  {
    const char* element;
    Names items;
  };
  // "a" has 3 items and "b" has 2, so following both gives 2 items, following "a" alone gives 3
  // and following "b" alone gives 2.
  const SCase cases[] = {
    {R"(<FOREACH id="f" collection_id="a;b">)"
     R"(<COLLECTION id="$item_id$.own"/><COLLECTION id="$a_item_id$.p"/><COLLECTION id="$b_item_id$.q"/>)"
     R"(</FOREACH>)",
     {"f[0].own", "f[1].own", "a[0].p", "a[1].p", "b[0].q", "b[1].q"}},
    // Without an id the items' own names are the bare indexes.
    {R"(<FOREACH collection_id="a"><COLLECTION id="$item_id$.own"/><COLLECTION id="$a_item_id$.p"/></FOREACH>)",
     {"[0].own", "[1].own", "[2].own", "a[0].p", "a[1].p", "a[2].p"}},
    {R"(<FOREACH id="f" item_name="k" collection_id="b"><COLLECTION id="$k$.own"/><COLLECTION id="$b_k$.q"/>)"
     R"(</FOREACH>)",
     {"f[0].own", "f[1].own", "b[0].q", "b[1].q"}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.element);
    SForEachText text;
    ASSERT_TRUE(text.Parse(std::string(R"(<COLLECTION id="a" count="3"/><COLLECTION id="b" count="2"/>)") +
                           row.element));
    Names items = text.CollectionIds("");
    // Removes the sources and the FOREACH itself, leaving what the items built. Erasing "f" does
    // nothing in the row without an id.
    items.erase("a");
    items.erase("b");
    items.erase("f");
    EXPECT_EQ(items, row.items);
  }
}

TEST(CSkinModelCollectionElementsTest, AShrinkingSourceLosesItsItemsOnlyAfterTheForEachItemsUsingThem)
{
  // Each FOREACH item links its own parameter to the parameter of the
  // matching source item: were the source item destroyed first, the link
  // would still hold it.
  SForEachText text;
  ASSERT_TRUE(text.Parse(R"(<COLLECTION id="a" count="3"><PARAM id="$item_id$.p" max="100"/></COLLECTION>)"
                         R"(<FOREACH id="f" collection_id="a">)"
                         R"(<PARAM id="$item_id$.q" max="100"/><PARAM_LINK from="$a_item_id$.p" to="$item_id$.q"/>)"
                         R"(</FOREACH>)"));
  EXPECT_EQ(text.Errors(), Strings{});
  ASSERT_EQ(text.Count("f"), 3);
  // This pointer is only good until the source shrinks. The checks after that look the names up
  // again instead of using it.
  IParamObject* p = text.Find<IParamObject>("a[2].p");
  ASSERT_NE(p, nullptr);
  p->SetValue(25.0f);
  EXPECT_EQ(text.Find<IParamObject>("f[2].q")->GetValue(), 25.0f);

  // Both sides must lose items 1 and 2 in this single call, with each link gone before the source
  // parameter it listens to.
  text.SetCount("a", 1);
  EXPECT_EQ(text.Count("f"), 1);
  EXPECT_EQ(text.Find<IParamObject>("a[2].p"), nullptr);
  EXPECT_EQ(text.Find<IParamObject>("f[2].q"), nullptr);
  // The link of the item that stays must still work after its neighbours were torn down.
  text.Find<IParamObject>("a[0].p")->SetValue(75.0f);
  EXPECT_EQ(text.Find<IParamObject>("f[0].q")->GetValue(), 75.0f);
  text.SetCount("a", 0);
  EXPECT_EQ(text.CollectionIds(""), (Names{"a", "f"}));
}

TEST(CSkinModelCollectionElementsTest, MissingSourcesAndUnknownSourcesAreErrors)
{
  SForEachText text;
  // The last list ends in a separator, so it has four entries, the fourth being the empty name.
  // That entry is looked up like the others and gives the error with nothing before its colon.
  EXPECT_FALSE(text.Parse(R"(<COLLECTION id="a" count="2"/><PARAM id="p"/>)"
                          R"(<FOREACH id="lost"><COLLECTION id="$item_id$.x"/></FOREACH>)"
                          R"(<FOREACH id="a" collection_id="a"><COLLECTION id="$item_id$.y"/></FOREACH>)"
                          R"(<FOREACH id="f" collection_id="a;nothing;p;"><COLLECTION id="$item_id$.x"/></FOREACH>)"));
  EXPECT_EQ(text.Errors(), (Strings{
                             "E: Cannot create \"foreach\" collection, collection_id field is empty.",
                             "E: 'a' : this object identifier already exists, use another identifier.",
                             "E: 'a.count' : this object identifier already exists, use another identifier.",
                             "E: nothing: Unknown identifier (object does not exist).",
                             "E: p: Unknown read only collection identifier (wrong object type).",
                             "E: : Unknown identifier (object does not exist).",
                           }));
  // The handler failed before building anything; a FOREACH whose id was
  // refused follows nothing (nothing would disconnect it); the sources found
  // are followed, the others not.
  EXPECT_EQ(text.Count("lost"), -1);
  EXPECT_EQ(text.CollectionIds("lost"), Names{});
  EXPECT_EQ(text.CollectionIds("a["), Names{});
  // Sources that were not found do not count as empty, which would have brought the minimum to 0.
  // The count is that of "a" alone.
  EXPECT_EQ(text.Count("f"), 2);
  EXPECT_EQ(text.CollectionIds("f["), (Names{"f[0].x", "f[1].x"}));
  EXPECT_TRUE(text.model.IsEnabled());
}

// No collection named "a", "b" or "c" exists in this text: the patterns come from the names in
// collection_id alone. Each keeps to its own placeholder, so "a[3].h" is referenced but "a[3].g"
// is not, since ".g" was written with the item's own name.
TEST(CSkinModelCollectionElementsTest, ThePreParseDeclaresItemAndSourcePatterns)
{
  SForEachText text;
  const std::string path = text.folder.Write("model.xml", R"(<MODEL>)"
                                                          R"(<FOREACH id="f" item_name="k" collection_id="a;b">)"
                                                          R"(<KNOB param_id="$k$.g"/>)"
                                                          R"(<KNOB param_id="$a_k$.h"/>)"
                                                          R"(<KNOB param_id="$b_k$.i"/>)"
                                                          R"(</FOREACH>)"
                                                          R"(<FOREACH collection_id="c"><KNOB param_id="$item_id$.z"/>)"
                                                          R"(<KNOB param_id="$c_item_id$.y"/></FOREACH>)"
                                                          R"(</MODEL>)");
  EXPECT_TRUE(PreParseWithKnobs(text.parser, text.factory, path));

  ExpectReferences(text.model.GetExposure(), {
    {"f[0].g", true},  {"f[9].g", true},  {"a[3].h", true}, {"b[1].i", true}, {"[4].z", true},
    {"c[2].y", true},  {"a[3].g", false}, {"b[1].h", false}, {"f.g", false},  {"c[2].z", false},
  });
}

TEST(CSkinModelCollectionElementsTest, AStateRestoresTheSourcesAndWithThemTheItems)
{
  SForEachText text;
  ASSERT_TRUE(text.Parse(R"(<COLLECTION id="a" count="2" persistent="true"/>)"
                         R"(<COLLECTION id="b" count="3" persistent="true"/>)"
                         R"(<FOREACH id="f" collection_id="a;b"><COLLECTION id="$item_id$.x"/></FOREACH>)"));
  // "f" is not stored itself. Its count comes from the sources, so restoring them is enough to
  // bring its items back.
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"a", "b"}));
  text.SetCount("a", 4);
  Serialization::CMemDataObject saved;
  ASSERT_TRUE(text.model.Serialize(saved));

  // Empties "f" before the restore, so the items found afterwards must have been built by it.
  text.SetCount("a", 1);
  text.SetCount("b", 0);
  EXPECT_EQ(text.Count("f"), 0);

  ASSERT_TRUE(text.model.DeSerialize(saved));
  EXPECT_EQ(text.Count("a"), 4);
  EXPECT_EQ(text.Count("b"), 3);
  // The restored sources have 4 and 3 items, so "f" ends at 3.
  EXPECT_EQ(text.Count("f"), 3);
  EXPECT_EQ(text.CollectionIds("f["), (Names{"f[0].x", "f[1].x", "f[2].x"}));
}

// A FOREACH starts with no items, so one that is its own source takes the minimum over its own 0
// and never grows, even when "a" reaches 5. "p" and "q" hold each other at 0 in the same way.
// Naming "q" before its element is read gives no error, because sources are looked up after the
// whole text has been read.
TEST(CSkinModelCollectionElementsTest, SelfReferringForEachsStayEmpty)
{
  SForEachText text;
  ASSERT_TRUE(text.Parse(R"(<COLLECTION id="a" count="2"/>)"
                         R"(<FOREACH id="self" collection_id="self"><COLLECTION id="$item_id$.x"/></FOREACH>)"
                         R"(<FOREACH id="mixed" collection_id="a;mixed"><COLLECTION id="$item_id$.x"/></FOREACH>)"
                         R"(<FOREACH id="p" collection_id="q"><COLLECTION id="$item_id$.x"/></FOREACH>)"
                         R"(<FOREACH id="q" collection_id="p"><COLLECTION id="$item_id$.x"/></FOREACH>)"));
  EXPECT_EQ(text.Errors(), Strings{});
  text.SetCount("a", 5);
  for (const char* id : {"self", "mixed", "p", "q"})
  {
    SCOPED_TRACE(id);
    EXPECT_EQ(text.Count(id), 0);
  }
  EXPECT_EQ(text.CollectionIds(""), (Names{"a", "self", "mixed", "p", "q"}));
}

TEST(CSkinModelCollectionElementsTest, TheCountIsPublishedReadOnlyAndFollowsTheSources)
{
  SForEachText text;
  // The list after the text names what the model may build. "g.count" is left out on purpose, and
  // the last check relies on that.
  ASSERT_TRUE(text.Parse(R"(<COLLECTION id="a" count="2"/>)"
                         R"(<FOREACH id="f" collection_id="a"/><FOREACH collection_id="a"/>)"
                         R"(<FOREACH id="g" collection_id="a"/>)",
                         {"a", "f", "f.count", ".count", "g"}));
  for (const char* name : {"f.count", ".count"})
  {
    SCOPED_TRACE(name);
    IConstParamObject* count = text.Find<IConstParamObject>(name);
    ASSERT_NE(count, nullptr);
    // Only the read-only interface is found. A writable count would let it drift away from the
    // sources it has to follow.
    EXPECT_EQ(text.Find<IParamObject>(name), nullptr);
    const DataModel::Objects::IConstParamInfo& info = count->GetInfo();
    EXPECT_STREQ(info.GetName(), name);
    EXPECT_EQ(info.GetType(), 1);
    EXPECT_EQ(info.GetMin(), 0.0f);
    // The largest int, 2147483647, cannot be held exactly by a float and rounds up to this value.
    EXPECT_EQ(info.GetMax(), 2147483648.0f);
    // Published before the sources were bound.
    EXPECT_EQ(info.GetDefault(), 0.0f);
    EXPECT_EQ(count->GetValue(), 2.0f);
  }
  text.SetCount("a", 6);
  EXPECT_EQ(text.Find<IConstParamObject>("f.count")->GetValue(), 6.0f);
  EXPECT_EQ(text.Find<IConstParamObject>("g.count"), nullptr);
}

} // namespace
