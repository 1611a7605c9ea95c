/*
 * Keeps the items of a factory in step with a stored count. UpdateItems cuts growth to the budget,
 * announces the count, creates or destroys the difference at the end of the index range, and then
 * reports completion. Setting a factory and destroying the collection go through it too, while a
 * replaced factory is emptied without event.
 */
#include "Tessel/SkinEngine/CSkinCollectionBase.h"

#include "Tessel/SkinEngine/CSkinModelBudget.h"
#include "Tessel/SkinEngine/ISkinCollectionItem.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Core/IntToString.h"

namespace Tessel::SkinEngine {

CSkinCollectionBase::CSkinCollectionBase(const char* id) : m_id(id), m_itemName("item_id") {}

CSkinCollectionBase::~CSkinCollectionBase()
{
  if (m_count != 0)
  {
    m_count = 0;
    UpdateItems();
  }
  // Deleted here and not with the members: the event providers are declared after the factory and
  // would be gone before it.
  m_itemFactory.reset();
}

void CSkinCollectionBase::Disconnect()
{
  if (m_itemFactory == nullptr)
    return;
  for (int i = 0; i < m_itemFactory->GetCount(); ++i)
    if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
      item->Disconnect();
}

void CSkinCollectionBase::AddItemAttributes(Containers::INamedAttributes&, int) {}

void CSkinCollectionBase::SetItemName(const char* name)
{
  m_itemName = name;
}

void CSkinCollectionBase::SetItemFactory(ISkinCollectionItemFactory* factory)
{
  // Taking the held factory again would delete it and leave a dangling pointer.
  if (factory == m_itemFactory.get())
    return;
  EmptyFactory();
  m_itemFactory.reset(factory);
  UpdateItems();
}

void CSkinCollectionBase::EmptyFactory()
{
  if (m_itemFactory == nullptr)
    return;
  const int held = m_itemFactory->GetCount();
  m_itemFactory->BeginChange(-held);
  for (int i = 0; i < held; ++i)
    if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
      item->Disconnect();
  for (int i = 0; i < held; ++i)
    m_itemFactory->DestroyItem(i);
  m_itemFactory->EndChange(-held);
  if (m_budget != nullptr)
    m_budget->GiveBackItems(held);
}

void CSkinCollectionBase::UpdateItems()
{
  if (m_itemFactory == nullptr)
    return;
  const int old = m_itemFactory->GetCount();
  // Only growth draws on the budget. With 4 items, a count of 10 and a grant of 3 the count
  // becomes 7; a grant of 0 puts it back to 4 and ends below without event.
  if (m_budget != nullptr && m_count > old)
    m_count = old + m_budget->TakeItems(m_id, old, m_count - old);
  if (old == m_count)
    return;
  m_countChangingEvent.Notify(m_count);
  m_itemFactory->BeginChange(m_count - old);
  if (old < m_count)
  {
    Core::CCharString index;
    for (int i = old; i < m_count; ++i)
    {
      Containers::CNamedAttributes attributes;
      Core::CCharString name(m_id);
      Core::IntToString(i, index, false);
      name.Append("[");
      name.AppendString(index);
      name.Append("]");
      attributes.SetValue(m_itemName, name);
      AddItemAttributes(attributes, i);
      m_itemFactory->CreateItem(i, attributes);
    }
  }
  else
  {
    // The leaving items are all disconnected before the first is destroyed, so none is still
    // connected while another goes.
    for (int i = m_count; i < old; ++i)
      if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
        item->Disconnect();
    for (int i = m_count; i < old; ++i)
      m_itemFactory->DestroyItem(i);
    if (m_budget != nullptr)
      m_budget->GiveBackItems(old - m_count);
  }
  m_itemFactory->EndChange(m_count - old);
  m_countChangedEvent.Notify();
}

} // namespace Tessel::SkinEngine
