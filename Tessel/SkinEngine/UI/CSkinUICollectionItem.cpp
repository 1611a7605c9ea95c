/*
 * Ties an item's own skin data to its parent skin: construction shares the parent's budget and
 * links the capture state, and Disconnect takes the item back out.
 */
#include "Tessel/SkinEngine/UI/CSkinUICollectionItem.h"

#include "Tessel/SkinEngine/ExposeModelObjects.h"

namespace Tessel::SkinEngine {

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& parent)
  : m_parent(parent)
  , m_skinData(parent.GetModel().GetTimerProvider(), parent.GetModel().GetThreadInvoker(), nullptr)
{
  // Items of nested collections take from the outermost skin's budget.
  m_skinData.GetModel().ShareBudget(parent.GetModel());
  m_parent.ConnectCaptureObject(&m_skinData);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
  // Runs while m_skinData is still alive: members are destroyed after this body.
  Disconnect();
}

void CSkinUICollectionItem::Disconnect()
{
  m_parent.DisconnectCaptureObject(&m_skinData);
  RemoveJoinedModelObjects(&m_parent.GetModel(), &m_skinData.GetModel());
  m_skinData.DisconnectAll();
}

} // namespace Tessel::SkinEngine
