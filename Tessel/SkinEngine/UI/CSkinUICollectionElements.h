#pragma once

#include <vector>

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

class CSkinUICollectionItemFactory;
class ISkinCollectionItemFactory;

// COLLECTION and FOREACH in a skin's user interface: the model factory makes
// the collection, and its end hands it an item factory that repeats the
// recorded content as user interface where the element stood.
//
// Threads: the GUI thread, which builds skins and the items of their
// collections.
class CSkinUICollectionElements
{
public:
  explicit CSkinUICollectionElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUICollectionElements(const CSkinUICollectionElements&) = delete;
  CSkinUICollectionElements& operator=(const CSkinUICollectionElements&) = delete;

  // The starts are the model factory's; each end hands the pending
  // collection an item factory over the recorded content and the current
  // state, whose items queue their openings where this build does until it
  // ends. Nothing is made without content; a factory no collection takes is
  // dropped. True.
  bool OpenCollection(const Containers::IConstNamedAttributes& attributes);
  bool OpenForEach(const Containers::IConstNamedAttributes& attributes);
  bool CloseCollection();
  bool CloseForEach();

  // The end of the build: the item factories made since stop queueing on
  // the build's list, and are forgotten.
  void ReleaseItemFactories();
  // Forgotten untouched: their collections may be gone already.
  void ForgetItemFactories();

private:
  bool CloseRepeated(bool (CSkinModelFactory::*handOver)(ISkinCollectionItemFactory*));

  CSkinUIBuildContext& m_context;
  // Owned by their collections; listed until the build ends.
  std::vector<CSkinUICollectionItemFactory*> m_itemFactories;
};

} // namespace Tessel::SkinEngine
