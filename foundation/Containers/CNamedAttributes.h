#pragma once

#include "foundation/Containers/INamedAttributes.h"
#include "foundation/Containers/TTextKeyMap.h"
#include "foundation/Core/CCharString.h"

namespace Tessel::Containers {

// The attribute set: a hash map from name to value, each an owned copy.
// Iteration follows the map's hash order, which no caller relies on. Belongs
// to one thread at a time.
//
// One is made for every element a skin parser reads: looking a name up
// allocates nothing, and an empty set holds no table.
class CNamedAttributes : public virtual INamedAttributes
{
public:
  CNamedAttributes();
  // A set holding copies of the source's pairs.
  explicit CNamedAttributes(const IConstNamedAttributes& source);
  CNamedAttributes(const CNamedAttributes& source);
  CNamedAttributes& operator=(const CNamedAttributes& source);
  ~CNamedAttributes() override;

  const char* GetValue(const char* name) const override;
  TIConstValueIterator<const char*>* GetNameIterator() const override;
  TIConstValueIterator<const char*>* GetValueIterator() const override;

  // A null name is ignored.
  void SetValue(const char* name, const char* value) override;
  void Remove(const char* name) override;
  void Clear() override;

  // Sets every pair of the source in this set.
  void CopyValues(const IConstNamedAttributes& source);

private:
  using CMap = TTextKeyMap<Core::CCharString>;

  CMap m_values;
};

} // namespace Tessel::Containers
