#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Tessel::SkinEngine {

// COLLECTION and FOREACH in a skin's user interface: the model factory makes
// the collection, and its end hands it an item factory that repeats the
// recorded content as user interface where the element stood.
class CSkinUICollectionElements
{
public:
  explicit CSkinUICollectionElements(CSkinUIElementsHandler& owner) : m_owner(owner) {}
  CSkinUICollectionElements(const CSkinUICollectionElements&) = delete;
  CSkinUICollectionElements& operator=(const CSkinUICollectionElements&) = delete;

  // Collections. The starts are the
  // model factory's; each end hands the pending collection an item factory
  // over the recorded content and the current state, whose items queue
  // their openings where this handler does until BuildWidgets. Nothing is
  // made without content; a factory no collection takes is dropped. True.
  bool OpenCollection(const Containers::IConstNamedAttributes& attributes);
  bool OpenForEach(const Containers::IConstNamedAttributes& attributes);
  bool CloseCollection();
  bool CloseForEach();

  bool CloseRepeated(bool (CSkinModelFactory::*handOver)(ISkinCollectionItemFactory*));

  void ReleaseItemFactories();

private:

  CSkinUIElementsHandler& m_owner;
};

} // namespace Tessel::SkinEngine
