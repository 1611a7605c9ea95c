/*
 * Keeps the pairs in one vector and finds a name by scanning it, or through a map of name hashes
 * to positions once the set has grown long. The entries and the index must agree: SetValue and
 * Remove update both, and Clear drops both. An index once built stays while removals shrink the
 * set, until Clear. Copies are made pair by pair through SetValue.
 */
#include "foundation/Containers/CNamedAttributes.h"

#include <cstring>
#include <string>
#include <utility>

#include "foundation/Containers/TStdConstValueIterator.h"

namespace Tessel::Containers {

struct CNamedAttributes::CNameOf
{
  static const char* Get(const CEntry& entry) { return entry.Name(); }
};

struct CNamedAttributes::CValueOf
{
  static const char* Get(const CEntry& entry) { return entry.Value(); }
};

CNamedAttributes::CNamedAttributes() = default;

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& source) { CopyValues(source); }

// An entry owns its text through a unique_ptr, so the vector cannot be copied memberwise. The
// pairs are set one by one instead, and a long copy builds its own index.
CNamedAttributes::CNamedAttributes(const CNamedAttributes& source)
  : IConstNamedAttributes(), INamedAttributes()
{
  CopyValues(source);
}

CNamedAttributes& CNamedAttributes::operator=(const CNamedAttributes& source)
{
  if (&source != this)
  {
    // Without this, names that the source lacks would survive the assignment.
    Clear();
    CopyValues(source);
  }
  return *this;
}

CNamedAttributes::~CNamedAttributes() = default;

CNamedAttributes::CEntry CNamedAttributes::MakeEntry(std::string_view name, const char* value)
{
  const std::size_t valueLength = value != nullptr ? std::strlen(value) : 0;
  // The two extra bytes are the terminators: "width" and "10" take 5 + 2 + 2 = 9 bytes, with the
  // value at offset 6. The array is not zeroed, so both terminators are written below.
  CEntry entry{std::unique_ptr<char[]>(new char[name.size() + valueLength + 2]),
               static_cast<std::uint32_t>(name.size())};
  char* text = entry.text.get();
  std::memcpy(text, name.data(), name.size());
  text[name.size()] = 0;
  if (valueLength > 0)
    std::memcpy(text + name.size() + 1, value, valueLength);
  text[name.size() + 1 + valueLength] = 0;
  return entry;
}

std::size_t CNamedAttributes::Find(const char* name) const
{
  if (name == nullptr)
    return std::string::npos;
  // Names may share a hash, so strcmp decides among the candidates. Every entry is in the index
  // once it exists, so a miss here is final and needs no scan.
  if (m_index != nullptr)
  {
    const std::pair<CIndex::const_iterator, CIndex::const_iterator> candidates = m_index->equal_range(HashOf(name));
    for (CIndex::const_iterator i = candidates.first; i != candidates.second; ++i)
      if (std::strcmp(m_entries[i->second].Name(), name) == 0)
        return i->second;
    return std::string::npos;
  }
  for (std::size_t i = 0; i < m_entries.size(); ++i)
  {
    const char* entryName = m_entries[i].Name();
    if (entryName[0] == name[0] && std::strcmp(entryName, name) == 0)
      return i;
  }
  return std::string::npos;
}

CNamedAttributes::CIndex::iterator CNamedAttributes::FindInIndex(std::size_t position)
{
  // The name is read from the entry itself, so the entry must still hold its text at this
  // position.
  const std::pair<CIndex::iterator, CIndex::iterator> candidates =
    m_index->equal_range(HashOf(m_entries[position].Name()));
  for (CIndex::iterator i = candidates.first; i != candidates.second; ++i)
    if (i->second == position)
      return i;
  return m_index->end();
}

const char* CNamedAttributes::GetValue(const char* name) const
{
  const std::size_t found = Find(name);
  return found != std::string::npos ? m_entries[found].Value() : nullptr;
}

TIConstValueIterator<const char*>* CNamedAttributes::GetNameIterator() const
{
  return new TStdConstValueIterator<std::vector<CEntry>, CNameOf, const char*>(m_entries);
}

TIConstValueIterator<const char*>* CNamedAttributes::GetValueIterator() const
{
  return new TStdConstValueIterator<std::vector<CEntry>, CValueOf, const char*>(m_entries);
}

void CNamedAttributes::SetValue(const char* name, const char* value)
{
  if (name == nullptr)
    return;
  const std::size_t found = Find(name);
  if (found != std::string::npos)
  {
    // Made before the old text goes: the value may be read from it.
    CEntry& entry = m_entries[found];
    // Only the text is taken over: the name is the same, so nameLength, the position and the index
    // record stay right. The old name text is freed with the old value, so pointers read earlier
    // to either one dangle.
    entry.text = MakeEntry(std::string_view(entry.Name(), entry.nameLength), value).text;
    return;
  }
  if (m_entries.empty())
    m_entries.reserve(8);
  m_entries.push_back(MakeEntry(std::string_view(name), value));
  // An existing index gets just the new position. Without one, the insertion that brings the count
  // to 16 indexes all entries, the new one included.
  if (m_index != nullptr)
    m_index->emplace(HashOf(m_entries.back().Name()), m_entries.size() - 1);
  else if (m_entries.size() >= kIndexedFrom)
    BuildIndex();
}

void CNamedAttributes::Remove(const char* name)
{
  const std::size_t found = Find(name);
  if (found == std::string::npos)
    return;
  // The last entry takes the place of the one removed: no text moves.
  const std::size_t last = m_entries.size() - 1;
  // The index is corrected before any entry moves, because FindInIndex hashes the names where they
  // stand. Removing position 2 of 20 erases record 2, points record 19 at 2, and only then moves
  // entry 19. If the last entry itself goes, its record is already erased and a second lookup
  // would give end().
  if (m_index != nullptr)
  {
    m_index->erase(FindInIndex(found));
    if (found != last)
      FindInIndex(last)->second = found;
  }
  if (found != last)
    m_entries[found] = std::move(m_entries[last]);
  m_entries.pop_back();
}

void CNamedAttributes::Clear()
{
  // The recorded positions mean nothing without the entries; a refilled set is scanned again until
  // it grows long.
  m_index.reset();
  m_entries.clear();
}

void CNamedAttributes::BuildIndex()
{
  // Twice as many buckets as entries lets the set grow further before the map must rehash.
  m_index = std::make_unique<CIndex>(2 * m_entries.size());
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    m_index->emplace(HashOf(m_entries[i].Name()), i);
}

void CNamedAttributes::CopyValues(const IConstNamedAttributes& source)
{
  if (&source == this)
    return;
  const std::unique_ptr<TIConstValueIterator<const char*>> names(source.GetNameIterator());
  const std::unique_ptr<TIConstValueIterator<const char*>> values(source.GetValueIterator());
  if (names == nullptr || values == nullptr)
    return;
  // Pairs already in this set stay unless the source has the same name, whose value then wins.
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd() && !values->IsAtEnd();
       names->GoToNext(), values->GoToNext())
    SetValue(names->GetValue(), values->GetValue());
}

} // namespace Tessel::Containers
