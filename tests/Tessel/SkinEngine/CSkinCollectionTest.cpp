/*
 * Checks the order in which a collection calls its item factory, disconnects its items and raises
 * its two count events. The recording factory, its items and the event listener all write words
 * into one shared string, which is compared with the expected text. The plain collection tests
 * mostly use a fixture that wires these together; the FOREACH tests build sources and followers by
 * hand, because their prefixes and the order in which they go matter. The string must outlive each
 * factory that writes to it, since a factory still writes while it is deleted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CForEachSkinCollection.h"
#include "Tessel/SkinEngine/CSkinCollection.h"
#include "Tessel/SkinEngine/ISkinCollectionItem.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Core/TIArgCommand.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;

namespace {

// An item factory that writes every call into a trail, as "begin 3",
// "create 0 band[0]", "disconnect 2", "destroy 2", "end -3", and its
// deletion as "~factory".
// With a prefix, every entry but the deletion starts with it ("f:create
// ..."); the attributes named in extras follow a created item's name as
// "name=value".
class CRecordingItemFactory : public virtual ISkinCollectionItemFactory
{
public:
  CRecordingItemFactory(std::string& trail, const char* itemName, std::string prefix = "",
                        std::vector<std::string> extras = {})
    : m_trail(trail), m_itemName(itemName), m_prefix(std::move(prefix)), m_extras(std::move(extras))
  {
  }
  // Written without the prefix, so where two factories share a trail only the place of the word
  // tells which one went.
  ~CRecordingItemFactory() override { m_trail += "~factory "; }

  int GetCount() const override { return static_cast<int>(m_items.size()); }
  // Growing makes room here, before the items are created; shrinking leaves the slots alone until
  // EndChange. From 5 to 2 the delta is -3: slots 2 to 4 stay valid through the disconnects and
  // DestroyItem, then EndChange cuts the vector to 5 - 3 = 2.
  void BeginChange(int delta) override
  {
    m_trail += m_prefix + "begin " + std::to_string(delta) + " ";
    if (delta > 0)
      m_items.resize(m_items.size() + static_cast<std::size_t>(delta));
  }
  void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override
  {
    // Looked up under the factory's own item name, so a collection that uses another name shows up
    // as "?" in the trail.
    const char* name = attributes.GetValue(m_itemName);
    m_trail += m_prefix + "create " + std::to_string(index) + " " + (name != nullptr ? name : "?") + " ";
    for (const std::string& extra : m_extras)
    {
      const char* value = attributes.GetValue(extra.c_str());
      m_trail += extra + "=" + (value != nullptr ? value : "?") + " ";
    }
    // The index is not checked: BeginChange must have made the slot first.
    m_items[static_cast<std::size_t>(index)] = std::make_unique<CItem>(index, m_trail, m_prefix);
  }
  void DestroyItem(int index) override
  {
    m_trail += m_prefix + "destroy " + std::to_string(index) + " ";
    // Leaves an empty slot behind, so GetItem returns null for this index until EndChange removes
    // it.
    m_items[static_cast<std::size_t>(index)].reset();
  }
  // The factory keeps ownership; the pointer is good until DestroyItem for the same index.
  ISkinCollectionItem* GetItem(int index) override { return m_items[static_cast<std::size_t>(index)].get(); }
  void EndChange(int delta) override
  {
    m_trail += m_prefix + "end " + std::to_string(delta) + " ";
    // The delta is negated before the cast, as a negative number cast to an unsigned type would
    // become a huge size.
    if (delta < 0)
      m_items.resize(m_items.size() - static_cast<std::size_t>(-delta));
  }

private:
  class CItem : public virtual ISkinCollectionItem
  {
  public:
    CItem(int index, std::string& trail, const std::string& prefix) : m_index(index), m_trail(trail), m_prefix(prefix)
    {
    }
    void Disconnect() override { m_trail += m_prefix + "disconnect " + std::to_string(m_index) + " "; }

  private:
    int m_index;
    std::string& m_trail;
    // Refers to the factory's own m_prefix, which is valid because the factory owns its items.
    const std::string& m_prefix;
  };

  std::string& m_trail;
  // Only the pointer is kept, so the text must outlive the factory; the tests pass literals.
  const char* m_itemName;
  std::string m_prefix;
  std::vector<std::string> m_extras;
  // Declared after m_prefix, so the items are destroyed before the prefix they refer to.
  std::vector<std::unique_ptr<CItem>> m_items;
};

// Writes a collection's two events into the trail, the changing one with
// the count it announces and the count the collection shows meanwhile. The
// collection goes first.
class CEventTrail : public Core::TIArgCommand<int>
{
public:
  CEventTrail(CSkinCollectionBase& collection, std::string& trail)
    : m_collection(collection), m_trail(trail), m_changed([this] { m_trail += "changed "; })
  {
    collection.GetCountChangingEvent().AddListener(this);
    collection.GetCountChangedEvent().AddListener(&m_changed);
  }
  void Execute(int count) override
  {
    // "3/3" means the collection already shows the new count while it announces the change, before
    // any item has been built or removed.
    m_trail += "changing " + std::to_string(count) + "/" + std::to_string(m_collection.GetCount()) + " ";
  }

private:
  CSkinCollectionBase& m_collection;
  std::string& m_trail;
  CCall m_changed;
};

// A collection with a recording factory and a listener on one trail. Members are initialised in
// the order trail, collection, events, and the factory is set last, in the constructor's body.
struct SCollection
{
  explicit SCollection(const char* itemName = "item_id")
  {
    // The default name is not set, so that the collection's own default is tested: were it not
    // "item_id", the factory would find no name and write "?".
    if (std::string(itemName) != "item_id")
      collection->SetItemName(itemName);
    collection->SetItemFactory(new CRecordingItemFactory(trail, itemName));
  }
  // Left to itself, the listener would be destroyed before the collection, which still raises both
  // events when its destruction empties it.
  ~SCollection() { collection.reset(); }
  std::string trail;
  std::unique_ptr<CSkinCollection> collection = std::make_unique<CSkinCollection>("band");
  CEventTrail events{*collection, trail};
};

TEST(CSkinCollectionTest, GrowingAndShrinkingFollowOneOrder)
{
  struct SCase
  {
    const char* name;
    int from;
    int to;
    const char* trail;
  };
  // The growing rows show new items built in rising order between begin and end. When shrinking
  // from 5 to 2, items 2, 3 and 4 are all disconnected before the first is destroyed, so no item
  // goes while a later one is still connected. Setting the same count again reaches neither the
  // listener nor the factory.
  const SCase cases[] = {
    {"grow from 0", 0, 3,
     "changing 3/3 begin 3 create 0 band[0] create 1 band[1] create 2 band[2] end 3 changed "},
    {"grow from 2", 2, 4, "changing 4/4 begin 2 create 2 band[2] create 3 band[3] end 2 changed "},
    {"shrink", 5, 2,
     "changing 2/2 begin -3 disconnect 2 disconnect 3 disconnect 4 destroy 2 destroy 3 destroy 4 end -3 changed "},
    {"to nothing", 2, 0, "changing 0/0 begin -2 disconnect 0 disconnect 1 destroy 0 destroy 1 end -2 changed "},
    {"unchanged", 3, 3, ""},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    SCollection band;
    band.collection->SetCount(row.from);
    // Drops what reaching the starting count wrote, so only the step from one count to the other
    // is compared.
    band.trail.clear();
    band.collection->SetCount(row.to);
    EXPECT_EQ(band.trail, row.trail);
    EXPECT_EQ(band.collection->GetCount(), row.to);
  }
}

TEST(CSkinCollectionTest, ItemsAreNamedInPlainDecimalUnderTheItemName)
{
  SCollection band("band_item");
  // Eleven items give the indexes 0 to 10, the fewest that include a name with two digits.
  band.collection->SetCount(11);
  for (const char* name : {"create 0 band[0] ", "create 7 band[7] ", "create 10 band[10] "})
    EXPECT_NE(band.trail.find(name), std::string::npos) << name;
  EXPECT_STREQ(band.collection->GetItemName(), "band_item");
}

TEST(CSkinCollectionTest, AFactorySetLateBuildsTheItemsOfTheCount)
{
  std::string trail;
  auto owned = std::make_unique<CSkinCollection>("band");
  CSkinCollection& collection = *owned;
  // No factory yet: the count is kept and no items exist. The listener is attached only
  // afterwards, so this change is not in the trail.
  collection.SetCount(4);
  EXPECT_EQ(collection.GetCount(), 4);
  CEventTrail events(collection, trail);
  // The count was 4 before and stays 4, yet both events are raised, because items now appear
  // behind it.
  collection.SetItemFactory(new CRecordingItemFactory(trail, "item_id"));
  EXPECT_EQ(trail, "changing 4/4 begin 4 create 0 band[0] create 1 band[1] create 2 band[2] create 3 band[3] "
                   "end 4 changed ");

  // A second factory takes over: the first is emptied and deleted, without
  // events, and the new one builds the items again.
  trail.clear();
  collection.SetItemFactory(new CRecordingItemFactory(trail, "item_id"));
  EXPECT_EQ(trail, "begin -4 disconnect 0 disconnect 1 disconnect 2 disconnect 3 destroy 0 destroy 1 destroy 2 "
                   "destroy 3 end -4 ~factory changing 4/4 begin 4 create 0 band[0] create 1 band[1] "
                   "create 2 band[2] create 3 band[3] end 4 changed ");
  // The collection has to go before the listener, which is declared later and would otherwise be
  // destroyed first.
  owned.reset();
}

TEST(CSkinCollectionTest, DisconnectLeavesTheItemsAndDestructionEmptiesTheFactoryFirst)
{
  SCollection band;
  band.collection->SetCount(2);
  band.trail.clear();
  band.collection->Disconnect();
  // Only the items are told: no begin or end, no events, and the count stays.
  EXPECT_EQ(band.trail, "disconnect 0 disconnect 1 ");
  EXPECT_EQ(band.collection->GetCount(), 2);

  band.trail.clear();
  band.collection.reset();
  // The items are disconnected a second time here, so an item's Disconnect must bear being
  // repeated. The factory is deleted last, once it holds no items.
  EXPECT_EQ(band.trail, "changing 0/0 begin -2 disconnect 0 disconnect 1 destroy 0 destroy 1 end -2 changed "
                        "~factory ");
}

TEST(CSkinCollectionTest, CountsStayWithinZeroAndTheCeiling)
{
  SCollection band;
  band.collection->SetCount(2);
  band.trail.clear();
  band.collection->SetCount(-5);
  EXPECT_EQ(band.collection->GetCount(), 0);
  // Minus 5 is cut to 0 before the difference is taken, so the factory is told -2, not -7.
  // Searching backwards from position 0 matches only at the start of the trail.
  EXPECT_EQ(band.trail.rfind("changing 0/0 begin -2", 0), 0u) << band.trail;
  band.trail.clear();
  // Cut to 0 as well, which is already the count, so nothing happens.
  band.collection->SetCount(-1);
  EXPECT_EQ(band.trail, "");

  // Without a factory only the count is kept, at the ceiling.
  CSkinCollection unbuilt("big");
  unbuilt.SetCount(2147483647);
  EXPECT_EQ(unbuilt.GetCount(), CSkinCollection::kMaxCount);
  // The first count above the ceiling. The sum needs a ceiling below the largest int, or it would
  // overflow.
  unbuilt.SetCount(CSkinCollection::kMaxCount + 1);
  EXPECT_EQ(unbuilt.GetCount(), CSkinCollection::kMaxCount);
}

// A FOREACH follows the smallest count of its sources, as each grows and
// shrinks.
TEST(CForEachSkinCollectionTest, CountIsTheSmallestOfItsSources)
{
  std::string trail;
  CSkinCollection a("a");
  CSkinCollection b("b");
  a.SetItemFactory(new CRecordingItemFactory(trail, "item_id", "a:"));
  b.SetItemFactory(new CRecordingItemFactory(trail, "item_id", "b:"));
  a.SetCount(3);
  b.SetCount(5);
  CForEachSkinCollection each("f");
  each.SetItemFactory(new CRecordingItemFactory(trail, "item_id", "f:"));
  EXPECT_EQ(each.GetCount(), 0) << "no source";
  EXPECT_TRUE(each.AddSourceCollection("a", &a));
  EXPECT_EQ(each.GetCount(), 3);
  EXPECT_TRUE(each.AddSourceCollection("b", &b));
  // A null source is refused and leaves the count to the other two.
  EXPECT_FALSE(each.AddSourceCollection("c", nullptr));
  struct SStep
  {
    CSkinCollection* source;
    int count;
    int expected;
  };
  // Starting from a = 3 and b = 5: writing 3 again keeps 3, a = 7 leaves b's 5 as the smallest, b
  // = 6 gives 6, b = 0 empties the FOREACH, b = 2 refills it to 2, and a = 1 makes a the smallest
  // again.
  const SStep steps[] = {{&a, 3, 3}, {&a, 7, 5}, {&b, 6, 6}, {&b, 0, 0}, {&b, 2, 2}, {&a, 1, 1}};
  for (const SStep& step : steps)
  {
    SCOPED_TRACE(std::string(step.source->GetId()) + " to " + std::to_string(step.count));
    step.source->SetCount(step.count);
    EXPECT_EQ(each.GetCount(), step.expected);
  }

  // Once disconnected it follows nothing and keeps its count.
  each.Disconnect();
  a.SetCount(0);
  EXPECT_EQ(each.GetCount(), 1);
}

// Items are told their own name and the names of the matching items of
// every source, after the item name the FOREACH uses.
TEST(CForEachSkinCollectionTest, ItemsAreToldTheMatchingSourceItems)
{
  struct SCase
  {
    const char* name;
    const char* id;
    const char* itemName;
    const char* trail;
  };
  const SCase cases[] = {
    {"with an id", "f", "item_id", "create 0 f[0] a_item_id=a[0] b_item_id=b[0] create 1 f[1] a_item_id=a[1] "
                                   "b_item_id=b[1] "},
    {"without an id", nullptr, "item_id", "create 0 [0] a_item_id=a[0] b_item_id=b[0] create 1 [1] "
                                          "a_item_id=a[1] b_item_id=b[1] "},
    {"with an item name", "f", "band_id", "create 0 f[0] a_band_id=a[0] b_band_id=b[0] create 1 f[1] "
                                          "a_band_id=a[1] b_band_id=b[1] "},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    CSkinCollection a("a");
    CSkinCollection b("b");
    a.SetCount(2);
    b.SetCount(3);
    std::string trail;
    CForEachSkinCollection each(row.id);
    // The sources keep their own item name; the FOREACH's name alone forms the attributes, as in
    // "a_band_id". It is set before the factory, since items receive their names when they are
    // created.
    each.SetItemName(row.itemName);
    const std::string prefix = row.itemName;
    each.AddSourceCollection("a", &a);
    each.AddSourceCollection("b", &b);
    // Set after both sources, so the items are built in one step of min(2, 3) = 2 with both source
    // names known.
    each.SetItemFactory(new CRecordingItemFactory(trail, row.itemName, "", {"a_" + prefix, "b_" + prefix}));
    EXPECT_EQ(trail, std::string("begin 2 ") + row.trail + "end 2 ");
  }
}

// A shrinking source: the FOREACH's surplus items are disconnected before
// the source's own and destroyed after them.
TEST(CForEachSkinCollectionTest, ItemsGoAroundTheSourcesOwn)
{
  std::string trail;
  auto source = std::make_unique<CSkinCollection>("s");
  source->SetItemFactory(new CRecordingItemFactory(trail, "item_id", "s:"));
  source->SetCount(4);
  auto each = std::make_unique<CForEachSkinCollection>("f");
  each->SetItemFactory(new CRecordingItemFactory(trail, "item_id", "f:"));
  each->AddSourceCollection("s", source.get());
  ASSERT_EQ(each->GetCount(), 4);
  trail.clear();
  source->SetCount(2);
  // The surplus items 2 and 3 of the FOREACH are disconnected twice: first before the source
  // touches its own items, then again within the FOREACH's own shrinking once the source has
  // finished.
  EXPECT_EQ(trail, "f:disconnect 2 f:disconnect 3 s:begin -2 s:disconnect 2 s:disconnect 3 s:destroy 2 "
                   "s:destroy 3 s:end -2 f:begin -2 f:disconnect 2 f:disconnect 3 f:destroy 2 f:destroy 3 "
                   "f:end -2 ");

  // As a model goes: everything disconnected, then destroyed newest first.
  trail.clear();
  each->Disconnect();
  source->Disconnect();
  each.reset();
  source.reset();
  // Each FOREACH item is disconnected three times: by the call, at the start of the destruction,
  // and while the factory is emptied. The source goes last and no longer reaches the FOREACH.
  EXPECT_EQ(trail, "f:disconnect 0 f:disconnect 1 s:disconnect 0 s:disconnect 1 f:disconnect 0 f:disconnect 1 "
                   "f:begin -2 f:disconnect 0 f:disconnect 1 f:destroy 0 f:destroy 1 f:end -2 ~factory "
                   "s:begin -2 s:disconnect 0 s:disconnect 1 s:destroy 0 s:destroy 1 s:end -2 ~factory ");
}

// A FOREACH among its own sources, and two following each other, stay at 0
// and never loop.
TEST(CForEachSkinCollectionTest, SelfReferringForEachsStayEmpty)
{
  std::string trail;
  CForEachSkinCollection self("f");
  self.SetItemFactory(new CRecordingItemFactory(trail, "item_id"));
  // Accepted as a source, but its own count of 0 is then among those compared, so the smallest
  // can't rise.
  EXPECT_TRUE(self.AddSourceCollection("f", &self));
  EXPECT_EQ(self.GetCount(), 0);

  CForEachSkinCollection g("g");
  CForEachSkinCollection h("h");
  g.AddSourceCollection("h", &h);
  h.AddSourceCollection("g", &g);
  CSkinCollection a("a");
  a.SetCount(3);
  // The count of g is the smaller of h's 0 and a's 3, and h follows g, so neither can leave 0.
  g.AddSourceCollection("a", &a);
  EXPECT_EQ(g.GetCount(), 0);
  EXPECT_EQ(h.GetCount(), 0);
  self.Disconnect();
  // At the end of the scope a and h go before g, which has both as sources; disconnecting first
  // ends the following while all of them still exist.
  g.Disconnect();
  h.Disconnect();
}

} // namespace
