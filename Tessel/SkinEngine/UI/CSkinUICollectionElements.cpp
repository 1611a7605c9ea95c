#include "Tessel/SkinEngine/UI/CSkinUICollectionElements.h"

#include <memory>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"
#include "Tessel/SkinEngine/UI/CSkinUICollectionItemFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"

namespace Tessel::SkinEngine {

bool CSkinUICollectionElements::OpenCollection(const Containers::IConstNamedAttributes& attributes)
{
  return m_owner.m_modelFactory.OnCollectionStart(attributes);
}

bool CSkinUICollectionElements::OpenForEach(const Containers::IConstNamedAttributes& attributes)
{
  return m_owner.m_modelFactory.OnForEachStart(attributes);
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
  if (m_owner.m_parser == nullptr)
    return true;
  std::unique_ptr<IParsedTemplate> content(m_owner.m_parser->StopRecordingContent(nullptr));
  if (content == nullptr)
    return true;
  // Nested collections attach their items to the outermost skin.
  ISkinUI& skinUI = m_owner.m_parentSkinUI != nullptr ? *m_owner.m_parentSkinUI : m_owner.m_skinUI;
  const CSkinUIElementsHandler::CHandlerState state = m_owner.GetCurrentState();
  auto* factory = new CSkinUICollectionItemFactory(skinUI, content.release(), m_owner.m_resources, state,
                                                   m_owner.m_parser->GetPublicState());
  factory->SetObjectsReceiver(m_owner.m_openListReceiver);
  m_owner.m_itemFactories.push_back(factory);
  // Refused (its start failed): the model factory has deleted it already.
  if (!(m_owner.m_modelFactory.*handOver)(factory))
  {
    m_owner.m_itemFactories.pop_back();
    return true;
  }
  // Its items come later: what follows directly goes after wherever they
  // end by then.
  m_owner.m_cellMark = {state.container, state.containerCell, factory};
  m_owner.m_rowMark = {state.table, state.tableRow, factory};
  return true;
}

void CSkinUICollectionElements::ReleaseItemFactories()
{
  for (CSkinUICollectionItemFactory* factory : m_owner.m_itemFactories)
    factory->SetObjectsReceiver(nullptr);
  m_owner.m_itemFactories.clear();
}

} // namespace Tessel::SkinEngine
