/*
 * Maps keys to reference-counted records, which several snapshots may hold at once. A write looks
 * up the key in the previous snapshot; on a match it takes another reference to that record,
 * otherwise it stores a new one and marks the snapshot as changed. Reads go through Find to this
 * snapshot's own map. The changed mark and the number of keys together answer IsUnchanged, so the
 * writes of one round must follow construction or a Clear and ResetUnchanged pair.
 */
#include "foundation/Serialization/CIncrementalMemDataObject.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace Tessel::Serialization {

namespace {

// Initial bucket count only; the map still grows past it.
constexpr std::size_t kBucketHint = 100;

bool RejectNullKey()
{
  std::fprintf(stderr, "Snapshot: a value without a key is not written\n");
  return false;
}

} // namespace

// Without a previous snapshot there is nothing to match, so the snapshot counts as changed from
// the start.
CIncrementalMemDataObject::CIncrementalMemDataObject(const CIncrementalMemDataObject* previous)
  : m_previous(previous), m_values(kBucketHint), m_unchanged(previous != nullptr)
{
}

CIncrementalMemDataObject::~CIncrementalMemDataObject()
{
  ReleaseAll();
}

// The map holds plain pointers, so each reference has to be given back by hand before the entries
// go.
void CIncrementalMemDataObject::ReleaseAll()
{
  for (const CValueMap::value_type& entry : m_values)
    entry.second->Release();
  m_values.clear();
}

const CIncrementalDataBuffer* CIncrementalMemDataObject::Find(const char* key) const
{
  const CSharedDataBuffer* record = GetSharedBuffer(key);
  return record != nullptr ? &record->GetBuffer() : nullptr;
}

// Adds no reference: the pointer is good while this snapshot holds the record, and whoever stores
// it elsewhere must call AddReference first.
const CSharedDataBuffer* CIncrementalMemDataObject::GetSharedBuffer(const char* key) const
{
  if (key == nullptr)
    return nullptr;
  const CValueMap::const_iterator found = m_values.find(Core::CCharString(key));
  return found != m_values.end() ? found->second : nullptr;
}

const CSharedDataBuffer* CIncrementalMemDataObject::FindInPrevious(const char* key) const
{
  return m_previous != nullptr ? m_previous->GetSharedBuffer(key) : nullptr;
}

// A missing key, a null key and a value of another kind all give false and leave the output alone.
// The other readers follow the same pattern.
bool CIncrementalMemDataObject::ReadBool(const char* key, bool& value) const
{
  const CIncrementalDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetBool(value);
}

bool CIncrementalMemDataObject::ReadInt(const char* key, int& value) const
{
  const CIncrementalDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetInt(value);
}

bool CIncrementalMemDataObject::ReadFloat(const char* key, float& value) const
{
  const CIncrementalDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetFloat(value);
}

bool CIncrementalMemDataObject::ReadDouble(const char* key, double& value) const
{
  const CIncrementalDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetDouble(value);
}

bool CIncrementalMemDataObject::ReadString(const char* key, char*& value) const
{
  const CIncrementalDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetString(value);
}

bool CIncrementalMemDataObject::ReadData(const char* key, unsigned char*& data, int& size) const
{
  const CIncrementalDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetData(data, size);
}

bool CIncrementalMemDataObject::ReadObject(const char* key, IDeSerialize& object) const
{
  const CIncrementalDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetObject(object);
}

bool CIncrementalMemDataObject::HasKey(const char* key) const
{
  return GetSharedBuffer(key) != nullptr;
}

void CIncrementalMemDataObject::Insert(const char* key, const CSharedDataBuffer* record)
{
  // Needed because emplace leaves an existing entry as it is: the new record would not be stored
  // and its reference would be lost.
  RemoveKey(key);
  m_values.emplace(Core::CCharString(key), record);
}

// Shared path of the plain writers: equal judges the previous record, set fills a fresh buffer. If
// the previous snapshot holds the int 5 under a key, writing 5 stores the same record again, while
// writing 6 creates a new record and clears m_unchanged.
template <typename Equal, typename Set>
bool CIncrementalMemDataObject::WritePlain(const char* key, const Equal& equal, const Set& set)
{
  if (key == nullptr)
    return RejectNullKey();
  const CSharedDataBuffer* previous = FindInPrevious(key);
  if (previous != nullptr && equal(previous->GetBuffer()))
  {
    // This reference is the one Insert hands to the map. It is added first because Insert may
    // release the same record if the key was already written in this round.
    previous->AddReference();
    Insert(key, previous);
    return true;
  }
  std::unique_ptr<CIncrementalDataBuffer> buffer(new CIncrementalDataBuffer());
  // Checked before the flag and the map are touched, so a refused value leaves the snapshot as it
  // was.
  if (!set(*buffer))
    return false;
  m_unchanged = false;
  Insert(key, new CSharedDataBuffer(std::move(buffer)));
  return true;
}

bool CIncrementalMemDataObject::WriteBool(const char* key, const bool& value)
{
  return WritePlain(
    key, [&value](const CIncrementalDataBuffer& held) { return held.IsEqual(value); },
    [&value](CIncrementalDataBuffer& buffer) { return buffer.SetBool(value); });
}

bool CIncrementalMemDataObject::WriteInt(const char* key, const int& value)
{
  return WritePlain(
    key, [&value](const CIncrementalDataBuffer& held) { return held.IsEqual(value); },
    [&value](CIncrementalDataBuffer& buffer) { return buffer.SetInt(value); });
}

bool CIncrementalMemDataObject::WriteFloat(const char* key, const float& value)
{
  return WritePlain(
    key, [&value](const CIncrementalDataBuffer& held) { return held.IsEqual(value); },
    [&value](CIncrementalDataBuffer& buffer) { return buffer.SetFloat(value); });
}

bool CIncrementalMemDataObject::WriteDouble(const char* key, const double& value)
{
  return WritePlain(
    key, [&value](const CIncrementalDataBuffer& held) { return held.IsEqual(value); },
    [&value](CIncrementalDataBuffer& buffer) { return buffer.SetDouble(value); });
}

bool CIncrementalMemDataObject::WriteString(const char* key, const char* value)
{
  return WritePlain(
    key, [value](const CIncrementalDataBuffer& held) { return held.IsEqual(value); },
    [value](CIncrementalDataBuffer& buffer) { return buffer.SetString(value); });
}

bool CIncrementalMemDataObject::WriteData(const char* key, const unsigned char* data, int size)
{
  // Refused before the comparison: null bytes would otherwise pass as equal
  // to empty data whatever the size.
  if (!CIncrementalDataBuffer::CheckData(data, size))
    return false;
  return WritePlain(
    key, [data, size](const CIncrementalDataBuffer& held) { return held.IsEqual(data, size); },
    [data, size](CIncrementalDataBuffer& buffer) { return buffer.SetData(data, size); });
}

bool CIncrementalMemDataObject::WriteObject(const char* key, const ISerialize& object)
{
  if (key == nullptr)
    return RejectNullKey();
  // Removed up front, so a failed object write leaves the key without a value instead of with its
  // former one.
  RemoveKey(key);
  const CSharedDataBuffer* previous = FindInPrevious(key);
  std::unique_ptr<CIncrementalDataBuffer> buffer(new CIncrementalDataBuffer());
  bool nestedUnchanged = false;
  const bool written =
    buffer->SetObject(object, previous != nullptr ? &previous->GetBuffer() : nullptr, nestedUnchanged);
  // Combined with the old flag, so that an unchanged object cannot hide an earlier change. This
  // happens even if the object then reports failure.
  m_unchanged = m_unchanged && nestedUnchanged;
  if (!written)
    return false;
  // The nested snapshot just made is dropped along with its buffer, and the previous record is
  // shared in its place.
  if (nestedUnchanged && previous != nullptr)
  {
    previous->AddReference();
    Insert(key, previous);
  }
  else
    Insert(key, new CSharedDataBuffer(std::move(buffer)));
  return true;
}

void CIncrementalMemDataObject::Clear()
{
  ReleaseAll();
  m_unchanged = false;
}

bool CIncrementalMemDataObject::RemoveKey(const char* key)
{
  if (key == nullptr)
    return true;
  const CValueMap::iterator found = m_values.find(Core::CCharString(key));
  if (found != m_values.end())
  {
    // The pointer is saved because erase invalidates the iterator, and the entry goes first so
    // that the map does not keep a pointer to a record that Release may destroy.
    const CSharedDataBuffer* record = found->second;
    m_values.erase(found);
    record->Release();
  }
  return true;
}

void CIncrementalMemDataObject::SetPrevious(const CIncrementalMemDataObject* previous)
{
  m_previous = previous;
  // The values held were compared with the former previous snapshot, so the flag says nothing
  // about the new one.
  m_unchanged = false;
}

// Does not look at the values already held, so it belongs after Clear and before the first write
// of the round.
void CIncrementalMemDataObject::ResetUnchanged()
{
  m_unchanged = m_previous != nullptr;
}

// If the previous snapshot holds a, b and c and only a and b are written again with equal values,
// the flag is still set but 2 differs from 3, so the snapshot counts as changed.
bool CIncrementalMemDataObject::IsUnchanged() const
{
  // While no write has changed anything, every key held is one the previous
  // snapshot holds: equal counts mean none of its keys was left out.
  return m_unchanged && m_previous != nullptr && m_values.size() == m_previous->m_values.size();
}

int CIncrementalMemDataObject::GetValueCount() const
{
  return static_cast<int>(m_values.size());
}

} // namespace Tessel::Serialization
