/*
 * Ties an item's model to its parent: they share timer provider, thread invoker and budget, and
 * disconnecting withdraws the joined objects from the parent before the item's model disconnects.
 */
#include "Tessel/SkinEngine/CSkinModelCollectionItem.h"

#include "Tessel/SkinEngine/ExposeModelObjects.h"

namespace Tessel::SkinEngine {

CSkinModelCollectionItem::CSkinModelCollectionItem(CSkinModel* parentModel)
  : m_parentModel(parentModel), m_model(parentModel->GetTimerProvider(), parentModel->GetThreadInvoker(), nullptr)
{
  m_model.ShareBudget(*parentModel);
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
  // The body runs before members are destroyed, so m_model is still whole here.
  Disconnect();
}

void CSkinModelCollectionItem::Disconnect()
{
  RemoveJoinedModelObjects(m_parentModel, &m_model);
  m_model.DisconnectAll();
}

} // namespace Tessel::SkinEngine
