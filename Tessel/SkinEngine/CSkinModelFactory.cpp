#include "Tessel/SkinEngine/CSkinModelFactory.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CSkinCollection.h"
#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelCollectionItemFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CCharStringTokenizer.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"
#include "foundation/Core/TArgReturnCommand.h"
#include "foundation/Core/TReturnCommand.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/CoreUtilities/TDestroyAdapter.h"

namespace Tessel::SkinEngine {

namespace {

using Log = CoreUtilities::CMemMessageLog;

constexpr char kModelElement[] = "MODEL";
constexpr char kCollectionElement[] = "COLLECTION";
constexpr char kDefaultItemName[] = "item_id";
constexpr char kFatalError[] = "Fatal error: model parsing failed";

using CStartCommand =
  Core::TArgReturnCommand<CSkinModelFactory, bool, const Containers::IConstNamedAttributes&>;
using CEndCommand = Core::TReturnCommand<CSkinModelFactory, bool>;
using CElementCheck = Core::TArgReturnCommand<CSkinModel, bool, const char*>;

} // namespace

CSkinModelFactory::CSkinModelFactory(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, CSkinModel* model,
                                     CSkinModel* secondModel)
  : m_messageLog(log),
    m_parser(parser),
    m_model(model),
    m_secondModel(secondModel),
    m_elementCheck(std::make_unique<CElementCheck>(model, &CSkinModel::TakeElement))
{
  TakeLookupTargets();
  RegisterParseHandlers();
  m_parser->SetElementCheck(m_elementCheck.get());
}

CSkinModelFactory::~CSkinModelFactory()
{
  m_parser->SetElementCheck(nullptr);
  Clean();
}

void CSkinModelFactory::SetSecondModel(CSkinModel* secondModel)
{
  m_secondModel = secondModel;
  TakeLookupTargets();
}

void CSkinModelFactory::TakeLookupTargets()
{
  CSkinModel* target = m_secondModel != nullptr ? m_secondModel : m_model;
  m_objects = &target->GetObjects();
  m_exposure = &target->GetExposure();
}

void CSkinModelFactory::LogText(int kind, const char* text)
{
  if (m_messageLog != nullptr)
    m_messageLog->Log(kind, text, 0);
}

void CSkinModelFactory::LogInformation(const char* text)
{
  LogText(Log::kInformation, text);
}

void CSkinModelFactory::PrepareParser()
{
  m_parser->ResetElementHandlers();
  m_parser->SetRootElementName(kModelElement);
}

bool CSkinModelFactory::PreParse(const char* path)
{
  PrepareParser();
  LogInformation("Pre-Parsing the model...");
  RegisterPreParseHandlers();
  m_preParsed = ParseDeclarations(path);
  return m_preParsed;
}

bool CSkinModelFactory::ParseDeclarations(const char* path)
{
  // The pre-parse builds nothing: its elements are the parse's to count.
  m_parser->SetElementCheck(nullptr);
  const bool parsed = m_parser->Parse(path);
  m_parser->SetElementCheck(m_elementCheck.get());
  m_recordedAttributes.clear();
  return parsed;
}

bool CSkinModelFactory::Parse(const char* path, bool withPreParse)
{
  if (m_preParsed || !withPreParse)
    m_exposure->DeclareReference("*");
  else if (!PreParse(path))
  {
    LogText(Log::kError, kFatalError);
    return false;
  }
  LogInformation("Parsing the model...");
  PrepareParser();
  RegisterParseHandlers();
  if (!m_parser->Parse(path))
  {
    LogText(Log::kError, kFatalError);
    return false;
  }
  return true;
}

void CSkinModelFactory::RegisterStartHandler(const char* element, StartHandler handler)
{
  m_parser->RegisterElementHandler(element, new CStartCommand(this, handler));
}

// MODEL, the root, declares nothing; it has a handler all the same, so that
// the parser does not report it as unknown at every load.
bool CSkinModelFactory::PreParseModelStart(const Containers::IConstNamedAttributes&) { return true; }

void CSkinModelFactory::RegisterPreParseHandlers()
{
  RegisterStartHandler(kModelElement, &CSkinModelFactory::PreParseModelStart);
  m_parser->RegisterElementHandler(kCollectionElement,
                                   new CStartCommand(this, &CSkinModelFactory::PreParseCollectionStart));
  m_parser->RegisterElementEndHandler(kCollectionElement,
                                      new CEndCommand(this, &CSkinModelFactory::PreParseCollectionEnd));
  RegisterValueElementHandlers(false);
  RegisterLinkElementHandlers(false);
  RegisterFormulaElementHandlers(false);
  RegisterListElementHandlers(false);
  RegisterForEachElementHandlers(false);
  RegisterReferencePreParseHandlers();
}

void CSkinModelFactory::RegisterParseHandlers()
{
  RegisterStartHandler(kModelElement, &CSkinModelFactory::OnModelStart);
  m_parser->RegisterElementEndHandler(kModelElement, new CEndCommand(this, &CSkinModelFactory::LinkObjects));
  m_parser->RegisterElementHandler(kCollectionElement, new CStartCommand(this, &CSkinModelFactory::OnCollectionStart));
  m_parser->RegisterElementEndHandler(kCollectionElement, new CEndCommand(this, &CSkinModelFactory::OnCollectionEnd));
  RegisterValueElementHandlers(true);
  RegisterLinkElementHandlers(true);
  RegisterMultiLinkElementHandlers();
  RegisterCurveLinkElementHandlers();
  RegisterTimeElementHandlers();
  RegisterValueParamElementHandlers();
  RegisterFormulaElementHandlers(true);
  RegisterListElementHandlers(true);
  RegisterForEachElementHandlers(true);
}

const char* CSkinModelFactory::ReadElementId(const Containers::IConstNamedAttributes& attributes,
                                             const char* missingText)
{
  const char* id = GetNonEmptyAttribute(attributes, "id");
  if (id == nullptr)
    LogText(Log::kError, missingText);
  return id;
}

bool CSkinModelFactory::PreParseObject(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = attributes.GetValue("id");
  if (id != nullptr && (Containers::IsAttributeEqual(attributes, "persistent", "true") ||
                        Containers::IsAttributeEqual(attributes, "exposed", "true")))
    m_exposure->DeclareReference(id);
  return true;
}

void CSkinModelFactory::SetRefreshTimes(const Containers::IConstNamedAttributes& attributes)
{
  const int modelTime = Containers::GetIntAttribute(attributes, "refresh_time_ms", -1);
  CDynamicObjectsDictionary& objects = m_model->GetObjects();
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.GetIdentifiers());
  for (ids->GoToFirst(); !ids->IsAtEnd(); ids->GoToNext())
  {
    const char* id = ids->GetValue();
    Core::IRefreshTime* object = FindInterface<Core::IRefreshTime>(objects.FindObject(id));
    if (object == nullptr)
      continue;
    Core::CCharString name(id);
    name.Append("_refresh_time");
    const int time = Containers::GetIntAttribute(attributes, name, -1);
    if (time != -1)
      object->SetRefreshTime(time);
    else if (modelTime != -1)
      object->SetRefreshTime(modelTime);
  }
}

bool CSkinModelFactory::OnModelStart(const Containers::IConstNamedAttributes& attributes)
{
  SetRefreshTimes(attributes);
  m_model->SetId(attributes.GetValue("id"));
  AddAliveParam();
  return true;
}

bool CSkinModelFactory::PublishToSecondModel()
{
  if (m_secondModel == nullptr)
    return true;
  bool result = true;
  CDynamicObjectsDictionary& objects = m_model->GetObjects();
  CDynamicObjectsDictionary& target = m_secondModel->GetObjects();
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.GetIdentifiers());
  for (ids->GoToFirst(); !ids->IsAtEnd(); ids->GoToNext())
  {
    const char* id = ids->GetValue();
    if (!target.AddObject(id, objects.FindObject(id), 0))
      result = false;
  }
  return result;
}

template <typename Command>
bool CSkinModelFactory::RunAll(std::vector<std::unique_ptr<Command>>& commands)
{
  bool result = true;
  // By index: a command may queue another one, which then runs too.
  for (std::size_t i = 0; i < commands.size(); ++i)
  {
    std::unique_ptr<Command> command = std::move(commands[i]);
    if constexpr (std::is_same_v<Command, Core::ICommand>)
      command->Execute();
    else if (!command->Execute())
      result = false;
  }
  commands.clear();
  return result;
}

void CSkinModelFactory::StoreObjectsInformation()
{
  // Copies: making an object persistent may reach back into the factory.
  const Core::CCharString persistentIds(m_persistentIds);
  Core::CCharStringTokenizer persistent(persistentIds, ';');
  for (persistent.MoveFirst(); !persistent.IsAtEnd(); persistent.MoveNext())
  {
    const char* id = persistent.GetToken();
    bool made = m_model->MakePersistent(id, true);
    if (made && m_secondModel != nullptr)
      made = m_secondModel->MakePersistent(id, true);
    if (!made)
    {
      Core::CCharString text(id);
      text.Append(": cannot make object persistent (already persistent or unknown object).");
      LogText(Log::kWarning, text);
    }
  }
  const Core::CCharString exposedIds(m_exposedIds);
  Core::CCharStringTokenizer exposed(exposedIds, ';');
  for (exposed.MoveFirst(); !exposed.IsAtEnd(); exposed.MoveNext())
  {
    const char* id = exposed.GetToken();
    if (!m_model->Expose(id))
    {
      Core::CCharString text(id);
      text.Append(": cannot expose object (already exposed or unknown object).");
      LogText(Log::kWarning, text);
    }
  }
}

bool CSkinModelFactory::LinkObjects()
{
  bool result = PublishToSecondModel();
  LogInformation("Pre-Linking objects (managing dynamic collections)...");
  if (!RunAll(m_preLinkCommands))
    result = false;
  LogInformation("Setting up collections count...");
  RunAll(m_collectionCountCommands);
  LogInformation("Linking objects...");
  if (!RunAll(m_linkCommands))
    result = false;
  ReportLinkLoops();
  LogInformation("Storing objects information...");
  StoreObjectsInformation();
  LogInformation("Cleaning...");
  Clean();
  m_model->SetEnabled(true);
  return result;
}

bool CSkinModelFactory::OnCollectionStart(const Containers::IConstNamedAttributes& attributes)
{
  m_parser->StartRecordingContent(nullptr);
  m_pendingCollection = nullptr;
  m_pendingForEach = nullptr;
  const char* id = attributes.GetValue("id");
  if (id == nullptr)
  {
    LogText(Log::kError, "Cannot create collection, id field is empty.");
    return false;
  }
  auto* collection = new CSkinCollection(id);
  collection->SetBudget(&m_model->GetBudget());
  m_pendingCollection = collection;
  if (const char* itemName = attributes.GetValue("item_name"))
    collection->SetItemName(itemName);
  // Owned by the model whatever the answer; a refused identifier has been
  // logged by its dictionary and records no persistence.
  bool added = true;
  if (*id != 0)
    added = m_model->AddCollection(id, collection, 1);
  else
    m_model->TakeOwnership(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));
  const int minCount = Containers::GetIntAttribute(attributes, "min_count", 0);
  const int maxCount = Containers::GetIntAttribute(attributes, "max_count", 2147483647);
  const int count = std::min(std::max(Containers::GetIntAttribute(attributes, "count", 0), minCount), maxCount);
  collection->SetCountLimits(minCount, maxCount);
  if (count > CSkinCollection::kMaxCount)
  {
    Core::CCharString text;
    text.Format("%s: too many items asked for, the count is limited to %d.", id, CSkinCollection::kMaxCount);
    LogText(Log::kWarning, text);
  }
  const bool published = AddCountParam(*collection, id, minCount, maxCount, count);
  if (added)
    RecordPersistenceAttributes(id, attributes);
  using CSetCount = Core::TArgCommand<CSkinCollection, int>;
  QueueCollectionCountCommand(
    new Core::TArgCommandWrapper<CSetCount>(CSetCount(collection, &CSkinCollection::SetCount), count));
  return published;
}

bool CSkinModelFactory::OnCollectionEnd()
{
  // Cleared even when nothing was recorded: a stale slot would hand a later
  // element's items to this collection.
  CSkinCollectionBase* pending = std::exchange(m_pendingCollection, nullptr);
  if (ISkinCollectionItemFactory* factory = MakeRecordedItemFactory())
    HandOverItemFactory(pending, factory);
  return true;
}

ISkinCollectionItemFactory* CSkinModelFactory::MakeRecordedItemFactory()
{
  std::unique_ptr<IParsedTemplate> content(m_parser->StopRecordingContent(nullptr));
  if (content == nullptr)
    return nullptr;
  // Nested collections attach their items to the outermost model.
  CSkinModel* parent = m_secondModel != nullptr ? m_secondModel : m_model;
  return new CSkinModelCollectionItemFactory(parent, content.release(), m_parser->GetPublicState());
}

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
  return HandOverItemFactory(std::exchange(m_pendingCollection, nullptr), factory);
}

bool CSkinModelFactory::HandOverItemFactory(CSkinCollectionBase* pending, ISkinCollectionItemFactory* factory)
{
  if (pending == nullptr)
  {
    delete factory;
    return false;
  }
  pending->SetItemFactory(factory);
  return true;
}

bool CSkinModelFactory::PreParseCollectionStart(const Containers::IConstNamedAttributes& attributes)
{
  m_recordedAttributes.push_back(std::make_unique<Containers::CNamedAttributes>(attributes));
  m_parser->StartRecordingContent(m_recordedAttributes.back().get());
  return true;
}

bool CSkinModelFactory::PreParseCollectionEnd()
{
  return ReplayRecordedContent(nullptr);
}

bool CSkinModelFactory::ReplayRecordedContent(const char* sourcesName)
{
  Containers::CNamedAttributes* recorded = nullptr;
  std::unique_ptr<IParsedTemplate> content(m_parser->StopRecordingContent(&recorded));
  const Containers::CNamedAttributes* attributes = recorded;
  if (content == nullptr)
    return true;
  const char* itemName = attributes != nullptr ? attributes->GetValue("item_name") : nullptr;
  if (itemName == nullptr)
    itemName = kDefaultItemName;
  const char* id = attributes != nullptr ? attributes->GetValue("id") : nullptr;
  Core::CCharString pattern(id);
  pattern.Append("[*]");
  Containers::CNamedAttributes variables;
  variables.SetValue(itemName, pattern);
  const char* sources = attributes != nullptr && sourcesName != nullptr ? attributes->GetValue(sourcesName) : nullptr;
  if (sources != nullptr)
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

void CSkinModelFactory::DeclareIdAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
  if (const char* value = attributes.GetValue(name))
    m_exposure->DeclareReference(value);
}

void CSkinModelFactory::AppendId(Core::CCharString& list, const char* id)
{
  if (list.GetLength() > 0)
    list.Append(";");
  list.Append(id);
}

void CSkinModelFactory::AddPersistentId(const char* id)
{
  AppendId(m_persistentIds, id);
}

void CSkinModelFactory::RecordPersistenceAttributes(const char* id,
                                                    const Containers::IConstNamedAttributes& attributes)
{
  if (Containers::IsAttributeEqual(attributes, "persistent", "true"))
    AppendId(m_persistentIds, id);
  if (Containers::IsAttributeEqual(attributes, "exposed", "true"))
    AppendId(m_exposedIds, id);
}

void CSkinModelFactory::QueuePreLinkCommand(ILinkCommand* command)
{
  if (command != nullptr)
    m_preLinkCommands.emplace_back(command);
}

void CSkinModelFactory::QueueCollectionCountCommand(Core::ICommand* command)
{
  if (command != nullptr)
    m_collectionCountCommands.emplace_back(command);
}

void CSkinModelFactory::QueueLinkCommand(ILinkCommand* command)
{
  if (command != nullptr)
    m_linkCommands.emplace_back(command);
}

void CSkinModelFactory::ReportLinkLoops()
{
  for (const std::vector<std::string>& loop : m_linkLoops.FindLoops())
  {
    Core::CCharString text("Links loop through ");
    for (std::size_t i = 0; i < loop.size(); ++i)
    {
      if (i > 0)
        text.Append(", ");
      text.Append(loop[i].c_str());
    }
    text.Append(": a change is passed on once along them.");
    LogText(Log::kWarning, text);
  }
}

void CSkinModelFactory::Clean()
{
  m_persistentIds.Clear(true);
  m_exposedIds.Clear(true);
  m_preParsed = false;
  m_preLinkCommands.clear();
  m_collectionCountCommands.clear();
  m_linkCommands.clear();
  m_linkLoops.Clear();
}

} // namespace Tessel::SkinEngine
