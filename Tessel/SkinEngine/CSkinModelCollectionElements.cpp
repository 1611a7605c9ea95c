/*
 * Turns the two repeating elements into collections of the model, with start and end handlers that
 * cooperate through the parser's content recording and two pending slots. In the parse pass the
 * start begins the recording, builds the collection, gives it to the model and queues work for
 * later phases; the end stops the recording, wraps it in an item factory and hands that to the
 * pending collection. The pre-parse pass builds no collection: it replays the recorded content
 * once with wildcard attributes. Each start relies on its matching end, since the recording is
 * stopped only there.
 */
#include "Tessel/SkinEngine/CSkinModelCollectionElements.h"

#include <algorithm>
#include <utility>

#include "Tessel/SkinEngine/CForEachSkinCollection.h"
#include "Tessel/SkinEngine/CSkinCollection.h"
#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelAuxiliaryParams.h"
#include "Tessel/SkinEngine/CSkinModelCollectionItemFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"
#include "Tessel/SkinEngine/TConnectByRefWithIdCommand.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CCharStringTokenizer.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/CoreUtilities/TDestroyAdapter.h"

namespace Tessel::SkinEngine {

namespace {

using Attributes = Containers::IConstNamedAttributes;
using Log = CoreUtilities::CMemMessageLog;
using CSourceBinding = TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>;

// Read in both passes: as the list of sources to bind when parsing, and as the list of patterns to
// declare when pre-parsing.
constexpr char kSourcesAttribute[] = "collection_id";
constexpr char kDefaultItemName[] = "item_id";

} // namespace

CSkinModelCollectionElements::CSkinModelCollectionElements(CSkinModelBuildContext& context) : m_context(context) {}

CSkinModelCollectionElements::~CSkinModelCollectionElements() = default;

bool CSkinModelCollectionElements::StartForEach(const Attributes& attributes)
{
  // Recording starts before the attributes are checked, so that the end handler finds a recording
  // to stop even when this method returns an error. Both slots are emptied for the same case:
  // after an error the end finds no collection and deletes its factory.
  m_context.GetParser().StartRecordingContent(nullptr);
  m_pendingCollection = nullptr;
  m_pendingForEach = nullptr;
  const char* sources = attributes.GetValue(kSourcesAttribute);
  if (sources == nullptr)
  {
    m_context.Log(Log::kError, "Cannot create \"foreach\" collection, collection_id field is empty.");
    return false;
  }
  // Unlike a COLLECTION, a FOREACH may lack an id; null and empty are treated alike when it is
  // added to the model below.
  const char* id = attributes.GetValue("id");
  CSkinModel& model = m_context.GetModel();
  auto* collection = new CForEachSkinCollection(id);
  collection->SetBudget(&model.GetBudget());
  m_pendingForEach = collection;
  if (const char* itemName = attributes.GetValue("item_name"))
    collection->SetItemName(itemName);
  // Owned by the model whatever the answer. A refused identifier has been
  // logged by its dictionary; nothing would disconnect that FOREACH from
  // its sources, so it follows none and stays empty.
  bool added = true;
  if (id != nullptr && *id != '\0')
    added = model.AddConstCollection(id, collection, 1);
  else
    model.AddDisconnect(collection, 1);
  // Runs for a refused identifier too, so the result reports only whether the count was published,
  // not whether the collection was added.
  const bool published = CSkinModelAuxiliaryParams(m_context).AddCountParam(*collection, id);
  if (!added)
    return published;
  const Core::CCharString list(sources);
  Core::CCharStringTokenizer tokens(list, ';');
  // One command is queued per entry: "songs;albums" gives two, in that order. Each carries the
  // dictionary and the entry's name rather than an object, so a source may be built later in the
  // text than the FOREACH that follows it.
  for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
    m_context.GetLinkQueue().QueuePreLinkCommand(new CSourceBinding(
      &m_context.GetObjects(), collection, &CForEachSkinCollection::AddSourceCollection, tokens.GetToken()));
  return published;
}

bool CSkinModelCollectionElements::EndForEach()
{
  // Cleared even when nothing was recorded, as at the COLLECTION end.
  CSkinCollectionBase* pending = std::exchange(m_pendingForEach, nullptr);
  // The factory is made before the slot is looked at, because making it is what stops the parser's
  // recording; with an empty slot it is simply deleted.
  if (ISkinCollectionItemFactory* factory = MakeRecordedItemFactory())
    HandOverItemFactory(pending, factory);
  return true;
}

bool CSkinModelCollectionElements::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
  // Taking the slot's value empties it, so an element accepts one factory. A factory given here
  // before the end tag therefore wins: the end handler then finds the slot empty and deletes the
  // one made from the recorded content.
  return HandOverItemFactory(std::exchange(m_pendingForEach, nullptr), factory);
}

bool CSkinModelCollectionElements::StartCollection(const Attributes& attributes)
{
  m_context.GetParser().StartRecordingContent(nullptr);
  m_pendingCollection = nullptr;
  m_pendingForEach = nullptr;
  const char* id = attributes.GetValue("id");
  // Only a missing id is an error. An empty one passes and gives a collection that the model owns
  // but does not enter under a name.
  if (id == nullptr)
  {
    m_context.Log(Log::kError, "Cannot create collection, id field is empty.");
    return false;
  }
  CSkinModel& model = m_context.GetModel();
  auto* collection = new CSkinCollection(id);
  collection->SetBudget(&model.GetBudget());
  m_pendingCollection = collection;
  if (const char* itemName = attributes.GetValue("item_name"))
    collection->SetItemName(itemName);
  // Owned by the model whatever the answer; a refused identifier has been
  // logged by its dictionary and records no persistence.
  bool added = true;
  if (*id != 0)
    added = model.AddCollection(id, collection, 1);
  else
    model.TakeOwnership(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));
  const int minCount = Containers::GetIntAttribute(attributes, "min_count", 0);
  const int maxCount = Containers::GetIntAttribute(attributes, "max_count", 2147483647);
  // The upper limit is applied last and so wins when the limits cross: a count of 10 within 2 to 5
  // becomes 5, and a count of 0 with a minimum of 8 and a maximum of 5 also becomes 5.
  const int count = std::min(std::max(Containers::GetIntAttribute(attributes, "count", 0), minCount), maxCount);
  collection->SetCountLimits(minCount, maxCount);
  if (count > CSkinCollection::kMaxCount)
  {
    // This only warns; count goes on unchanged to the published parameter and to the queued
    // command.
    Core::CCharString text;
    text.Format("%s: too many items asked for, the count is limited to %d.", id, CSkinCollection::kMaxCount);
    m_context.Log(Log::kWarning, text);
  }
  const bool published = CSkinModelAuxiliaryParams(m_context).AddCountParam(*collection, id, minCount, maxCount, count);
  CSkinModelLinkQueue& queue = m_context.GetLinkQueue();
  if (added)
    queue.RecordPersistenceAttributes(id, attributes);
  using CSetCount = Core::TArgCommand<CSkinCollection, int>;
  // The count has to wait for the link phase, because the item factory that builds the items
  // reaches the collection only at the end tag, after this method has returned.
  queue.QueueCollectionCountCommand(
    new Core::TArgCommandWrapper<CSetCount>(CSetCount(collection, &CSkinCollection::SetCount), count));
  return published;
}

bool CSkinModelCollectionElements::EndCollection()
{
  // Cleared even when nothing was recorded: a stale slot would hand a later
  // element's items to this collection.
  CSkinCollectionBase* pending = std::exchange(m_pendingCollection, nullptr);
  if (ISkinCollectionItemFactory* factory = MakeRecordedItemFactory())
    HandOverItemFactory(pending, factory);
  return true;
}

// Stops the recording and moves the content into a new factory, which the caller must hand over or
// delete. The unique_ptr holds the content until release, so it has one owner at each step.
ISkinCollectionItemFactory* CSkinModelCollectionElements::MakeRecordedItemFactory()
{
  CSkinParser& parser = m_context.GetParser();
  std::unique_ptr<IParsedTemplate> content(parser.StopRecordingContent(nullptr));
  if (content == nullptr)
    return nullptr;
  // Nested collections attach their items to the outermost model.
  CSkinModel* parent = m_context.GetSecondModel() != nullptr ? m_context.GetSecondModel() : &m_context.GetModel();
  return new CSkinModelCollectionItemFactory(parent, content.release(), parser.GetPublicState());
}

bool CSkinModelCollectionElements::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
  return HandOverItemFactory(std::exchange(m_pendingCollection, nullptr), factory);
}

bool CSkinModelCollectionElements::HandOverItemFactory(CSkinCollectionBase* pending,
                                                       ISkinCollectionItemFactory* factory)
{
  // Ownership of factory ends here for the caller in both cases, so it must not be used after a
  // false answer.
  if (pending == nullptr)
  {
    delete factory;
    return false;
  }
  pending->SetItemFactory(factory);
  return true;
}

bool CSkinModelCollectionElements::RecordContent(const Attributes& attributes)
{
  // The parser keeps a raw pointer to this copy until the end tag. Holding each copy in its own
  // unique_ptr keeps its address fixed when the vector grows, as it does when elements nest.
  m_recordedAttributes.push_back(std::make_unique<Containers::CNamedAttributes>(attributes));
  m_context.GetParser().StartRecordingContent(m_recordedAttributes.back().get());
  return true;
}

bool CSkinModelCollectionElements::ReplayCollectionContent()
{
  return ReplayRecordedContent(nullptr);
}

bool CSkinModelCollectionElements::ReplayForEachContent()
{
  return ReplayRecordedContent(kSourcesAttribute);
}

void CSkinModelCollectionElements::ForgetRecordedAttributes()
{
  // Destroys the copies the parser may point to, so it must not run while a recording that borrows
  // them is still to be replayed.
  m_recordedAttributes.clear();
}

bool CSkinModelCollectionElements::ReplayRecordedContent(const char* sourcesName)
{
  // Receives the attribute copy that was given to the parser when this recording started;
  // m_recordedAttributes still owns it, so it is not deleted here.
  Containers::CNamedAttributes* recorded = nullptr;
  CSkinParser& parser = m_context.GetParser();
  std::unique_ptr<IParsedTemplate> content(parser.StopRecordingContent(&recorded));
  const Containers::CNamedAttributes* attributes = recorded;
  if (content == nullptr)
    return true;
  const char* itemName = attributes != nullptr ? attributes->GetValue("item_name") : nullptr;
  if (itemName == nullptr)
    itemName = kDefaultItemName;
  const char* id = attributes != nullptr ? attributes->GetValue("id") : nullptr;
  // With id "list" and no item_name, the replay sees item_id set to "list[*]", so a name built
  // from the item attribute becomes a pattern covering the items instead of one exact name.
  Core::CCharString pattern(id);
  pattern.Append("[*]");
  Containers::CNamedAttributes variables;
  variables.SetValue(itemName, pattern);
  const char* sources = attributes != nullptr && sourcesName != nullptr ? attributes->GetValue(sourcesName) : nullptr;
  if (sources != nullptr)
  {
    const Core::CCharString list(sources);
    Core::CCharStringTokenizer tokens(list, ';');
    // For sources "a;b" and the default item name, this sets a_item_id to "a[*]" and b_item_id to
    // "b[*]".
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
  delete content->Instantiate(variables, parser);
  return true;
}

} // namespace Tessel::SkinEngine
