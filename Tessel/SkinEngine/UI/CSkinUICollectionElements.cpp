/*
 * Turns the recorded content of a repeated element into a factory that builds its items later. The
 * start handlers pass the attributes to the model factory; both end handlers go through
 * CloseRepeated, which takes the recording from the parser, captures the live build context and
 * hands the new factory over. Accepted factories are also listed here, so that
 * ReleaseItemFactories can detach them from the open list.
 */
#include "Tessel/SkinEngine/UI/CSkinUICollectionElements.h"

#include <memory>

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"
#include "Tessel/SkinEngine/UI/CSkinUICollectionItemFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"

namespace Tessel::SkinEngine {

bool CSkinUICollectionElements::OpenCollection(const Containers::IConstNamedAttributes& attributes)
{
  return m_context.GetModelFactory().OnCollectionStart(attributes);
}

bool CSkinUICollectionElements::OpenForEach(const Containers::IConstNamedAttributes& attributes)
{
  return m_context.GetModelFactory().OnForEachStart(attributes);
}

bool CSkinUICollectionElements::CloseCollection()
{
  return CloseRepeated(&CSkinModelFactory::SetCollectionItemFactory);
}

bool CSkinUICollectionElements::CloseForEach()
{
  return CloseRepeated(&CSkinModelFactory::SetForEachItemFactory);
}

bool CSkinUICollectionElements::CloseRepeated(bool (CSkinModelFactory::*handOver)(ISkinCollectionItemFactory*))
{
  if (m_context.GetParser() == nullptr)
    return true;
  std::unique_ptr<IParsedTemplate> content(m_context.GetParser()->StopRecordingContent(nullptr));
  if (content == nullptr)
    return true;
  // Nested collections attach their items to the outermost skin.
  ISkinUI* parentSkinUI = m_context.GetParentSkinUI();
  ISkinUI& skinUI = parentSkinUI != nullptr ? *parentSkinUI : m_context.GetSkinUI();
  // One snapshot serves both the factory and MarkPlace below, so the items and the mark refer to
  // the same insertion point.
  const CSkinUIBuildContext::CState state = m_context.GetCurrentState();
  auto* factory = new CSkinUICollectionItemFactory(skinUI, content.release(), m_context.GetResourcesManager(), state,
                                                   m_context.GetParser()->GetPublicState());
  factory->SetObjectsReceiver(&m_context.GetOpenListReceiver());
  m_itemFactories.push_back(factory);
  // Refused (its start failed): the model factory has deleted it already.
  if (!(m_context.GetModelFactory().*handOver)(factory)) {
    // The factory was listed before the hand-over, so a refusal must take it off again, or
    // ReleaseItemFactories would call a deleted object.
    m_itemFactories.pop_back();
    return true;
  }
  // Its items come later: what follows directly goes after wherever they
  // end by then.
  m_context.MarkPlace(state, factory);
  return true;
}

// Drops the pointers without touching the factories, so they may be gone already.
// ReleaseItemFactories calls each one and needs them alive.
void CSkinUICollectionElements::ForgetItemFactories()
{
  m_itemFactories.clear();
}

void CSkinUICollectionElements::ReleaseItemFactories()
{
  for (CSkinUICollectionItemFactory* factory : m_itemFactories)
    factory->SetObjectsReceiver(nullptr);
  m_itemFactories.clear();
}

} // namespace Tessel::SkinEngine
