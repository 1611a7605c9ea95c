#pragma once

#include <memory>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelLinkQueue.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/TIArgReturnCommand.h"
#include "foundation/Core/TIReturnCommand.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::Core {
class IEnable;
class IRefreshTime;
} // namespace Tessel::Core

namespace Tessel::Math {
class IFunction;
template <class I>
class TNFunctionsAggregate;
} // namespace Tessel::Math

namespace Tessel::DataModel {
class IObjectInfo;
class IReverse;
} // namespace Tessel::DataModel

namespace Tessel::DataModel::Objects {
class CCaptureSurfaceFromCurveOverTime;
class CCurveFromParamOverTime;
class CCaptureParamConnection;
class CCaptureParamLink;
class CParamValueToText;
class IParamInfo;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

class CForEachSkinCollection;
class CSkinCollection;
class CSkinModelAuxiliaryParams;
class CSkinModelCollectionElements;
class CSkinModelCurveLinkElements;
class CSkinModelFormulaElements;
class CSkinModelLinkElements;
class CSkinModelListElements;
class CSkinModelMultiLinkElements;
class CSkinModelPublishedSwitches;
class CSkinModelTimeElements;
class CSkinModelValueElements;
class CSkinModelValueParamElements;
class CSkinCollectionBase;
class CSkinModel;
class CSkinParser;
class ISkinCollectionItemFactory;
class ISkinDynamicObjectsDictionary;
class ISkinModelExposure;

// Turns model text (a model file, root "MODEL", or a MODEL section that a
// skin builder hands over) into the objects of a model, in two passes over
// the same parser: the pre-parse declares on the exposure every identifier
// the text refers to, the parse builds what is referred to and queues what
// must wait for later objects; the end of MODEL runs the link phase.
//
// With a second model (the parent of a collection item, or of a nested
// skin), identifiers are looked up in its dictionary and declared on its
// exposure, and the link phase publishes this model's objects there too.
//
// Each element family is a class of its own (CSkinModelValueElements,
// CSkinModelLinkElements...), made and owned by the factory; the factory's
// handlers of that family forward to it, and the family reaches the
// factory's state and services through the factory.
//
// The factory owns its deferred commands until they have run (or until
// Clean deletes them unrun); every command is deleted exactly once. It never
// owns what it builds: the model does.
//
// Threads: the passes, the handlers and the link phase run on the thread
// that loads the model; nothing is locked.
class CSkinModelFactory
{
public:
  using ILinkCommand = CSkinModelLinkQueue::ILinkCommand;

  // Registers the parse handlers on the parser at once, so that content
  // replayed into it (a collection item) is handled without a pass, and
  // makes every element the parser dispatches, but in the pre-parse, take
  // from the model's budget (CSkinModelBudget). The log, the parser and the
  // models are not owned.
  CSkinModelFactory(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, CSkinModel* model,
                    CSkinModel* secondModel);
  // Deletes the commands that have not run; the parser no longer asks the
  // model's budget.
  virtual ~CSkinModelFactory();
  CSkinModelFactory(const CSkinModelFactory&) = delete;
  CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;

  // Null falls back on the model itself for lookups and declarations.
  void SetSecondModel(CSkinModel* secondModel);

  // The pre-parse pass; its result is remembered for Parse.
  bool PreParse(const char* path);
  // The parse pass. After a successful pre-parse, or without one asked for,
  // "*" is declared first, so that every object is built in full; otherwise
  // the pre-parse runs first and its declarations alone count.
  bool Parse(const char* path, bool withPreParse);

  // What each pass registers on the parser, beside what a skin builder
  // registers of its own.
  void RegisterPreParseHandlers();
  void RegisterParseHandlers();
  // Runs the parser, its pre-parse handlers registered, over the file: the
  // elements are not taken from the model's budget, since the pre-parse
  // builds nothing. A skin builder's pre-parse goes through here too.
  bool ParseDeclarations(const char* path);

  // MODEL's start: the refresh times of the objects published into the
  // model before the parse (its own dictionary, not the second model's):
  // the attribute named after the object's identifier and "_refresh_time",
  // else "refresh_time_ms", else left alone; then the model's identifier
  // ("id") and its "alive" parameter. Always true.
  bool OnModelStart(const Containers::IConstNamedAttributes& attributes);
  // MODEL's end, the link phase: publication into the second model, the
  // deferred commands (pre-link, collection counts, links), persistence and
  // exposure, Clean, and the model enabled. False when a publication or a
  // command with a result failed; every step runs all the same.
  bool LinkObjects();

  // COLLECTION, parse pass: the start records the content, adds a
  // CSkinCollection under "id" (an error without one) with "item_name",
  // records its persistence and queues its initial count ("count" within
  // "min_count" and "max_count", 0 to 2147483647 when absent) for the link
  // phase, publishing it as id + ".count" (false when that is refused); the
  // end hands an item factory over the recorded content to it.
  bool OnCollectionStart(const Containers::IConstNamedAttributes& attributes);
  bool OnCollectionEnd();
  // COLLECTION, pre-parse pass: the content is replayed once, at the end,
  // with the item attribute holding "id" followed by "[*]", so that what the
  // items will refer to is declared as a pattern.
  bool PreParseCollectionStart(const Containers::IConstNamedAttributes& attributes);
  bool PreParseCollectionEnd();
  // Gives an item factory (taken over) to the COLLECTION that is open, or
  // deletes it when none is: true when a collection took it.
  bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);

  // FOREACH (CSkinModelCollectionElements), parse pass: the start
  // records the content and builds a CForEachSkinCollection named by the
  // optional "id" with "item_name" (an error without "collection_id"): a
  // read-only collection of the model under a non-empty id, else only
  // disconnected and owned by it. Every ";"-separated entry of
  // "collection_id" is bound as a source by the pre-link step, so that the
  // FOREACH follows its sources before their counts are set. Its count is
  // published read-only as id + ".count" (false when that is refused) and
  // never stored. The end hands an item factory over the recorded content to
  // it.
  bool OnForEachStart(const Containers::IConstNamedAttributes& attributes);
  bool OnForEachEnd();
  // FOREACH, pre-parse pass: the content is replayed once, at the end, with
  // the item attribute holding "id" followed by "[*]" and, for every source
  // S, the attribute S + "_" + the item attribute's name holding S + "[*]".
  bool PreParseForEachStart(const Containers::IConstNamedAttributes& attributes);
  bool PreParseForEachEnd();
  // Gives an item factory (taken over) to the FOREACH that is open, or
  // deletes it when none is: true when a collection took it.
  bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);

  // Declares the value of the named attribute, when present, on the
  // exposure.
  void DeclareIdAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
  void AddPersistentId(const char* id);
  // Records id for persistence when "persistent" is "true", then for
  // exposure when "exposed" is "true" (exactly, letter case included).
  void RecordPersistenceAttributes(const char* id, const Containers::IConstNamedAttributes& attributes);
  // The element's non-empty "id", or null once missingText is logged as an
  // error.
  const char* ReadElementId(const Containers::IConstNamedAttributes& attributes, const char* missingText);

  // The deferred lists: taken over, run in the order queued by the link
  // phase. A null command is ignored.
  void QueuePreLinkCommand(ILinkCommand* command);
  void QueueCollectionCountCommand(Core::ICommand* command);
  void QueueLinkCommand(ILinkCommand* command);

  // Empties the identifier lists, forgets the pre-parse and deletes the
  // queued commands without running them.
  void Clean();

  // The value elements (CSkinModelValueElements). Each needs a
  // non-empty "id", builds nothing (true) when nothing refers to it, and
  // hands what it builds to the model.
  bool OnParam(const Containers::IConstNamedAttributes& attributes);
  bool OnString(const Containers::IConstNamedAttributes& attributes);
  bool OnCurve(const Containers::IConstNamedAttributes& attributes);
  // Fills info from prefix + "type", "max", "min", "default", "unit",
  // "name", "comment" and "enum_values" (prefix null for none). Numbers that
  // are absent or no number keep the info's value; the range is not checked.
  // An enumeration's labels become the string id + prefix + ".enum_values"
  // of the model; false only when that string could not be added.
  bool ReadParamInfo(DataModel::Objects::IParamInfo& info, const Containers::IConstNamedAttributes& attributes,
                     const char* prefix);
  // The name from prefix + "name" and the description from prefix +
  // "comment", null when absent. Always true.
  static bool ReadObjectInfo(DataModel::IObjectInfo& info, const Containers::IConstNamedAttributes& attributes,
                             const char* prefix);

  // The parameter link elements (CSkinModelLinkElements):
  // PARAM_LINK, PARAM_TO_STRING_LINK and PARAM_CONNECTION. Each hands its
  // link to the model and queues the connections of its ends, source (or
  // first) end first.
  bool OnParamLink(const Containers::IConstNamedAttributes& attributes);
  bool OnParamToStringLink(const Containers::IConstNamedAttributes& attributes);
  bool OnParamConnection(const Containers::IConstNamedAttributes& attributes);
  // The ends "from" and "to" (empty when absent) of every link element;
  // false, with an error naming the element and the missing end ("to" when
  // both are), unless both are given.
  bool ReadLinkEnds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& from,
                    Core::CCharString& to);
  // The same for a connection's "id1" and "id2".
  bool ReadConnectionIds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& id1,
                         Core::CCharString& id2);
  // Notes that a link feeds the ";"-separated targets from the sources, so
  // that the link phase can warn about links that feed each other.
  void NoteLink(const Core::CCharString& from, const Core::CCharString& to);
  // Applies "value_format" (the number format "%" + value + "f", refused
  // with a warning unless it starts with one of ".+- 0123456789" and is one
  // floating conversion), "content" (the text template), "value_suffix"
  // (the engineering prefix, for "true" only) and "significant_digits" (-1,
  // no limit, when absent or no number), in that order. Always true.
  bool ParseValueFormatAttributes(DataModel::Objects::CParamValueToText& converter,
                                  const Containers::IConstNamedAttributes& attributes);

  // The multi link elements (CSkinModelMultiLinkElements):
  // PARAM_MULTI_LINK, CURVE_MULTI_LINK and STRING_MULTI_LINK. Each hands its
  // link to the model, whatever its ends, and queues one connection per
  // ";"-separated entry of "from", then of "to" (empty entries included).
  bool OnParamMultiLink(const Containers::IConstNamedAttributes& attributes);
  bool OnCurveMultiLink(const Containers::IConstNamedAttributes& attributes);
  bool OnStringMultiLink(const Containers::IConstNamedAttributes& attributes);
  using CurveOperation = Math::TNFunctionsAggregate<Math::IFunction>;
  // The empty, non-owning n-ary operation that "mux_function" names exactly
  // ("+", "-", "/" or "*"); null for any other value or none. Owned by the
  // caller.
  static CurveOperation* CreateCurveOperation(const Containers::IConstNamedAttributes& attributes);

  // The plain curve and string links (CSkinModelCurveLinkElements):
  // CURVE_LINK and STRING_LINK, built like PARAM_LINK without function or
  // modes.
  bool OnCurveLink(const Containers::IConstNamedAttributes& attributes);
  bool OnStringLink(const Containers::IConstNamedAttributes& attributes);

  // The time-driven elements (CSkinModelTimeElements), on the
  // model's timer provider: PARAM_ANIMATED_LINK, PARAM_ANIMATOR (a parameter
  // of its own, needing "id" and "param_id"), CURVE_FROM_PARAM_OVER_TIME and
  // SURFACE_FROM_CURVE_OVER_TIME (recorders of "param_id" and "curve_id" over
  // "duration_ms", 5000 unless given). An over-time element without its
  // source stays registered on its not-found source, with an error, false.
  bool OnParamAnimatedLink(const Containers::IConstNamedAttributes& attributes);
  bool OnParamAnimator(const Containers::IConstNamedAttributes& attributes);
  bool OnCurveFromParamOverTime(const Containers::IConstNamedAttributes& attributes);
  bool OnSurfaceFromCurveOverTime(const Containers::IConstNamedAttributes& attributes);

  // The value parameters (CSkinModelValueParamElements):
  // CURVE_VALUE_PARAM reads "curve_id" at "x_param_id", SURFACE_VALUE_PARAM
  // reads "surface_id" at "x_param_id" and "y_param_id". The parameter is
  // registered first; the first source attribute missing stops the handler
  // with an error and false, the sources before it queued.
  bool OnCurveValueParam(const Containers::IConstNamedAttributes& attributes);
  bool OnSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);

  // The formula elements (CSkinModelFormulaElements):
  // FORMULA_PARAM, FORMULA_CURVE and FORMULA_SURFACE build read-only objects
  // computed by their "formula", whose named inputs are bound in the link
  // phase to the model objects of those names.
  bool OnFormulaParam(const Containers::IConstNamedAttributes& attributes);
  bool OnFormulaCurve(const Containers::IConstNamedAttributes& attributes);
  bool OnFormulaSurface(const Containers::IConstNamedAttributes& attributes);

  // The list elements (CSkinModelListElements). PERSISTENT_PARAMS and
  // PERSISTENT_OBJECTS record "param_ids" when present, else "object_ids",
  // as one entry of the persistent identifiers; EXPOSED_OBJECTS records
  // "object_ids" alone for exposure. An absent or empty value records
  // nothing. Always true.
  bool OnPersistentObjects(const Containers::IConstNamedAttributes& attributes);
  bool OnExposedObjects(const Containers::IConstNamedAttributes& attributes);

  // Switches of model objects published as parameters under the element's
  // "id", a dot, the prefix (null for none) and "enabled" or "reverse"
  // (CSkinModelPublishedSwitches). The attribute prefix + "enabled"
  // enables unless it is exactly "false"; prefix + "reverse" reverses only
  // when exactly "true"; either is applied whether or not anything refers to
  // the parameter. True when there is nothing to publish.
  bool AddEnabledParam(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes,
                       const char* prefix);
  bool AddReverseParam(DataModel::IReverse& object, const Containers::IConstNamedAttributes& attributes,
                       const char* prefix);

  // Properties published as parameters under the element's "id", a dot and
  // a suffix when something refers to that name
  // (CSkinModelAuxiliaryParams); each returns false only when the
  // model refused the registration. The refresh period is first set from
  // the attribute (null: "refresh_time_ms", also the suffix) as a base-10
  // integer, kept when absent or no number; the period before is the
  // default. Nothing is published without a non-empty "id".
  bool AddRefreshTimeParam(Core::IRefreshTime& object, const Containers::IConstNamedAttributes& attributes,
                           const char* attributeName);
  // For the handlers that applied their attribute already; the id (null is
  // empty) is taken as it is.
  bool AddPausedParam(DataModel::Objects::CCurveFromParamOverTime& curve, const char* id);
  bool AddPausedParam(DataModel::Objects::CCaptureSurfaceFromCurveOverTime& surface, const char* id);
  bool AddCountParam(CSkinCollection& collection, const char* id, int minCount, int maxCount, int count);
  // Read-only: a FOREACH's count follows its sources. Null id is empty.
  bool AddCountParam(CForEachSkinCollection& collection, const char* id);

  CSkinModel* GetModel() const { return m_model; }
  CSkinModel* GetSecondModel() const { return m_secondModel; }
  CSkinParser* GetParser() const { return m_parser; }
  CoreUtilities::CMemMessageLog* GetMessageLog() const { return m_messageLog; }
  // Where identifiers are looked up and declared.
  ISkinDynamicObjectsDictionary& GetObjects() const { return *m_objects; }
  ISkinModelExposure& GetExposure() const { return *m_exposure; }

private:
  using StartHandler = bool (CSkinModelFactory::*)(const Containers::IConstNamedAttributes&);
  void RegisterStartHandler(const char* element, StartHandler handler);
  void RegisterMultiLinkElementHandlers();
  void RegisterCurveLinkElementHandlers();
  void RegisterTimeElementHandlers();
  void RegisterValueParamElementHandlers();
  // Each element family registers its handlers of one pass.
  void RegisterValueElementHandlers(bool parsePass);
  // The persistence rule of the pre-parse: an object to store or expose is
  // built even when nothing else refers to it.
  bool PreParseObject(const Containers::IConstNamedAttributes& attributes);
  bool PreParseModelStart(const Containers::IConstNamedAttributes& attributes);
  void RegisterLinkElementHandlers(bool parsePass);
  void RegisterFormulaElementHandlers(bool parsePass);
  void RegisterListElementHandlers(bool parsePass);
  void RegisterForEachElementHandlers(bool parsePass);
  // What COLLECTION and FOREACH share. The item factory over the content
  // recorded since the start handler, null when there is none.
  ISkinCollectionItemFactory* MakeRecordedItemFactory();
  // Gives factory to pending, or deletes it and answers false when pending
  // is null.
  static bool HandOverItemFactory(CSkinCollectionBase* pending, ISkinCollectionItemFactory* factory);
  // The pre-parse replay at the end tag: the item attribute holds "id"
  // followed by "[*]" and, for every ";"-separated entry S of the attribute
  // sourcesName (null for none), S + "_" + the item attribute's name holds
  // S + "[*]".
  bool ReplayRecordedContent(const char* sourcesName);
  // The pre-parse of the elements whose parse handlers come with their own
  // families: what they refer to is declared, so that it is built.
  void RegisterReferencePreParseHandlers();
  // Every ";"-separated token of "object_ids", then of "param_ids", empty
  // ones included.
  bool PreParseObjectLists(const Containers::IConstNamedAttributes& attributes);
  // Every ";"-separated token of "from" and of "to", when both are given.
  bool PreParseMultiLink(const Containers::IConstNamedAttributes& attributes);
  // The sources ("param_id"; "curve_id"; "curve_id" and "x_param_id";
  // "surface_id", "x_param_id" and "y_param_id"), then the persistence rule.
  bool PreParseParamSource(const Containers::IConstNamedAttributes& attributes);
  bool PreParseCurveSource(const Containers::IConstNamedAttributes& attributes);
  bool PreParseCurveValueParam(const Containers::IConstNamedAttributes& attributes);
  bool PreParseSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);
  // Declare every input name of the formula (compiled over "x" and "y",
  // whatever "variable" says); false when it does not compile.
  bool PreParseFormulaParam(const Containers::IConstNamedAttributes& attributes);
  bool PreParseFormulaCurve(const Containers::IConstNamedAttributes& attributes);
  bool PreParseFormulaSurface(const Containers::IConstNamedAttributes& attributes);
  bool PreParseLink(const Containers::IConstNamedAttributes& attributes);
  bool PreParseConnection(const Containers::IConstNamedAttributes& attributes);
  // The "mode" switch of a link or a connection, published whenever "id" is
  // present.
  bool AddModeParam(DataModel::Objects::CCaptureParamLink& link, const Containers::IConstNamedAttributes& attributes);
  bool AddModeParam(DataModel::Objects::CCaptureParamConnection& connection,
                    const Containers::IConstNamedAttributes& attributes);

  void LogInformation(const char* text);
  void LogText(int kind, const char* text);
  // Readies the parser for a pass: handlers reset, the root "MODEL".
  void PrepareParser();
  void TakeLookupTargets();
  void SetRefreshTimes(const Containers::IConstNamedAttributes& attributes);
  // "alive", read-only over the model's enabled state, when referred to and
  // without a second model.
  void AddAliveParam();

  // Link phase steps.
  bool PublishToSecondModel();
  void StoreObjectsInformation();
  // A warning for every loop of links noted, naming its objects.
  void ReportLinkLoops();

  CSkinModelLinkQueue m_linkQueue;
  CoreUtilities::CMemMessageLog* m_messageLog;
  CSkinParser* m_parser;
  CSkinModel* m_model;
  CSkinModel* m_secondModel;
  // Takes every element the parser dispatches from the model's budget.
  std::unique_ptr<Core::TIArgReturnCommand<bool, const char*>> m_elementCheck;
  ISkinDynamicObjectsDictionary* m_objects = nullptr;
  ISkinModelExposure* m_exposure = nullptr;
  bool m_preParsed = false;
  // The collection whose element is open (owned by the model).
  CSkinCollection* m_pendingCollection = nullptr;
  // The FOREACH whose element is open (owned by the model).
  CForEachSkinCollection* m_pendingForEach = nullptr;
  // The attributes of the collections recorded by the pre-parse: the parser
  // borrows them, and forgets them when the text ends inside the element.
  std::vector<std::unique_ptr<Containers::CNamedAttributes>> m_recordedAttributes;

  friend class CSkinModelAuxiliaryParams;
  friend class CSkinModelCollectionElements;
  friend class CSkinModelCurveLinkElements;
  friend class CSkinModelFormulaElements;
  friend class CSkinModelLinkElements;
  friend class CSkinModelListElements;
  friend class CSkinModelMultiLinkElements;
  friend class CSkinModelPublishedSwitches;
  friend class CSkinModelTimeElements;
  friend class CSkinModelValueElements;
  friend class CSkinModelValueParamElements;
  // The element families, made before the handlers are registered.
  std::unique_ptr<CSkinModelValueElements> m_valueElements;
  std::unique_ptr<CSkinModelLinkElements> m_linkElements;
  std::unique_ptr<CSkinModelMultiLinkElements> m_multiLinkElements;
  std::unique_ptr<CSkinModelCurveLinkElements> m_curveLinkElements;
  std::unique_ptr<CSkinModelTimeElements> m_timeElements;
  std::unique_ptr<CSkinModelValueParamElements> m_valueParamElements;
  std::unique_ptr<CSkinModelFormulaElements> m_formulaElements;
  std::unique_ptr<CSkinModelListElements> m_listElements;
  std::unique_ptr<CSkinModelCollectionElements> m_collectionElements;
  std::unique_ptr<CSkinModelPublishedSwitches> m_publishedSwitches;
  std::unique_ptr<CSkinModelAuxiliaryParams> m_auxiliaryParams;
};

} // namespace Tessel::SkinEngine
