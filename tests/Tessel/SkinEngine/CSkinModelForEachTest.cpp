/*
 * Checks the FOREACH element of the model text, a collection that takes its count from other
 * collections and builds its child elements once per index. A test parses a short text, changes
 * the source collections and compares counts, identifiers or logged errors with the expected ones.
 * The count is the smallest among the sources, so a change to one source can add items, remove
 * them or leave them alone. Identifiers are compared as sets, which makes leftover items fail a
 * test just as absent ones do. Other cases cover pre-parsing, saved state, sources that form a
 * circle and the published count parameter.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelState.h"
#include "datamodel/ICollection.h"
#include "datamodel/Objects/IParamInfo.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;

namespace {

// Model text over SModelText, with the lookups these tests repeat.
struct SForEachText : SModelText
{
  // Returns -1 when id names no collection, which keeps an absent collection apart from an empty
  // one, whose count is 0.
  int Count(const char* id)
  {
    auto* collection = Find<DataModel::IConstCollection>(id);
    return collection != nullptr ? collection->GetCount() : -1;
  }
  // The lookup result is dereferenced at once, so id must name a collection that can be written.
  void SetCount(const char* id, int count) { Find<DataModel::ICollection>(id)->SetCount(count); }
  // The identifiers of the model's collections whose name has prefix.
  Names CollectionIds(const std::string& prefix)
  {
    // An empty prefix matches every identifier. The typed lookup then drops objects that are not
    // collections, such as the "f.count" parameter.
    Names ids;
    for (const std::string& id : Identifiers(model.GetObjects()))
      if (id.compare(0, prefix.size(), prefix) == 0 && Find<DataModel::IConstCollection>(id.c_str()) != nullptr)
        ids.insert(id);
    return ids;
  }
  Strings Errors() const
  {
    // Keeps the log's order and skips messages of other levels, so a comparison with an empty list
    // means that no error was logged.
    Strings errors;
    for (const std::string& message : Messages(log))
      if (message.compare(0, 3, "E: ") == 0)
        errors.push_back(message);
    return errors;
  }
};

TEST(CSkinModelForEachTest, CountFollowsTheSmallerOfTwoSourcesAsEachGrowsAndShrinks)
{
  SForEachText text;
  ASSERT_TRUE(text.Parse(R"(<COLLECTION id="a" count="3"/><COLLECTION id="b" count="2"/>)"
                         R"(<FOREACH id="f" collection_id="a;b"><COLLECTION id="$item_id$.x"/></FOREACH>)"));
  EXPECT_EQ(text.Errors(), Strings{});
  struct SStep
  {
    const char* source;
    int count;
    int expected;
  };
  // The steps build on each other, since one model serves them all. With a=3 and b=2 the count
  // starts at 2; a=1 gives min(1,2)=1, b=5 leaves it at 1, a=4 gives min(4,5)=4, a=7 gives 5, b=0
  // gives 0, and b=2 gives min(7,2)=2.
  const SStep steps[] = {
    {nullptr, 0, 2}, {"a", 1, 1}, {"b", 5, 1}, {"a", 4, 4}, {"a", 7, 5}, {"b", 0, 0}, {"b", 2, 2},
  };
  for (const SStep& step : steps)
  {
    SCOPED_TRACE(std::string(step.source != nullptr ? step.source : "initial") + " " +
                 std::to_string(step.count));
    // The first step has no source and checks the state right after parsing.
    if (step.source != nullptr)
      text.SetCount(step.source, step.count);
    EXPECT_EQ(text.Count("f"), step.expected);
    // The whole set is rebuilt from the expected count, so an item that survives a shrink is
    // caught as well as one that was not created. The prefix "f[" leaves out "f" itself.
    Names items;
    for (int i = 0; i < step.expected; ++i)
      items.insert("f[" + std::to_string(i) + "].x");
    EXPECT_EQ(text.CollectionIds("f["), items);
  }
}

TEST(CSkinModelForEachTest, ItemsAreToldTheirNameAndTheMatchingSourceItems)
{
  struct SCase
  {
    const char* element;
    Names items;
  };
  // A source's item name is written as the source's id, an underscore and the item name, as in
  // "$a_item_id$"; item_name="k" turns this into "$b_k$". In the first row "a" has three items but
  // "b" has two, so index 2 is never built and "a[2].p" is absent.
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
    // The containers are removed to leave the built items. Erasing "f" does nothing in the row
    // whose FOREACH has no id.
    Names items = text.CollectionIds("");
    items.erase("a");
    items.erase("b");
    items.erase("f");
    EXPECT_EQ(items, row.items);
  }
}

TEST(CSkinModelForEachTest, AShrinkingSourceLosesItsItemsOnlyAfterTheForEachItemsUsingThem)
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
  // Stops here unless all three items exist, because the lines below use the items at index 2
  // directly.
  ASSERT_EQ(text.Count("f"), 3);
  IParamObject* p = text.Find<IParamObject>("a[2].p");
  ASSERT_NE(p, nullptr);
  // The value arriving at "f[2].q" proves that the link is live before its source item is taken
  // away.
  p->SetValue(25.0f);
  EXPECT_EQ(text.Find<IParamObject>("f[2].q")->GetValue(), 25.0f);

  // Removes the items at indexes 1 and 2 on both sides. The link at index 0 must survive this,
  // which the value 75 shows further down.
  text.SetCount("a", 1);
  EXPECT_EQ(text.Count("f"), 1);
  EXPECT_EQ(text.Find<IParamObject>("a[2].p"), nullptr);
  EXPECT_EQ(text.Find<IParamObject>("f[2].q"), nullptr);
  text.Find<IParamObject>("a[0].p")->SetValue(75.0f);
  EXPECT_EQ(text.Find<IParamObject>("f[0].q")->GetValue(), 75.0f);
  // With no source items left, just the two containers remain.
  text.SetCount("a", 0);
  EXPECT_EQ(text.CollectionIds(""), (Names{"a", "f"}));
}

TEST(CSkinModelForEachTest, MissingSourcesAndUnknownSourcesAreErrors)
{
  SForEachText text;
  // One text holds three kinds of mistake: no source list, an id already taken, and a source list
  // with bad entries. Parse reports failure, yet the valid parts of the model are still built.
  EXPECT_FALSE(text.Parse(R"(<COLLECTION id="a" count="2"/><PARAM id="p"/>)"
                          R"(<FOREACH id="lost"><COLLECTION id="$item_id$.x"/></FOREACH>)"
                          R"(<FOREACH id="a" collection_id="a"><COLLECTION id="$item_id$.y"/></FOREACH>)"
                          R"(<FOREACH id="f" collection_id="a;nothing;p;"><COLLECTION id="$item_id$.x"/></FOREACH>)"));
  // The errors from creating elements come before those from looking up sources. A taken id is
  // reported twice, once for the collection and once for its count parameter. The trailing
  // semicolon in "a;nothing;p;" makes a fourth, empty source name, hence the last message.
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
  // Just "a" could be bound, so its count of 2 decides alone; the three bad entries do not pull
  // the count down to 0.
  EXPECT_EQ(text.Count("f"), 2);
  EXPECT_EQ(text.CollectionIds("f["), (Names{"f[0].x", "f[1].x"}));
  EXPECT_TRUE(text.model.IsEnabled());
}

TEST(CSkinModelForEachTest, ThePreParseDeclaresItemAndSourcePatterns)
{
  SForEachText text;
  // No source collection is declared here: the pre-parse works from the FOREACH attributes alone.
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

  // A declared name stands for any index, so "f[9].g" matches although no count is known. The
  // suffix stays tied to its own prefix: ".g" was used with the item's name and not with "a", so
  // "a[3].g" is no match, and "f.g" fails for want of an index.
  ExpectReferences(text.model.GetExposure(), {
    {"f[0].g", true},  {"f[9].g", true},  {"a[3].h", true}, {"b[1].i", true}, {"[4].z", true},
    {"c[2].y", true},  {"a[3].g", false}, {"b[1].h", false}, {"f.g", false},  {"c[2].z", false},
  });
}

TEST(CSkinModelForEachTest, AStateRestoresTheSourcesAndWithThemTheItems)
{
  SForEachText text;
  ASSERT_TRUE(text.Parse(R"(<COLLECTION id="a" count="2" persistent="true"/>)"
                         R"(<COLLECTION id="b" count="3" persistent="true"/>)"
                         R"(<FOREACH id="f" collection_id="a;b"><COLLECTION id="$item_id$.x"/></FOREACH>)"));
  // The FOREACH is not among the persistent objects; its count and items have to come back through
  // its sources.
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"a", "b"}));
  // Moves "a" away from the 2 in the text, so that a count of 4 after loading can come from the
  // saved state alone.
  text.SetCount("a", 4);
  Serialization::CMemDataObject saved;
  ASSERT_TRUE(text.model.Serialize(saved));

  text.SetCount("a", 1);
  text.SetCount("b", 0);
  EXPECT_EQ(text.Count("f"), 0);

  ASSERT_TRUE(text.model.DeSerialize(saved));
  // The restored counts 4 and 3 give min(4,3)=3 items, up from none before loading.
  EXPECT_EQ(text.Count("a"), 4);
  EXPECT_EQ(text.Count("b"), 3);
  EXPECT_EQ(text.Count("f"), 3);
  EXPECT_EQ(text.CollectionIds("f["), (Names{"f[0].x", "f[1].x", "f[2].x"}));
}

TEST(CSkinModelForEachTest, SelfReferringForEachsStayEmpty)
{
  SForEachText text;
  ASSERT_TRUE(text.Parse(R"(<COLLECTION id="a" count="2"/>)"
                         R"(<FOREACH id="self" collection_id="self"><COLLECTION id="$item_id$.x"/></FOREACH>)"
                         R"(<FOREACH id="mixed" collection_id="a;mixed"><COLLECTION id="$item_id$.x"/></FOREACH>)"
                         R"(<FOREACH id="p" collection_id="q"><COLLECTION id="$item_id$.x"/></FOREACH>)"
                         R"(<FOREACH id="q" collection_id="p"><COLLECTION id="$item_id$.x"/></FOREACH>)"));
  EXPECT_EQ(text.Errors(), Strings{});
  // Makes the sources announce a change after parsing. "mixed" then has min(5,0)=0, as its own
  // count of 0 holds it down, and "p" and "q" hold each other at 0 in the same way.
  text.SetCount("a", 5);
  for (const char* id : {"self", "mixed", "p", "q"})
  {
    SCOPED_TRACE(id);
    EXPECT_EQ(text.Count(id), 0);
  }
  EXPECT_EQ(text.CollectionIds(""), (Names{"a", "self", "mixed", "p", "q"}));
}

TEST(CSkinModelForEachTest, TheCountIsPublishedReadOnlyAndFollowsTheSources)
{
  SForEachText text;
  // The second argument names the objects this model is asked for. "g.count" is left out, and the
  // last check finds that it does not exist.
  ASSERT_TRUE(text.Parse(R"(<COLLECTION id="a" count="2"/>)"
                         R"(<FOREACH id="f" collection_id="a"/><FOREACH collection_id="a"/>)"
                         R"(<FOREACH id="g" collection_id="a"/>)",
                         {"a", "f", "f.count", ".count", "g"}));
  // The FOREACH without an id publishes its count under the bare name ".count".
  for (const char* name : {"f.count", ".count"})
  {
    SCOPED_TRACE(name);
    IConstParamObject* count = text.Find<IConstParamObject>(name);
    ASSERT_NE(count, nullptr);
    // The lookup for a writable parameter fails on the same name, which is what makes the count
    // read-only to users of the model.
    EXPECT_EQ(text.Find<IParamObject>(name), nullptr);
    const DataModel::Objects::IConstParamInfo& info = count->GetInfo();
    EXPECT_STREQ(info.GetName(), name);
    EXPECT_EQ(info.GetType(), 1);
    EXPECT_EQ(info.GetMin(), 0.0f);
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
