#pragma once

#include "foundation/Containers/IConstNamedAttributes.h"

namespace Tessel::Containers {

// A set of named text attributes that can be changed.
class INamedAttributes : public virtual IConstNamedAttributes
{
public:
  ~INamedAttributes() override = default;

  // Replaces the value of a present name in place, or inserts copies of both;
  // a null value is stored as "".
  virtual void SetValue(const char* name, const char* value) = 0;
  // Removes the entry; an absent name changes nothing.
  virtual void Remove(const char* name) = 0;
  virtual void Clear() = 0;
};

} // namespace Tessel::Containers
