// COLLECTION and FOREACH in a skin's user interface: the model factory makes
// the collection, and its end hands it an item factory that repeats the
// recorded content as user interface where the element stood.

#include <memory>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"
#include "Tessel/SkinEngine/UI/CSkinUICollectionItemFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"

namespace Tessel::SkinEngine {

bool CSkinUIElementsHandler::OpenCollection(const Containers::IConstNamedAttributes& attributes)
{
  return m_modelFactory.OnCollectionStart(attributes);
}

bool CSkinUIElementsHandler::OpenForEach(const Containers::IConstNamedAttributes& attributes)
{
  return m_modelFactory.OnForEachStart(attributes);
}

bool CSkinUIElementsHandler::CloseCollection()
{
  return CloseRepeated(&CSkinModelFactory::SetCollectionItemFactory);
}

bool CSkinUIElementsHandler::CloseForEach()
{
  return CloseRepeated(&CSkinModelFactory::SetForEachItemFactory);
}

bool CSkinUIElementsHandler::CloseRepeated(bool (CSkinModelFactory::*handOver)(ISkinCollectionItemFactory*))
{
  if (m_parser == nullptr)
    return true;
  std::unique_ptr<IParsedTemplate> content(m_parser->StopRecordingContent(nullptr));
  if (content == nullptr)
    return true;
  // Nested collections attach their items to the outermost skin.
  ISkinUI& skinUI = m_parentSkinUI != nullptr ? *m_parentSkinUI : m_skinUI;
  const CHandlerState state = GetCurrentState();
  auto* factory = new CSkinUICollectionItemFactory(skinUI, content.release(), m_resources, state,
                                                   m_parser->GetPublicState());
  factory->SetObjectsReceiver(m_openListReceiver);
  m_itemFactories.push_back(factory);
  // Refused (its start failed): the model factory has deleted it already.
  if (!(m_modelFactory.*handOver)(factory))
  {
    m_itemFactories.pop_back();
    return true;
  }
  // Its items come later: what follows directly goes after wherever they
  // end by then.
  m_cellMark = {state.container, state.containerCell, factory};
  m_rowMark = {state.table, state.tableRow, factory};
  return true;
}

void CSkinUIElementsHandler::ReleaseItemFactories()
{
  for (CSkinUICollectionItemFactory* factory : m_itemFactories)
    factory->SetObjectsReceiver(nullptr);
  m_itemFactories.clear();
}

} // namespace Tessel::SkinEngine
