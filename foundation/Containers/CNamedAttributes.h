#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/Containers/INamedAttributes.h"
#include "foundation/CoreUtilities/CCharStringHash.h"

namespace Tessel::Containers {

// The attribute set: name and value pairs, each an owned copy. Iteration
// follows the order of the entries, which no caller relies on. Belongs to one
// thread at a time.
//
// One is made for every element a skin parser reads, most with a handful of
// attributes read dozens of times each: the entries lie in one array, a pair
// in one allocation, and a name is found by comparing the few names there;
// a set that grows long indexes them by name. Looking a name up allocates
// nothing, and an empty set holds nothing.
//
// The index holds positions only, filed by the hash of their names, never a
// view of an entry's text: replacing a value frees the text that the name
// shares, and a view kept into it would outlive it.
class CNamedAttributes : public virtual INamedAttributes
{
public:
  // The count of entries from which they are indexed by name.
  static constexpr std::size_t kIndexedFrom = 16;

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
  // A pair as one text, "name\0value\0": moving the entry keeps both where
  // they are, so values read stay valid while other names come and go.
  struct CEntry
  {
    std::unique_ptr<char[]> text;
    std::uint32_t nameLength;

    const char* Name() const { return text.get(); }
    const char* Value() const { return text.get() + nameLength + 1; }
  };
  struct CNameOf;
  struct CValueOf;

  // The hash of an entry's name to its position; names that share a hash
  // are told apart by the entries themselves.
  using CIndex = std::unordered_multimap<std::uint32_t, std::size_t>;

  static CEntry MakeEntry(std::string_view name, const char* value);
  static std::uint32_t HashOf(const char* name) { return CoreUtilities::CCharStringHash::Hash(name); }
  // The entry's position, or npos.
  std::size_t Find(const char* name) const;
  // The index's record of the entry at the position, which it must hold.
  CIndex::iterator FindInIndex(std::size_t position);
  void BuildIndex();

  std::vector<CEntry> m_entries;
  std::unique_ptr<CIndex> m_index;
};

} // namespace Tessel::Containers
