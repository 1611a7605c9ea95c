#pragma once

#include "foundation/Containers/TIConstValueIterator.h"

namespace Tessel::Containers {

// Read access to a set of named text attributes (names unique, compared
// exactly, case included).
class IConstNamedAttributes
{
public:
  // The value of the named attribute, or null when there is none; a present
  // attribute with an empty value gives "", not null. The pointer stays valid
  // until that value is replaced, the entry removed, or the set cleared or
  // destroyed.
  virtual const char* GetValue(const char* name) const = 0;
  // New iterators over the names and over the values, which the caller
  // deletes. Both walk the entries in the same order (not that of insertion),
  // so two iterators advanced in step give matching pairs. Inserting a new
  // name invalidates every iterator of the set; replacing a value does not.
  virtual TIConstValueIterator<const char*>* GetNameIterator() const = 0;
  virtual TIConstValueIterator<const char*>* GetValueIterator() const = 0;
  virtual ~IConstNamedAttributes() = default;
};

} // namespace Tessel::Containers
