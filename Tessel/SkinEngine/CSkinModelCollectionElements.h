#pragma once

#include <memory>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::Containers {
class CNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

class CForEachSkinCollection;
class CSkinCollection;
class CSkinCollectionBase;
class ISkinCollectionItemFactory;

// COLLECTION and FOREACH, the model elements that repeat their content once
// per item: what their handlers do in both passes (the model factory
// registers those handlers, which skin builders call too), the recording
// and replay of their content, and the binding of a FOREACH's sources,
// deferred to the pre-link step so that it follows them before their
// initial counts build their items.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelCollectionElements
{
public:
  explicit CSkinModelCollectionElements(CSkinModelBuildContext& context);
  ~CSkinModelCollectionElements();
  CSkinModelCollectionElements(const CSkinModelCollectionElements&) = delete;
  CSkinModelCollectionElements& operator=(const CSkinModelCollectionElements&) = delete;

  // COLLECTION, parse pass: the start records the content, adds a
  // CSkinCollection under "id" (an error without one) with "item_name",
  // records its persistence and queues its initial count ("count" within
  // "min_count" and "max_count", 0 to 2147483647 when absent) for the link
  // phase, publishing it as id + ".count" (false when that is refused); the
  // end hands an item factory over the recorded content to it.
  bool StartCollection(const Containers::IConstNamedAttributes& attributes);
  bool EndCollection();
  // FOREACH, parse pass: the start records the content and builds a
  // CForEachSkinCollection named by the optional "id" with "item_name" (an
  // error without "collection_id"): a read-only collection of the model
  // under a non-empty id, else only disconnected and owned by it. Every
  // ";"-separated entry of "collection_id" is bound as a source by the
  // pre-link step. Its count is published read-only as id + ".count" (false
  // when that is refused) and never stored. The end hands an item factory
  // over the recorded content to it.
  bool StartForEach(const Containers::IConstNamedAttributes& attributes);
  bool EndForEach();
  // Pre-parse pass, both elements: the content is recorded from the start
  // and replayed once at the end, with the item attribute holding "id"
  // followed by "[*]" and, for a FOREACH, for every source S, the attribute
  // S + "_" + the item attribute's name holding S + "[*]", so that what the
  // items will refer to is declared as a pattern.
  bool RecordContent(const Containers::IConstNamedAttributes& attributes);
  bool ReplayCollectionContent();
  bool ReplayForEachContent();
  // The recorded attributes, which the parser borrows until the end tag;
  // forgotten after a pass, which may end inside an element.
  void ForgetRecordedAttributes();

  // Gives an item factory (taken over) to the element of that kind that is
  // open, or deletes it when none is: true when a collection took it.
  bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
  bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);

private:
  // The item factory over the content recorded since the start, null when
  // there is none.
  ISkinCollectionItemFactory* MakeRecordedItemFactory();
  // Gives factory to pending, or deletes it and answers false when pending
  // is null.
  static bool HandOverItemFactory(CSkinCollectionBase* pending, ISkinCollectionItemFactory* factory);
  // The pre-parse replay at the end tag; sourcesName (null for none) names
  // the attribute that lists a FOREACH's sources.
  bool ReplayRecordedContent(const char* sourcesName);

  CSkinModelBuildContext& m_context;
  // The collection whose element is open (owned by the model).
  CSkinCollection* m_pendingCollection = nullptr;
  // The FOREACH whose element is open (owned by the model).
  CForEachSkinCollection* m_pendingForEach = nullptr;
  std::vector<std::unique_ptr<Containers::CNamedAttributes>> m_recordedAttributes;
};

} // namespace Tessel::SkinEngine
