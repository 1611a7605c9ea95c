#pragma once

#include <memory>

#include "foundation/Core/TIArgReturnCommand.h"
#include "foundation/Core/TIReturnCommand.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::Core {
class ICommand;
class IEnable;
class IRefreshTime;
} // namespace Tessel::Core

namespace Tessel::DataModel {
class IObjectInfo;
class IReverse;
} // namespace Tessel::DataModel

namespace Tessel::DataModel::Objects {
class CParamValueToText;
class IParamInfo;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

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
// The elements come in families (CSkinModelValueElements,
// CSkinModelLinkElements...), each a class that registers its own handlers
// on the parser through the build context they share
// (CSkinModelBuildContext); the factory makes the context and the
// families, and handles MODEL, COLLECTION and FOREACH itself.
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
  using ILinkCommand = Core::TIReturnCommand<bool>;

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

  // COLLECTION and FOREACH in both passes, as CSkinModelCollectionElements
  // tells; a skin builder calls the parse handlers for those elements of
  // its own text. Set...ItemFactory gives an item factory (taken over) to
  // the element of that kind that is open, or deletes it when none is: true
  // when a collection took it.
  bool OnCollectionStart(const Containers::IConstNamedAttributes& attributes);
  bool OnCollectionEnd();
  bool PreParseCollectionStart(const Containers::IConstNamedAttributes& attributes);
  bool PreParseCollectionEnd();
  bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
  bool OnForEachStart(const Containers::IConstNamedAttributes& attributes);
  bool OnForEachEnd();
  bool PreParseForEachStart(const Containers::IConstNamedAttributes& attributes);
  bool PreParseForEachEnd();
  bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);

  // Declares the value of the named attribute, when present, on the
  // exposure.
  void DeclareIdAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
  // What the link phase makes persistent and runs (CSkinModelLinkQueue).
  void AddPersistentId(const char* id);
  void RecordPersistenceAttributes(const char* id, const Containers::IConstNamedAttributes& attributes);
  void QueuePreLinkCommand(ILinkCommand* command);
  void QueueCollectionCountCommand(Core::ICommand* command);
  void QueueLinkCommand(ILinkCommand* command);

  // Empties the identifier lists, forgets the pre-parse and deletes the
  // queued commands without running them.
  void Clean();

  // The readers and publications that skin builders share with the model
  // elements: CSkinModelValueElements, CSkinModelLinkElements,
  // CSkinModelPublishedSwitches and CSkinModelAuxiliaryParams tell what
  // they do.
  bool ReadParamInfo(DataModel::Objects::IParamInfo& info, const Containers::IConstNamedAttributes& attributes,
                     const char* prefix);
  static bool ReadObjectInfo(DataModel::IObjectInfo& info, const Containers::IConstNamedAttributes& attributes,
                             const char* prefix);
  bool ParseValueFormatAttributes(DataModel::Objects::CParamValueToText& converter,
                                  const Containers::IConstNamedAttributes& attributes);
  bool AddEnabledParam(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes,
                       const char* prefix);
  bool AddReverseParam(DataModel::IReverse& object, const Containers::IConstNamedAttributes& attributes,
                       const char* prefix);
  bool AddRefreshTimeParam(Core::IRefreshTime& object, const Containers::IConstNamedAttributes& attributes,
                           const char* attributeName);

  CSkinModel* GetModel() const;
  // Where identifiers are looked up and declared.
  ISkinDynamicObjectsDictionary& GetObjects() const;
  ISkinModelExposure& GetExposure() const;

private:
  // The build context and the element families on it.
  struct SParts;

  // MODEL, the root, declares nothing; it has a handler all the same, so
  // that the parser does not report it as unknown at every load.
  bool PreParseModelStart(const Containers::IConstNamedAttributes& attributes);
  // Readies the parser for a pass: handlers reset, the root "MODEL".
  void PrepareParser();
  void SetRefreshTimes(const Containers::IConstNamedAttributes& attributes);
  // Link phase steps.
  bool PublishToSecondModel();
  void StoreObjectsInformation();
  // A warning for every loop of links noted, naming its objects.
  void ReportLinkLoops();

  std::unique_ptr<SParts> m_parts;
  // Takes every element the parser dispatches from the model's budget.
  std::unique_ptr<Core::TIArgReturnCommand<bool, const char*>> m_elementCheck;
  bool m_preParsed = false;
};

} // namespace Tessel::SkinEngine
