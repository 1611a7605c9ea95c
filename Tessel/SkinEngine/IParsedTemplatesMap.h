#pragma once

#include "foundation/Serialization/ISerializable.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"

namespace Tessel::SkinEngine {

// The templates of a parse by name (matched exactly, case included). Stored
// as "itemsCount" and one named root node per template under "item" + index.
class IParsedTemplatesMap : public virtual Serialization::ISerializable
{
public:
  // The template stays in the map; null when there is none.
  virtual IParsedTemplate* Find(const char* name) const = 0;
  // Takes the template out: the caller owns it. Null when there is none.
  virtual IParsedTemplate* Remove(const char* name) = 0;
  ~IParsedTemplatesMap() override = default;
};

} // namespace Tessel::SkinEngine
