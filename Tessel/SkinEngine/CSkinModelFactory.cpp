#include "Tessel/SkinEngine/CSkinModelFactory.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelAuxiliaryParams.h"
#include "Tessel/SkinEngine/CSkinModelCollectionElements.h"
#include "Tessel/SkinEngine/CSkinModelCurveLinkElements.h"
#include "Tessel/SkinEngine/CSkinModelFormulaElements.h"
#include "Tessel/SkinEngine/CSkinModelLinkElements.h"
#include "Tessel/SkinEngine/CSkinModelListElements.h"
#include "Tessel/SkinEngine/CSkinModelMultiLinkElements.h"
#include "Tessel/SkinEngine/CSkinModelPublishedSwitches.h"
#include "Tessel/SkinEngine/CSkinModelTimeElements.h"
#include "Tessel/SkinEngine/CSkinModelValueElements.h"
#include "Tessel/SkinEngine/CSkinModelValueParamElements.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CCharStringTokenizer.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgReturnCommand.h"
#include "foundation/Core/TReturnCommand.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

namespace {

using Log = CoreUtilities::CMemMessageLog;

constexpr char kModelElement[] = "MODEL";
constexpr char kCollectionElement[] = "COLLECTION";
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
    m_elementCheck(std::make_unique<CElementCheck>(model, &CSkinModel::TakeElement)),
    m_valueElements(std::make_unique<CSkinModelValueElements>(*this)),
    m_linkElements(std::make_unique<CSkinModelLinkElements>(*this)),
    m_multiLinkElements(std::make_unique<CSkinModelMultiLinkElements>(*this)),
    m_curveLinkElements(std::make_unique<CSkinModelCurveLinkElements>(*this)),
    m_timeElements(std::make_unique<CSkinModelTimeElements>(*this)),
    m_valueParamElements(std::make_unique<CSkinModelValueParamElements>(*this)),
    m_formulaElements(std::make_unique<CSkinModelFormulaElements>(*this)),
    m_listElements(std::make_unique<CSkinModelListElements>(*this)),
    m_collectionElements(std::make_unique<CSkinModelCollectionElements>(*this)),
    m_publishedSwitches(std::make_unique<CSkinModelPublishedSwitches>(*this)),
    m_auxiliaryParams(std::make_unique<CSkinModelAuxiliaryParams>(*this))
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

void CSkinModelFactory::StoreObjectsInformation()
{
  // Copies: making an object persistent may reach back into the factory.
  const Core::CCharString persistentIds(m_linkQueue.GetPersistentIds());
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
  const Core::CCharString exposedIds(m_linkQueue.GetExposedIds());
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
  if (!m_linkQueue.RunPreLinkCommands())
    result = false;
  LogInformation("Setting up collections count...");
  m_linkQueue.RunCollectionCountCommands();
  LogInformation("Linking objects...");
  if (!m_linkQueue.RunLinkCommands())
    result = false;
  ReportLinkLoops();
  LogInformation("Storing objects information...");
  StoreObjectsInformation();
  LogInformation("Cleaning...");
  Clean();
  m_model->SetEnabled(true);
  return result;
}

void CSkinModelFactory::DeclareIdAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
  if (const char* value = attributes.GetValue(name))
    m_exposure->DeclareReference(value);
}

void CSkinModelFactory::AddPersistentId(const char* id)
{
  m_linkQueue.AddPersistentId(id);
}

void CSkinModelFactory::RecordPersistenceAttributes(const char* id,
                                                    const Containers::IConstNamedAttributes& attributes)
{
  m_linkQueue.RecordPersistenceAttributes(id, attributes);
}

void CSkinModelFactory::QueuePreLinkCommand(ILinkCommand* command)
{
  m_linkQueue.QueuePreLinkCommand(command);
}

void CSkinModelFactory::QueueCollectionCountCommand(Core::ICommand* command)
{
  m_linkQueue.QueueCollectionCountCommand(command);
}

void CSkinModelFactory::QueueLinkCommand(ILinkCommand* command)
{
  m_linkQueue.QueueLinkCommand(command);
}

void CSkinModelFactory::ReportLinkLoops()
{
  for (const std::vector<std::string>& loop : m_linkQueue.FindLinkLoops())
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
  m_preParsed = false;
  m_linkQueue.Clear();
}

// ---------------------------------------------------------------------------
// The element families' handlers and services, forwarded

void CSkinModelFactory::RegisterValueElementHandlers(bool parsePass)
{
  m_valueElements->RegisterValueElementHandlers(parsePass);
}

bool CSkinModelFactory::ReadObjectInfo(DataModel::IObjectInfo& info,
                                       const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  return CSkinModelValueElements::ReadObjectInfo(info, attributes, prefix);
}

bool CSkinModelFactory::ReadParamInfo(DataModel::Objects::IParamInfo& info,
                                      const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  return m_valueElements->ReadParamInfo(info, attributes, prefix);
}

bool CSkinModelFactory::OnParam(const Containers::IConstNamedAttributes& attributes)
{
  return m_valueElements->OnParam(attributes);
}

bool CSkinModelFactory::OnString(const Containers::IConstNamedAttributes& attributes)
{
  return m_valueElements->OnString(attributes);
}

bool CSkinModelFactory::OnCurve(const Containers::IConstNamedAttributes& attributes)
{
  return m_valueElements->OnCurve(attributes);
}

void CSkinModelFactory::RegisterLinkElementHandlers(bool parsePass)
{
  m_linkElements->RegisterLinkElementHandlers(parsePass);
}

bool CSkinModelFactory::ReadLinkEnds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& from,
                                     Core::CCharString& to)
{
  return m_linkElements->ReadLinkEnds(attributes, from, to);
}

bool CSkinModelFactory::ReadConnectionIds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& id1,
                                          Core::CCharString& id2)
{
  return m_linkElements->ReadConnectionIds(attributes, id1, id2);
}

void CSkinModelFactory::NoteLink(const Core::CCharString& from, const Core::CCharString& to)
{
  m_linkElements->NoteLink(from, to);
}

bool CSkinModelFactory::PreParseLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_linkElements->PreParseLink(attributes);
}

bool CSkinModelFactory::PreParseConnection(const Containers::IConstNamedAttributes& attributes)
{
  return m_linkElements->PreParseConnection(attributes);
}

bool CSkinModelFactory::OnParamLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_linkElements->OnParamLink(attributes);
}

bool CSkinModelFactory::OnParamToStringLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_linkElements->OnParamToStringLink(attributes);
}

bool CSkinModelFactory::OnParamConnection(const Containers::IConstNamedAttributes& attributes)
{
  return m_linkElements->OnParamConnection(attributes);
}

bool CSkinModelFactory::ParseValueFormatAttributes(DataModel::Objects::CParamValueToText& converter,
                                                   const Containers::IConstNamedAttributes& attributes)
{
  return m_linkElements->ParseValueFormatAttributes(converter, attributes);
}

void CSkinModelFactory::RegisterMultiLinkElementHandlers()
{
  m_multiLinkElements->RegisterMultiLinkElementHandlers();
}

bool CSkinModelFactory::OnParamMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_multiLinkElements->OnParamMultiLink(attributes);
}

bool CSkinModelFactory::OnCurveMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_multiLinkElements->OnCurveMultiLink(attributes);
}

bool CSkinModelFactory::OnStringMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_multiLinkElements->OnStringMultiLink(attributes);
}

CSkinModelFactory::CurveOperation* CSkinModelFactory::CreateCurveOperation(
  const Containers::IConstNamedAttributes& attributes)
{
  return CSkinModelMultiLinkElements::CreateCurveOperation(attributes);
}

void CSkinModelFactory::RegisterCurveLinkElementHandlers()
{
  m_curveLinkElements->RegisterCurveLinkElementHandlers();
}

bool CSkinModelFactory::OnCurveLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveLinkElements->OnCurveLink(attributes);
}

bool CSkinModelFactory::OnStringLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveLinkElements->OnStringLink(attributes);
}

void CSkinModelFactory::RegisterTimeElementHandlers()
{
  m_timeElements->RegisterTimeElementHandlers();
}

bool CSkinModelFactory::OnParamAnimatedLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_timeElements->OnParamAnimatedLink(attributes);
}

bool CSkinModelFactory::OnParamAnimator(const Containers::IConstNamedAttributes& attributes)
{
  return m_timeElements->OnParamAnimator(attributes);
}

bool CSkinModelFactory::OnCurveFromParamOverTime(const Containers::IConstNamedAttributes& attributes)
{
  return m_timeElements->OnCurveFromParamOverTime(attributes);
}

bool CSkinModelFactory::OnSurfaceFromCurveOverTime(const Containers::IConstNamedAttributes& attributes)
{
  return m_timeElements->OnSurfaceFromCurveOverTime(attributes);
}

void CSkinModelFactory::RegisterValueParamElementHandlers()
{
  m_valueParamElements->RegisterValueParamElementHandlers();
}

bool CSkinModelFactory::OnCurveValueParam(const Containers::IConstNamedAttributes& attributes)
{
  return m_valueParamElements->OnCurveValueParam(attributes);
}

bool CSkinModelFactory::OnSurfaceValueParam(const Containers::IConstNamedAttributes& attributes)
{
  return m_valueParamElements->OnSurfaceValueParam(attributes);
}

void CSkinModelFactory::RegisterFormulaElementHandlers(bool parsePass)
{
  m_formulaElements->RegisterFormulaElementHandlers(parsePass);
}

bool CSkinModelFactory::OnFormulaParam(const Containers::IConstNamedAttributes& attributes)
{
  return m_formulaElements->OnFormulaParam(attributes);
}

bool CSkinModelFactory::OnFormulaCurve(const Containers::IConstNamedAttributes& attributes)
{
  return m_formulaElements->OnFormulaCurve(attributes);
}

bool CSkinModelFactory::OnFormulaSurface(const Containers::IConstNamedAttributes& attributes)
{
  return m_formulaElements->OnFormulaSurface(attributes);
}

bool CSkinModelFactory::PreParseFormulaParam(const Containers::IConstNamedAttributes& attributes)
{
  return m_formulaElements->PreParseFormulaParam(attributes);
}

bool CSkinModelFactory::PreParseFormulaCurve(const Containers::IConstNamedAttributes& attributes)
{
  return m_formulaElements->PreParseFormulaCurve(attributes);
}

bool CSkinModelFactory::PreParseFormulaSurface(const Containers::IConstNamedAttributes& attributes)
{
  return m_formulaElements->PreParseFormulaSurface(attributes);
}

void CSkinModelFactory::RegisterListElementHandlers(bool parsePass)
{
  m_listElements->RegisterListElementHandlers(parsePass);
}

void CSkinModelFactory::RegisterReferencePreParseHandlers()
{
  m_listElements->RegisterReferencePreParseHandlers();
}

bool CSkinModelFactory::OnPersistentObjects(const Containers::IConstNamedAttributes& attributes)
{
  return m_listElements->OnPersistentObjects(attributes);
}

bool CSkinModelFactory::OnExposedObjects(const Containers::IConstNamedAttributes& attributes)
{
  return m_listElements->OnExposedObjects(attributes);
}

bool CSkinModelFactory::PreParseObjectLists(const Containers::IConstNamedAttributes& attributes)
{
  return m_listElements->PreParseObjectLists(attributes);
}

bool CSkinModelFactory::PreParseMultiLink(const Containers::IConstNamedAttributes& attributes)
{
  return m_listElements->PreParseMultiLink(attributes);
}

bool CSkinModelFactory::PreParseParamSource(const Containers::IConstNamedAttributes& attributes)
{
  return m_listElements->PreParseParamSource(attributes);
}

bool CSkinModelFactory::PreParseCurveSource(const Containers::IConstNamedAttributes& attributes)
{
  return m_listElements->PreParseCurveSource(attributes);
}

bool CSkinModelFactory::PreParseCurveValueParam(const Containers::IConstNamedAttributes& attributes)
{
  return m_listElements->PreParseCurveValueParam(attributes);
}

bool CSkinModelFactory::PreParseSurfaceValueParam(const Containers::IConstNamedAttributes& attributes)
{
  return m_listElements->PreParseSurfaceValueParam(attributes);
}

void CSkinModelFactory::RegisterForEachElementHandlers(bool parsePass)
{
  m_collectionElements->RegisterForEachElementHandlers(parsePass);
}

bool CSkinModelFactory::OnForEachStart(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->OnForEachStart(attributes);
}

bool CSkinModelFactory::OnForEachEnd()
{
  return m_collectionElements->OnForEachEnd();
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
  return m_collectionElements->SetForEachItemFactory(factory);
}

bool CSkinModelFactory::PreParseForEachStart(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->PreParseForEachStart(attributes);
}

bool CSkinModelFactory::PreParseForEachEnd()
{
  return m_collectionElements->PreParseForEachEnd();
}

bool CSkinModelFactory::OnCollectionStart(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->OnCollectionStart(attributes);
}

bool CSkinModelFactory::OnCollectionEnd()
{
  return m_collectionElements->OnCollectionEnd();
}

ISkinCollectionItemFactory* CSkinModelFactory::MakeRecordedItemFactory()
{
  return m_collectionElements->MakeRecordedItemFactory();
}

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
  return m_collectionElements->SetCollectionItemFactory(factory);
}

bool CSkinModelFactory::HandOverItemFactory(CSkinCollectionBase* pending, ISkinCollectionItemFactory* factory)
{
  return CSkinModelCollectionElements::HandOverItemFactory(pending, factory);
}

bool CSkinModelFactory::PreParseCollectionStart(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->PreParseCollectionStart(attributes);
}

bool CSkinModelFactory::PreParseCollectionEnd()
{
  return m_collectionElements->PreParseCollectionEnd();
}

bool CSkinModelFactory::ReplayRecordedContent(const char* sourcesName)
{
  return m_collectionElements->ReplayRecordedContent(sourcesName);
}

bool CSkinModelFactory::AddEnabledParam(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes,
                                        const char* prefix)
{
  return m_publishedSwitches->AddEnabledParam(object, attributes, prefix);
}

bool CSkinModelFactory::AddReverseParam(DataModel::IReverse& object,
                                        const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  return m_publishedSwitches->AddReverseParam(object, attributes, prefix);
}

bool CSkinModelFactory::AddModeParam(DataModel::Objects::CCaptureParamLink& link,
                                     const Containers::IConstNamedAttributes& attributes)
{
  return m_publishedSwitches->AddModeParam(link, attributes);
}

bool CSkinModelFactory::AddModeParam(DataModel::Objects::CCaptureParamConnection& connection,
                                     const Containers::IConstNamedAttributes& attributes)
{
  return m_publishedSwitches->AddModeParam(connection, attributes);
}

bool CSkinModelFactory::AddRefreshTimeParam(Core::IRefreshTime& object,
                                            const Containers::IConstNamedAttributes& attributes,
                                            const char* attributeName)
{
  return m_auxiliaryParams->AddRefreshTimeParam(object, attributes, attributeName);
}

bool CSkinModelFactory::AddPausedParam(DataModel::Objects::CCurveFromParamOverTime& curve, const char* id)
{
  return m_auxiliaryParams->AddPausedParam(curve, id);
}

bool CSkinModelFactory::AddPausedParam(DataModel::Objects::CCaptureSurfaceFromCurveOverTime& surface, const char* id)
{
  return m_auxiliaryParams->AddPausedParam(surface, id);
}

bool CSkinModelFactory::AddCountParam(CSkinCollection& collection, const char* id, int minCount, int maxCount,
                                      int count)
{
  return m_auxiliaryParams->AddCountParam(collection, id, minCount, maxCount, count);
}

bool CSkinModelFactory::AddCountParam(CForEachSkinCollection& collection, const char* id)
{
  return m_auxiliaryParams->AddCountParam(collection, id);
}

void CSkinModelFactory::AddAliveParam()
{
  m_auxiliaryParams->AddAliveParam();
}

} // namespace Tessel::SkinEngine
