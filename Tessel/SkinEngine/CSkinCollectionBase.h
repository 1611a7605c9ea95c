#pragma once

#include <memory>

#include "Tessel/SkinEngine/ISkinCollectionItemFactory.h"
#include "datamodel/IConstCollection.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TArgEventProvider.h"

namespace Tessel::Containers {
class INamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

class CSkinModelBudget;

// What the collections of a model share: a count, and an item factory
// (owned) that holds exactly that many items once UpdateItems has run. Item
// i is built with the attribute named by the item name ("item_id" unless
// set) holding the collection's id followed by "[i]", i in plain decimal.
//
// The items come from a model's budget, when one is set: a count beyond
// what it allows is cut to it, before anything is announced.
//
// A change of the count announces the new count (count-changing event)
// before any item changes, and the count-changed event after the last. The
// collection is destroyed as if its count went to 0 first.
//
// Threads: the thread of the model that holds the collection; items are
// built and destroyed synchronously there.
class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
  // A null id is the empty one.
  explicit CSkinCollectionBase(const char* id);
  ~CSkinCollectionBase() override;
  CSkinCollectionBase(const CSkinCollectionBase&) = delete;
  CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;

  int GetCount() const override { return m_count; }
  Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_countChangingEvent; }
  Core::IEventProvider& GetCountChangedEvent() override { return m_countChangedEvent; }
  // Disconnects every item, which stays; no event.
  void Disconnect() override;

  // Attributes the item of the index gets besides its name.
  virtual void AddItemAttributes(Containers::INamedAttributes& attributes, int index);

  void SetItemName(const char* name);
  const char* GetItemName() const { return m_itemName; }
  const char* GetId() const { return m_id; }
  // Takes the factory over and builds the items of the count. A factory set
  // before is emptied and deleted first.
  void SetItemFactory(ISkinCollectionItemFactory* factory);
  // Null until one is set.
  ISkinCollectionItemFactory* GetItemFactory() const { return m_itemFactory.get(); }
  // Brings the factory's items to the count, or to what the budget allows.
  void UpdateItems();
  // Where the items come from (not owned; it outlives the collection); null,
  // as at first, for no limit.
  void SetBudget(CSkinModelBudget* budget) { m_budget = budget; }

protected:
  void StoreCount(int count) { m_count = count; }

private:
  // Disconnects, then destroys, every item of the factory, without event.
  void EmptyFactory();

  int m_count = 0;
  Core::CCharString m_id;
  Core::CCharString m_itemName;
  std::unique_ptr<ISkinCollectionItemFactory> m_itemFactory;
  CSkinModelBudget* m_budget = nullptr;
  Core::TArgEventProvider<int> m_countChangingEvent;
  Core::CEventProvider m_countChangedEvent;
};

} // namespace Tessel::SkinEngine
