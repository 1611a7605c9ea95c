/*
 * Keeps a collection's count equal to the smallest count among the sources it follows. Each source
 * is held with a name and reports through two shared commands: the changing event disconnects the
 * surplus items, and the changed event recomputes the minimum, stores it and updates the items.
 * Adding a source runs the same recomputation, so the count is current when the call returns.
 */
#include "Tessel/SkinEngine/CForEachSkinCollection.h"

#include <algorithm>

#include "Tessel/SkinEngine/ISkinCollectionItem.h"
#include "foundation/Containers/INamedAttributes.h"
#include "foundation/Core/IntToString.h"

namespace Tessel::SkinEngine {

CForEachSkinCollection::CForEachSkinCollection(const char* id)
  : CSkinCollectionBase(id),
    m_countChangingCommand(this, &CForEachSkinCollection::OnSourceCountChanging),
    m_countChangedCommand(this, &CForEachSkinCollection::OnSourceCountChanged)
{
}

CForEachSkinCollection::~CForEachSkinCollection()
{
  // The sources hold listeners that are members of this object, so they must be removed before
  // those members are destroyed.
  CForEachSkinCollection::Disconnect();
}

bool CForEachSkinCollection::AddSourceCollection(const char* name, DataModel::IConstCollection* source)
{
  if (source == nullptr)
    return false;
  m_sources.push_back(CSource{Core::CCharString(name), source});
  source->GetCountChangedEvent().AddListener(m_countChangedCommand);
  source->GetCountChangingEvent().AddListener(m_countChangingCommand);
  UpdateCount();
  return true;
}

void CForEachSkinCollection::Disconnect()
{
  CSkinCollectionBase::Disconnect();
  for (const CSource& source : m_sources)
  {
    source.collection->GetCountChangedEvent().RemoveListener(&m_countChangedCommand);
    source.collection->GetCountChangingEvent().RemoveListener(&m_countChangingCommand);
  }
  m_sources.clear();
}

void CForEachSkinCollection::AddItemAttributes(Containers::INamedAttributes& attributes, int index)
{
  CSkinCollectionBase::AddItemAttributes(attributes, index);
  Core::CCharString number;
  Core::IntToString(index, number, false);
  for (const CSource& source : m_sources)
  {
    // With source "rows", item name "row" and index 2, this sets "rows_row" to "rows[2]".
    Core::CCharString name(source.name);
    name.Append("_");
    name.Append(GetItemName());
    Core::CCharString value(source.name);
    value.Append("[");
    value.AppendString(number);
    value.Append("]");
    attributes.SetValue(name, value);
  }
}

void CForEachSkinCollection::OnSourceCountChanging(int newCount)
{
  ISkinCollectionItemFactory* factory = GetItemFactory();
  if (factory == nullptr)
    return;
  const int last = std::min(GetCount(), factory->GetCount());
  // Going from 5 items to a new count of 3 disconnects items 3 and 4; a source that grows gives an
  // empty range.
  for (int i = std::max(newCount, 0); i < last; ++i)
    if (ISkinCollectionItem* item = factory->GetItem(i))
      item->Disconnect();
}

void CForEachSkinCollection::OnSourceCountChanged()
{
  UpdateCount();
}

void CForEachSkinCollection::UpdateCount()
{
  int count = 0;
  if (!m_sources.empty())
  {
    count = m_sources.front().collection->GetCount();
    for (const CSource& source : m_sources)
      count = std::min(count, source.collection->GetCount());
    count = std::max(count, 0);
  }
  // With sources of 3 and 5 items, the second dropping to 4 leaves the minimum at 3, so the items
  // stay untouched.
  if (count == GetCount())
    return;
  StoreCount(count);
  UpdateItems();
}

} // namespace Tessel::SkinEngine
