#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// COLLECTION and FOREACH, the model elements that repeat their content once
// per item: their handlers in both passes, the recording and replay of their
// content, and the binding of a FOREACH's sources, deferred to the pre-link
// step so that it follows them before their initial counts build their items.
class CSkinModelCollectionElements
{
public:
  explicit CSkinModelCollectionElements(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelCollectionElements(const CSkinModelCollectionElements&) = delete;
  CSkinModelCollectionElements& operator=(const CSkinModelCollectionElements&) = delete;

  void RegisterForEachElementHandlers(bool parsePass);
  bool OnForEachStart(const Containers::IConstNamedAttributes& attributes);
  bool OnForEachEnd();
  bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);
  bool PreParseForEachStart(const Containers::IConstNamedAttributes& attributes);
  bool PreParseForEachEnd();
  bool OnCollectionStart(const Containers::IConstNamedAttributes& attributes);
  bool OnCollectionEnd();
  ISkinCollectionItemFactory* MakeRecordedItemFactory();
  bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
  static bool HandOverItemFactory(CSkinCollectionBase* pending, ISkinCollectionItemFactory* factory);
  bool PreParseCollectionStart(const Containers::IConstNamedAttributes& attributes);
  bool PreParseCollectionEnd();
  bool ReplayRecordedContent(const char* sourcesName);

private:

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
