// FOREACH, the collection that repeats its content once for every item of
// the collections it follows: its handlers in both passes and the binding of
// its sources, deferred to the pre-link step so that it follows them before
// their initial counts build their items.

#include <utility>

#include "Tessel/SkinEngine/CForEachSkinCollection.h"
#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/TConnectByRefWithIdCommand.h"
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
  m_pendingCollection = nullptr;
  m_pendingForEach = nullptr;
  const char* sources = attributes.GetValue(kSourcesAttribute);
  if (sources == nullptr)
  {
    LogText(CoreUtilities::CMemMessageLog::kError,
            "Cannot create \"foreach\" collection, collection_id field is empty.");
    return false;
  }
  const char* id = attributes.GetValue("id");
  auto* collection = new CForEachSkinCollection(id);
  collection->SetBudget(&m_model->GetBudget());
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
  // Cleared even when nothing was recorded, as at the COLLECTION end.
  CSkinCollectionBase* pending = std::exchange(m_pendingForEach, nullptr);
  if (ISkinCollectionItemFactory* factory = MakeRecordedItemFactory())
    HandOverItemFactory(pending, factory);
  return true;
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
  return HandOverItemFactory(std::exchange(m_pendingForEach, nullptr), factory);
}

bool CSkinModelFactory::PreParseForEachStart(const Attributes& attributes)
{
  return PreParseCollectionStart(attributes);
}

bool CSkinModelFactory::PreParseForEachEnd()
{
  return ReplayRecordedContent(kSourcesAttribute);
}

} // namespace Tessel::SkinEngine
