#include "Tessel/SkinEngine/CSkinModelCollectionItem.h"

#include <memory>
#include <vector>

namespace Tessel::SkinEngine {

CSkinModelCollectionItem::CSkinModelCollectionItem(CSkinModel* parentModel)
  : m_parentModel(parentModel), m_model(parentModel->GetTimerProvider(), parentModel->GetThreadInvoker(), nullptr)
{
  m_model.ShareBudget(*parentModel);
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
  Disconnect();
}

void CSkinModelCollectionItem::Disconnect()
{
  // Only the entries that are the item's own: removing a name blindly would
  // take the parent's own object of that name away.
  std::vector<Core::CCharString> own;
  CDynamicObjectsDictionary& objects = m_model.GetObjects();
  ISkinDynamicObjectsDictionary& parentObjects = m_parentModel->GetObjects();
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.GetIdentifiers());
  for (ids->GoToFirst(); !ids->IsAtEnd(); ids->GoToNext())
  {
    const char* id = ids->GetValue();
    if (parentObjects.FindObject(id) == objects.FindObject(id))
      own.emplace_back(id);
  }
  for (const Core::CCharString& id : own)
    m_parentModel->RemoveObject(id);
  m_model.DisconnectAll();
}

} // namespace Tessel::SkinEngine
