// FOREACH, the collection that repeats its content once for every item of
// the collections it follows: its handlers in both passes and the binding of
// its sources, deferred to the pre-link step so that it follows them before
// their initial counts build their items.

#include <memory>

#include "Tessel/SkinEngine/CForEachSkinCollection.h"
#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelCollectionItemFactory.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"
#include "Tessel/SkinEngine/TConnectByRefWithIdCommand.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Core/CCharStringTokenizer.h"
#include "foundation/Core/TReturnCommand.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

namespace {

using Attributes = Containers::IConstNamedAttributes;
using CEndCommand = Core::TReturnCommand<CSkinModelFactory, bool>;
using CSourceBinding = TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>;

constexpr char kForEachElement[] = "FOREACH";
constexpr char kDefaultItemName[] = "item_id";
constexpr char kSourcesAttribute[] = "collection_id";

} // namespace

void CSkinModelFactory::RegisterForEachElementHandlers(bool parsePass)
{
  RegisterStartHandler(kForEachElement,
                       parsePass ? &CSkinModelFactory::OnForEachStart : &CSkinModelFactory::PreParseForEachStart);
  m_parser->RegisterElementEndHandler(
    kForEachElement,
    new CEndCommand(this, parsePass ? &CSkinModelFactory::OnForEachEnd : &CSkinModelFactory::PreParseForEachEnd));
}

bool CSkinModelFactory::OnForEachStart(const Attributes& attributes)
{
  m_parser->StartRecordingContent(nullptr);
  m_pendingForEach = nullptr;
  const char* sources = attributes.GetValue(kSourcesAttribute);
  if (sources == nullptr)
  {
    LogText(CoreUtilities::CMemMessageLog::kError,
            "Cannot create \"foreach\" collection, collection_id field is empty.");
    return false;
  }
  m_pendingCollection = nullptr;
  const char* id = attributes.GetValue("id");
  auto* collection = new CForEachSkinCollection(id);
  m_pendingForEach = collection;
  if (const char* itemName = attributes.GetValue("item_name"))
    collection->SetItemName(itemName);
  // Owned by the model whatever the answer. A refused identifier has been
  // logged by its dictionary; nothing would disconnect that FOREACH from
  // its sources, so it follows none and stays empty.
  bool added = true;
  if (id != nullptr && *id != '\0')
    added = m_model->AddConstCollection(id, collection, 1);
  else
    m_model->AddDisconnect(collection, 1);
  const bool published = AddCountParam(*collection, id);
  if (!added)
    return published;
  const Core::CCharString list(sources);
  Core::CCharStringTokenizer tokens(list, ';');
  for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
    QueuePreLinkCommand(new CSourceBinding(m_objects, collection, &CForEachSkinCollection::AddSourceCollection,
                                           tokens.GetToken()));
  return published;
}

bool CSkinModelFactory::OnForEachEnd()
{
  std::unique_ptr<IParsedTemplate> content(m_parser->StopRecordingContent(nullptr));
  if (content == nullptr)
    return true;
  // Nested collections attach their items to the outermost model.
  CSkinModel* parent = m_secondModel != nullptr ? m_secondModel : m_model;
  return SetForEachItemFactory(
    new CSkinModelCollectionItemFactory(parent, content.release(), m_parser->GetPublicState()));
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
  if (m_pendingForEach == nullptr)
  {
    delete factory;
    return true;
  }
  CForEachSkinCollection* collection = m_pendingForEach;
  m_pendingForEach = nullptr;
  collection->SetItemFactory(factory);
  return true;
}

bool CSkinModelFactory::PreParseForEachStart(const Attributes& attributes)
{
  m_parser->StartRecordingContent(new Containers::CNamedAttributes(attributes));
  return true;
}

bool CSkinModelFactory::PreParseForEachEnd()
{
  Containers::CNamedAttributes* recorded = nullptr;
  std::unique_ptr<IParsedTemplate> content(m_parser->StopRecordingContent(&recorded));
  const std::unique_ptr<Containers::CNamedAttributes> attributes(recorded);
  if (content == nullptr)
    return true;
  const char* itemName = attributes != nullptr ? attributes->GetValue("item_name") : nullptr;
  if (itemName == nullptr)
    itemName = kDefaultItemName;
  Core::CCharString pattern(attributes != nullptr ? attributes->GetValue("id") : nullptr);
  pattern.Append("[*]");
  Containers::CNamedAttributes variables;
  variables.SetValue(itemName, pattern);
  if (const char* sources = attributes != nullptr ? attributes->GetValue(kSourcesAttribute) : nullptr)
  {
    const Core::CCharString list(sources);
    Core::CCharStringTokenizer tokens(list, ';');
    for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
    {
      Core::CCharString name(tokens.GetToken());
      name.Append("_");
      name.Append(itemName);
      Core::CCharString sourcePattern(tokens.GetToken());
      sourcePattern.Append("[*]");
      variables.SetValue(name, sourcePattern);
    }
  }
  // No inner-content marker in a recording: the replay runs to its end.
  delete content->Instantiate(variables, *m_parser);
  return true;
}

} // namespace Tessel::SkinEngine
