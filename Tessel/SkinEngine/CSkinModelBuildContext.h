#pragma once

#include "Tessel/SkinEngine/CSkinModelLinkQueue.h"
#include "foundation/Core/TArgReturnCommand.h"
#include "foundation/Core/TIArgReturnCommand.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::SkinEngine {

class CSkinModel;
class CSkinParser;
class ISkinDynamicObjectsDictionary;
class ISkinModelExposure;

// What the element families of the model language share of one build: the
// model that receives what they build, the dictionary and the exposure in
// which identifiers are looked up and declared (the second model's when
// there is one: the parent of a collection item or of a nested skin), the
// parser on which each family registers its own handlers, the log, the work
// left for the link phase, and the reads that several families make.
//
// The model factory makes one context and every family on it, registers
// the families' handlers for each pass and runs the link phase over the
// queue; a family may equally be built alone on a context of its own.
//
// Threads: the thread that loads the model; nothing is locked.
class CSkinModelBuildContext
{
public:
  using Attributes = Containers::IConstNamedAttributes;
  using IStartHandler = Core::TIArgReturnCommand<bool, const Attributes&>;

  // Nothing is owned; the log may be null.
  CSkinModelBuildContext(CoreUtilities::CMemMessageLog* log, CSkinParser& parser, CSkinModel& model,
                         CSkinModel* secondModel);
  CSkinModelBuildContext(const CSkinModelBuildContext&) = delete;
  CSkinModelBuildContext& operator=(const CSkinModelBuildContext&) = delete;

  CSkinModel& GetModel() const { return m_model; }
  CSkinModel* GetSecondModel() const { return m_secondModel; }
  // Null falls back on the model itself for lookups and declarations.
  void SetSecondModel(CSkinModel* secondModel);
  ISkinDynamicObjectsDictionary& GetObjects() const { return *m_objects; }
  ISkinModelExposure& GetExposure() const { return *m_exposure; }
  CSkinParser& GetParser() const { return m_parser; }
  CoreUtilities::CMemMessageLog* GetMessageLog() const { return m_log; }
  CSkinModelLinkQueue& GetLinkQueue() { return m_linkQueue; }
  // At level 0; nothing without a log.
  void Log(int kind, const char* text) const;

  // From now on the parser calls handler, a member of target, at each start
  // of element (target outlives the parser's use of it).
  template <typename Target>
  void RegisterStartHandler(const char* element, Target& target, bool (Target::*handler)(const Attributes&))
  {
    AddStartHandler(element, new Core::TArgReturnCommand<Target, bool, const Attributes&>(&target, handler));
  }

  // The element's non-empty "id", or null once missingText is logged as an
  // error.
  const char* ReadElementId(const Attributes& attributes, const char* missingText) const;
  // Declares the value of the named attribute, when present.
  void DeclareIdAttribute(const Attributes& attributes, const char* name) const;
  // Declares every ";"-separated entry of list, empty ones included;
  // nothing for null.
  void DeclareEntries(const char* list) const;
  // The ends "from" and "to" (empty when absent) of every link element;
  // false, with an error naming the element and the missing end ("to" when
  // both are), unless both are given.
  bool ReadLinkEnds(const Attributes& attributes, Core::CCharString& from, Core::CCharString& to) const;
  // The same for a connection's "id1" and "id2".
  bool ReadConnectionIds(const Attributes& attributes, Core::CCharString& id1, Core::CCharString& id2) const;

  // Pre-parse handlers that several families register. An object to store
  // or expose ("persistent" or "exposed" exactly "true") has its "id"
  // declared, so that it is built even when nothing else refers to it.
  bool DeclareStoredObject(const Attributes& attributes);
  // A link's two ends, when both are given (a missing one is logged).
  bool DeclareLinkEnds(const Attributes& attributes);

private:
  void AddStartHandler(const char* element, IStartHandler* handler);

  CoreUtilities::CMemMessageLog* m_log;
  CSkinParser& m_parser;
  CSkinModel& m_model;
  CSkinModel* m_secondModel = nullptr;
  ISkinDynamicObjectsDictionary* m_objects = nullptr;
  ISkinModelExposure* m_exposure = nullptr;
  CSkinModelLinkQueue m_linkQueue;
};

} // namespace Tessel::SkinEngine
