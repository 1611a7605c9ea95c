#pragma once

#include <memory>
#include <utility>

#include "foundation/Containers/TTextKeyMap.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "foundation/Serialization/TSerializableNamedPointer.h"

namespace Tessel::SkinEngine {

// The stored form of a map of named items (C, serialisable): "itemsCount",
// then one named pointer ("name", "value") per item under "item" + index,
// in the map's order.
template <class C>
class TNamedItemsSerializer
{
public:
  // Items owned by a text-keyed map. False at the first item that fails to
  // write, else the result of writing the count.
  static bool Serialize(Serialization::IWriteDataStream& stream, const Containers::TTextKeyMap<std::unique_ptr<C>>& items)
  {
    const bool counted = stream.WriteInt("itemsCount", static_cast<int>(items.GetCount()));
    Core::CCharString key;
    int index = 0;
    for (const auto& entry : items.GetMap())
    {
      Serialization::CIndexedKey::MakeItemKey("item", index++, key);
      const Serialization::TSerializableNamedPointer<C> named(entry.second.name.get(), entry.second.value.get());
      if (!stream.WriteObject(key, named))
        return false;
    }
    return counted;
  }

  // Reads each item into a new C and hands it to add (name, owning pointer).
  // False without a valid count (a hostile one allocates nothing) or at the
  // first item that fails to read.
  template <class TAdd>
  static bool DeSerialize(const Serialization::IReadDataStream& stream, TAdd add)
  {
    int count = 0;
    if (Serialization::CStoredCount::Read(stream, "itemsCount", count) != Serialization::CStoredCount::kValid)
      return false;
    Core::CCharString key;
    for (int i = 0; i < count; ++i)
    {
      auto item = std::make_unique<C>();
      Serialization::TSerializableNamedPointer<C> named(nullptr, item.get());
      Serialization::CIndexedKey::MakeItemKey("item", i, key);
      if (!stream.ReadObject(key, named))
        return false;
      add(named.GetName(), std::move(item));
    }
    return true;
  }
};

} // namespace Tessel::SkinEngine
