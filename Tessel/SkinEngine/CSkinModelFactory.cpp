/*
 * Loads model text through one parser in up to two passes, each starting from a reset parser and
 * its own set of handlers. The factory's handlers and those of the families in SParts share one
 * build context, which gives access to the parser, the models, the log and the queue of deferred
 * work. The end of MODEL in the parse triggers LinkObjects, which works through that queue in a
 * fixed order, because an element may name an object that comes later in the text. The short
 * forwarding methods let skin builders act on that same context and queue.
 */
#include "Tessel/SkinEngine/CSkinModelFactory.h"

#include <cstddef>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelAuxiliaryParams.h"
#include "Tessel/SkinEngine/CSkinModelBuildContext.h"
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
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CCharStringTokenizer.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/Core/TArgReturnCommand.h"
#include "foundation/Core/TReturnCommand.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

namespace {

using Log = CoreUtilities::CMemMessageLog;

// Serves both as the root name set by PrepareParser and as the name the MODEL handlers are
// registered under, so the two cannot drift apart.
constexpr char kModelElement[] = "MODEL";
constexpr char kCollectionElement[] = "COLLECTION";
constexpr char kForEachElement[] = "FOREACH";
constexpr char kFatalError[] = "Fatal error: model parsing failed";

using CStartCommand =
  Core::TArgReturnCommand<CSkinModelFactory, bool, const Containers::IConstNamedAttributes&>;
using CEndCommand = Core::TReturnCommand<CSkinModelFactory, bool>;
using CElementCheck = Core::TArgReturnCommand<CSkinModel, bool, const char*>;

// The only line saying that the model was not built: kept whatever the pass
// logged before it.
void LogFailedPass(const CSkinModelBuildContext& context)
{
  // The log is optional: without one a failed pass is told only by the false that Parse returns.
  if (Log* log = context.GetMessageLog())
    log->LogClosing(Log::kError, kFatalError);
}

} // namespace

// The handlers registered on the parser point into the families: they live
// as long as the factory.
struct CSkinModelFactory::SParts
{
  SParts(CoreUtilities::CMemMessageLog* log, CSkinParser& parser, CSkinModel& model, CSkinModel* secondModel)
    : context(log, parser, model, secondModel)
  {
  }

  // Every family registers its elements' handlers of one pass.
  void RegisterFamilies(bool parsePass)
  {
    // The collections family is absent from this list because the factory registers COLLECTION and
    // FOREACH itself and forwards to it. A new family must be added here as well as to the
    // members, or its elements get no handlers in either pass.
    values.RegisterHandlers(parsePass);
    links.RegisterHandlers(parsePass);
    multiLinks.RegisterHandlers(parsePass);
    curveLinks.RegisterHandlers(parsePass);
    timeElements.RegisterHandlers(parsePass);
    valueParams.RegisterHandlers(parsePass);
    formulas.RegisterHandlers(parsePass);
    lists.RegisterHandlers(parsePass);
  }

  // Must stay the first member: members are built in the order they are declared, and each family
  // below takes this context in its initializer.
  CSkinModelBuildContext context;
  CSkinModelValueElements values{context};
  CSkinModelLinkElements links{context};
  CSkinModelMultiLinkElements multiLinks{context};
  CSkinModelCurveLinkElements curveLinks{context};
  CSkinModelTimeElements timeElements{context};
  CSkinModelValueParamElements valueParams{context};
  CSkinModelFormulaElements formulas{context};
  CSkinModelListElements lists{context};
  CSkinModelCollectionElements collections{context};
};

// The parser and the model must not be null, since both are dereferenced here. The log and the
// second model may be null; the code that uses them tests for it.
CSkinModelFactory::CSkinModelFactory(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, CSkinModel* model,
                                     CSkinModel* secondModel)
  : m_parts(std::make_unique<SParts>(log, *parser, *model, secondModel)),
    m_elementCheck(std::make_unique<CElementCheck>(model, &CSkinModel::TakeElement))
{
  RegisterParseHandlers();
  // The parser gets a bare pointer while the factory keeps the command, so the parser must outlive
  // the factory or at least its destructor, which takes the pointer back.
  parser->SetElementCheck(m_elementCheck.get());
}

CSkinModelFactory::~CSkinModelFactory()
{
  // Done before the members go: m_elementCheck is destroyed right after this body, and the parser
  // would be left with a pointer to a deleted command.
  m_parts->context.GetParser().SetElementCheck(nullptr);
  Clean();
}

void CSkinModelFactory::SetSecondModel(CSkinModel* secondModel)
{
  m_parts->context.SetSecondModel(secondModel);
}

void CSkinModelFactory::PrepareParser()
{
  CSkinParser& parser = m_parts->context.GetParser();
  // The constructor has already registered the parse handlers. Without this reset the pre-parse
  // would keep their MODEL end handler, which it does not replace, and would run the link phase at
  // the end of a pass that builds nothing.
  parser.ResetElementHandlers();
  parser.SetRootElementName(kModelElement);
}

bool CSkinModelFactory::PreParse(const char* path)
{
  PrepareParser();
  m_parts->context.Log(Log::kInformation, "Pre-Parsing the model...");
  // Has to follow PrepareParser, whose reset would otherwise drop these handlers again.
  RegisterPreParseHandlers();
  // Only a success is remembered. A failed pre-parse leaves the flag false, so a later Parse that
  // asks for a pre-parse runs it again.
  m_preParsed = ParseDeclarations(path);
  return m_preParsed;
}

bool CSkinModelFactory::ParseDeclarations(const char* path)
{
  CSkinParser& parser = m_parts->context.GetParser();
  // The pre-parse builds nothing: its elements are the parse's to count.
  parser.SetElementCheck(nullptr);
  const bool parsed = parser.Parse(path);
  // Put back whether or not the parse succeeded, so that the elements of the next pass count
  // against the model's budget again.
  parser.SetElementCheck(m_elementCheck.get());
  // What the collections recorded serves this pass alone, so it is dropped on failure too and
  // cannot reach the parse that follows.
  m_parts->collections.ForgetRecordedAttributes();
  return parsed;
}

bool CSkinModelFactory::Parse(const char* path, bool withPreParse)
{
  CSkinModelBuildContext& context = m_parts->context;
  // The flag is read before PreParse can set it. Parse(path, true) on a fresh factory therefore
  // goes to the last branch and relies on the declarations found there, while PreParse(path)
  // followed by Parse(path, true) declares "*" and does not pre-parse twice.
  if (m_preParsed || !withPreParse)
    context.GetExposure().DeclareReference("*");
  else if (!PreParse(path))
  {
    LogFailedPass(context);
    return false;
  }
  context.Log(Log::kInformation, "Parsing the model...");
  // Resets again because the pre-parse may have just left its own handlers on the parser.
  PrepareParser();
  RegisterParseHandlers();
  // The link phase runs inside this call, from the MODEL end handler, so on success the queue has
  // been emptied and the model enabled by the time it returns.
  if (!context.GetParser().Parse(path))
  {
    LogFailedPass(context);
    return false;
  }
  return true;
}

bool CSkinModelFactory::PreParseModelStart(const Containers::IConstNamedAttributes&) { return true; }

void CSkinModelFactory::RegisterPreParseHandlers()
{
  CSkinParser& parser = m_parts->context.GetParser();
  // MODEL gets a start handler only. Linking belongs to the parse, so nothing is registered here
  // for its end.
  parser.RegisterElementHandler(kModelElement, new CStartCommand(this, &CSkinModelFactory::PreParseModelStart));
  parser.RegisterElementHandler(kCollectionElement,
                                new CStartCommand(this, &CSkinModelFactory::PreParseCollectionStart));
  parser.RegisterElementEndHandler(kCollectionElement, new CEndCommand(this, &CSkinModelFactory::PreParseCollectionEnd));
  parser.RegisterElementHandler(kForEachElement, new CStartCommand(this, &CSkinModelFactory::PreParseForEachStart));
  parser.RegisterElementEndHandler(kForEachElement, new CEndCommand(this, &CSkinModelFactory::PreParseForEachEnd));
  // False selects the declaring handlers of each family; RegisterParseHandlers passes true for the
  // building ones.
  m_parts->RegisterFamilies(false);
}

void CSkinModelFactory::RegisterParseHandlers()
{
  CSkinParser& parser = m_parts->context.GetParser();
  parser.RegisterElementHandler(kModelElement, new CStartCommand(this, &CSkinModelFactory::OnModelStart));
  // Ties the link phase to the end of the root element, the point where every object of the text
  // has been met and deferred lookups can succeed.
  parser.RegisterElementEndHandler(kModelElement, new CEndCommand(this, &CSkinModelFactory::LinkObjects));
  parser.RegisterElementHandler(kCollectionElement, new CStartCommand(this, &CSkinModelFactory::OnCollectionStart));
  parser.RegisterElementEndHandler(kCollectionElement, new CEndCommand(this, &CSkinModelFactory::OnCollectionEnd));
  parser.RegisterElementHandler(kForEachElement, new CStartCommand(this, &CSkinModelFactory::OnForEachStart));
  parser.RegisterElementEndHandler(kForEachElement, new CEndCommand(this, &CSkinModelFactory::OnForEachEnd));
  m_parts->RegisterFamilies(true);
}

void CSkinModelFactory::SetRefreshTimes(const Containers::IConstNamedAttributes& attributes)
{
  // -1 stands for "not given" here and below, so a written value of -1 has the same effect as
  // leaving the attribute out, whereas 0 is passed on as a real time.
  const int modelTime = Containers::GetIntAttribute(attributes, "refresh_time_ms", -1);
  CDynamicObjectsDictionary& objects = m_parts->context.GetModel().GetObjects();
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.GetIdentifiers());
  for (ids->GoToFirst(); !ids->IsAtEnd(); ids->GoToNext())
  {
    const char* id = ids->GetValue();
    Core::IRefreshTime* object = FindInterface<Core::IRefreshTime>(objects.FindObject(id));
    // Objects without a refresh time are passed over, whatever the attributes say about them.
    if (object == nullptr)
      continue;
    Core::CCharString name(id);
    name.Append("_refresh_time");
    const int time = Containers::GetIntAttribute(attributes, name, -1);
    // The object's own attribute wins over the model's. With refresh_time_ms at 50 and
    // meter_refresh_time at 20, the object "meter" gets 20 and the other refreshable objects get
    // 50; without refresh_time_ms, only "meter" is changed.
    if (time != -1)
      object->SetRefreshTime(time);
    else if (modelTime != -1)
      object->SetRefreshTime(modelTime);
  }
}

bool CSkinModelFactory::OnModelStart(const Containers::IConstNamedAttributes& attributes)
{
  // Comes first so that the walk over the dictionary sees only what was there before this element;
  // what AddAliveParam adds afterwards is not visited.
  SetRefreshTimes(attributes);
  m_parts->context.GetModel().SetId(attributes.GetValue("id"));
  CSkinModelAuxiliaryParams(m_parts->context).AddAliveParam();
  return true;
}

bool CSkinModelFactory::PublishToSecondModel()
{
  CSkinModel* secondModel = m_parts->context.GetSecondModel();
  // Having no second model is a normal case and counts as success, so it does not make LinkObjects
  // fail.
  if (secondModel == nullptr)
    return true;
  bool result = true;
  // Reads the model's own dictionary, not the one from the context's GetObjects, which is the
  // second model's when there is one.
  CDynamicObjectsDictionary& objects = m_parts->context.GetModel().GetObjects();
  CDynamicObjectsDictionary& target = secondModel->GetObjects();
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.GetIdentifiers());
  for (ids->GoToFirst(); !ids->IsAtEnd(); ids->GoToNext())
  {
    const char* id = ids->GetValue();
    // A refused object makes the result false but does not stop the loop, so the remaining ones
    // are still published.
    if (!target.AddObject(id, objects.FindObject(id), 0))
      result = false;
  }
  return result;
}

void CSkinModelFactory::StoreObjectsInformation()
{
  CSkinModelBuildContext& context = m_parts->context;
  CSkinModel* secondModel = context.GetSecondModel();
  // Copies: making an object persistent may reach back into the factory.
  const Core::CCharString persistentIds(context.GetLinkQueue().GetPersistentIds());
  Core::CCharStringTokenizer persistent(persistentIds, ';');
  for (persistent.MoveFirst(); !persistent.IsAtEnd(); persistent.MoveNext())
  {
    const char* id = persistent.GetToken();
    bool made = context.GetModel().MakePersistent(id, true);
    // The second model is asked only after the first has agreed, so an identifier refused by
    // either gives one warning, not two. These warnings do not change the result of LinkObjects.
    if (made && secondModel != nullptr)
      made = secondModel->MakePersistent(id, true);
    if (!made)
    {
      Core::CCharString text(id);
      text.Append(": cannot make object persistent (already persistent or unknown object).");
      context.Log(Log::kWarning, text);
    }
  }
  const Core::CCharString exposedIds(context.GetLinkQueue().GetExposedIds());
  Core::CCharStringTokenizer exposed(exposedIds, ';');
  for (exposed.MoveFirst(); !exposed.IsAtEnd(); exposed.MoveNext())
  {
    const char* id = exposed.GetToken();
    // Unlike persistence, exposure is asked of this model alone; the second model is not involved.
    if (!context.GetModel().Expose(id))
    {
      Core::CCharString text(id);
      text.Append(": cannot expose object (already exposed or unknown object).");
      context.Log(Log::kWarning, text);
    }
  }
}

bool CSkinModelFactory::LinkObjects()
{
  CSkinModelBuildContext& context = m_parts->context;
  CSkinModelLinkQueue& queue = context.GetLinkQueue();
  // Must precede the queued commands: with a second model, identifiers are looked up in its
  // dictionary, and this model's objects are found there only once published.
  bool result = PublishToSecondModel();
  context.Log(Log::kInformation, "Pre-Linking objects (managing dynamic collections)...");
  // Pre-link commands attach a FOREACH to the collections it follows. They have to run before the
  // counts are set, because setting a count builds items that the FOREACH must hear about.
  if (!queue.RunPreLinkCommands())
    result = false;
  context.Log(Log::kInformation, "Setting up collections count...");
  queue.RunCollectionCountCommands();
  context.Log(Log::kInformation, "Linking objects...");
  // Links come after the counts so that they can also name objects that belong to collection items
  // built in the previous step.
  if (!queue.RunLinkCommands())
    result = false;
  // This and the next step read the queue's notes and identifier lists, so both must stay ahead of
  // Clean, which empties them.
  ReportLinkLoops();
  context.Log(Log::kInformation, "Storing objects information...");
  StoreObjectsInformation();
  context.Log(Log::kInformation, "Cleaning...");
  Clean();
  // Enabled last, once everything is linked, and also when an earlier step failed: the caller
  // learns of the failure from the result, not from a disabled model.
  context.GetModel().SetEnabled(true);
  return result;
}

void CSkinModelFactory::ReportLinkLoops()
{
  for (const std::vector<std::string>& loop : m_parts->context.GetLinkQueue().FindLinkLoops())
  {
    Core::CCharString text("Links loop through ");
    for (std::size_t i = 0; i < loop.size(); ++i)
    {
      // The separator goes before each name but the first. A loop of a, b and c reads "Links loop
      // through a, b, c: a change is passed on once along them."
      if (i > 0)
        text.Append(", ");
      text.Append(loop[i].c_str());
    }
    text.Append(": a change is passed on once along them.");
    m_parts->context.Log(Log::kWarning, text);
  }
}

void CSkinModelFactory::Clean()
{
  // Lets the same factory load again: after a completed parse, the next Parse with withPreParse
  // set runs its own pre-parse instead of relying on the earlier one.
  m_preParsed = false;
  m_parts->context.GetLinkQueue().Clear();
}

// ---------------------------------------------------------------------------
// COLLECTION and FOREACH

bool CSkinModelFactory::OnCollectionStart(const Containers::IConstNamedAttributes& attributes)
{
  return m_parts->collections.StartCollection(attributes);
}

bool CSkinModelFactory::OnCollectionEnd()
{
  return m_parts->collections.EndCollection();
}

bool CSkinModelFactory::PreParseCollectionStart(const Containers::IConstNamedAttributes& attributes)
{
  // Recording starts the same way for COLLECTION and FOREACH; the difference lies in the end
  // handlers, which replay the content each in its own way.
  return m_parts->collections.RecordContent(attributes);
}

bool CSkinModelFactory::PreParseCollectionEnd()
{
  return m_parts->collections.ReplayCollectionContent();
}

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
  return m_parts->collections.SetCollectionItemFactory(factory);
}

bool CSkinModelFactory::OnForEachStart(const Containers::IConstNamedAttributes& attributes)
{
  return m_parts->collections.StartForEach(attributes);
}

bool CSkinModelFactory::OnForEachEnd()
{
  return m_parts->collections.EndForEach();
}

bool CSkinModelFactory::PreParseForEachStart(const Containers::IConstNamedAttributes& attributes)
{
  return m_parts->collections.RecordContent(attributes);
}

bool CSkinModelFactory::PreParseForEachEnd()
{
  return m_parts->collections.ReplayForEachContent();
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
  return m_parts->collections.SetForEachItemFactory(factory);
}

// ---------------------------------------------------------------------------
// What skin builders share with the model elements

void CSkinModelFactory::DeclareIdAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
  m_parts->context.DeclareIdAttribute(attributes, name);
}

void CSkinModelFactory::AddPersistentId(const char* id)
{
  m_parts->context.GetLinkQueue().AddPersistentId(id);
}

void CSkinModelFactory::RecordPersistenceAttributes(const char* id,
                                                    const Containers::IConstNamedAttributes& attributes)
{
  m_parts->context.GetLinkQueue().RecordPersistenceAttributes(id, attributes);
}

void CSkinModelFactory::QueuePreLinkCommand(ILinkCommand* command)
{
  m_parts->context.GetLinkQueue().QueuePreLinkCommand(command);
}

void CSkinModelFactory::QueueCollectionCountCommand(Core::ICommand* command)
{
  m_parts->context.GetLinkQueue().QueueCollectionCountCommand(command);
}

void CSkinModelFactory::QueueLinkCommand(ILinkCommand* command)
{
  m_parts->context.GetLinkQueue().QueueLinkCommand(command);
}

bool CSkinModelFactory::ReadParamInfo(DataModel::Objects::IParamInfo& info,
                                      const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  return CSkinModelValueElements::ReadParamInfo(m_parts->context, info, attributes, prefix);
}

bool CSkinModelFactory::ReadObjectInfo(DataModel::IObjectInfo& info,
                                       const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  // Needs no build context, unlike ReadParamInfo, which is why this method can be static and be
  // called without a factory.
  return CSkinModelValueElements::ReadObjectInfo(info, attributes, prefix);
}

bool CSkinModelFactory::ParseValueFormatAttributes(DataModel::Objects::CParamValueToText& converter,
                                                   const Containers::IConstNamedAttributes& attributes)
{
  return CSkinModelLinkElements::ParseValueFormatAttributes(m_parts->context, converter, attributes);
}

bool CSkinModelFactory::AddEnabledParam(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes,
                                        const char* prefix)
{
  // The helper is a temporary on the shared context. It lasts for this call only, so the factory
  // holds nothing more to keep in step or clean up.
  return CSkinModelPublishedSwitches(m_parts->context).AddEnabledParam(object, attributes, prefix);
}

bool CSkinModelFactory::AddReverseParam(DataModel::IReverse& object,
                                        const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  return CSkinModelPublishedSwitches(m_parts->context).AddReverseParam(object, attributes, prefix);
}

bool CSkinModelFactory::AddRefreshTimeParam(Core::IRefreshTime& object,
                                            const Containers::IConstNamedAttributes& attributes,
                                            const char* attributeName)
{
  return CSkinModelAuxiliaryParams(m_parts->context).AddRefreshTimeParam(object, attributes, attributeName);
}

CSkinModel* CSkinModelFactory::GetModel() const
{
  // The const of these getters covers only the pointer to the parts: callers get a model, a
  // dictionary and an exposure that they can change.
  return &m_parts->context.GetModel();
}

ISkinDynamicObjectsDictionary& CSkinModelFactory::GetObjects() const
{
  // With a second model this is not the dictionary of GetModel(), so an object of this model may
  // be missing from it until the link phase has published it.
  return m_parts->context.GetObjects();
}

ISkinModelExposure& CSkinModelFactory::GetExposure() const
{
  return m_parts->context.GetExposure();
}

} // namespace Tessel::SkinEngine
