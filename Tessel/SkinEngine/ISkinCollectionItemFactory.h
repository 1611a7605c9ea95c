#pragma once

#include "foundation/Containers/IConstCount.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

class ISkinCollectionItem;

// Builds and holds the items of one collection, place i holding item i.
// The collection drives a change as: BeginChange once, then CreateItem for
// every new index in ascending order, or Disconnect (through GetItem) and
// then DestroyItem of every removed index, each in ascending order, and
// EndChange once; both are given the new count minus the places held
// before. GetCount is the number of places.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount
{
public:
  ~ISkinCollectionItemFactory() override = default;
  virtual void BeginChange(int delta) = 0;
  // The attributes name the item (and whatever the collection adds).
  virtual void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) = 0;
  virtual void DestroyItem(int index) = 0;
  // Null for an empty place.
  virtual ISkinCollectionItem* GetItem(int index) = 0;
  virtual void EndChange(int delta) = 0;
};

} // namespace Tessel::SkinEngine
