#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
class CRecordingItemFactory : public virtual ISkinCollectionItemFactory
{
public:
  CRecordingItemFactory(std::string& trail, const char* itemName) : m_trail(trail), m_itemName(itemName) {}
  ~CRecordingItemFactory() override { m_trail += "~factory "; }

  int GetCount() const override { return static_cast<int>(m_items.size()); }
  void BeginChange(int delta) override
  {
    m_trail += "begin " + std::to_string(delta) + " ";
    if (delta > 0)
      m_items.resize(m_items.size() + static_cast<std::size_t>(delta));
  }
  void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override
  {
    const char* name = attributes.GetValue(m_itemName);
    m_trail += "create " + std::to_string(index) + " " + (name != nullptr ? name : "?") + " ";
    m_items[static_cast<std::size_t>(index)] = std::make_unique<CItem>(index, m_trail);
  }
  void DestroyItem(int index) override
  {
    m_trail += "destroy " + std::to_string(index) + " ";
    m_items[static_cast<std::size_t>(index)].reset();
  }
  ISkinCollectionItem* GetItem(int index) override { return m_items[static_cast<std::size_t>(index)].get(); }
  void EndChange(int delta) override
  {
    m_trail += "end " + std::to_string(delta) + " ";
    if (delta < 0)
      m_items.resize(m_items.size() - static_cast<std::size_t>(-delta));
  }

private:
  class CItem : public virtual ISkinCollectionItem
  {
  public:
    CItem(int index, std::string& trail) : m_index(index), m_trail(trail) {}
    void Disconnect() override { m_trail += "disconnect " + std::to_string(m_index) + " "; }

  private:
    int m_index;
    std::string& m_trail;
  };

  std::string& m_trail;
  const char* m_itemName;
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
    m_trail += "changing " + std::to_string(count) + "/" + std::to_string(m_collection.GetCount()) + " ";
  }

private:
  CSkinCollectionBase& m_collection;
  std::string& m_trail;
  CCall m_changed;
};

struct SCollection
{
  explicit SCollection(const char* itemName = "item_id")
  {
    if (std::string(itemName) != "item_id")
      collection->SetItemName(itemName);
    collection->SetItemFactory(new CRecordingItemFactory(trail, itemName));
  }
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
    band.trail.clear();
    band.collection->SetCount(row.to);
    EXPECT_EQ(band.trail, row.trail);
    EXPECT_EQ(band.collection->GetCount(), row.to);
  }
}

TEST(CSkinCollectionTest, ItemsAreNamedInPlainDecimalUnderTheItemName)
{
  SCollection band("band_item");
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
  collection.SetCount(4);
  EXPECT_EQ(collection.GetCount(), 4);
  CEventTrail events(collection, trail);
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
  owned.reset();
}

TEST(CSkinCollectionTest, DisconnectLeavesTheItemsAndDestructionEmptiesTheFactoryFirst)
{
  SCollection band;
  band.collection->SetCount(2);
  band.trail.clear();
  band.collection->Disconnect();
  EXPECT_EQ(band.trail, "disconnect 0 disconnect 1 ");
  EXPECT_EQ(band.collection->GetCount(), 2);

  band.trail.clear();
  band.collection.reset();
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
  EXPECT_EQ(band.trail.rfind("changing 0/0 begin -2", 0), 0u) << band.trail;
  band.trail.clear();
  band.collection->SetCount(-1);
  EXPECT_EQ(band.trail, "");

  // Without a factory only the count is kept, at the ceiling.
  CSkinCollection unbuilt("big");
  unbuilt.SetCount(2147483647);
  EXPECT_EQ(unbuilt.GetCount(), CSkinCollection::kMaxCount);
  unbuilt.SetCount(CSkinCollection::kMaxCount + 1);
  EXPECT_EQ(unbuilt.GetCount(), CSkinCollection::kMaxCount);
}

} // namespace
