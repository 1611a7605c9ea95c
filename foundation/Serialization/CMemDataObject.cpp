/*
 * Keeps typed values in memory under string keys, one owned buffer per key. Writers fill a new
 * buffer and pass it to Store, which replaces the key's value only if the buffer accepted it;
 * readers find the buffer and let it check the kind. Serialize flattens the map into a counted
 * list of names and items, because a key has to be stored as a value for DeSerialize to learn it.
 * DeSerialize rebuilds the map from that list.
 */
#include "foundation/Serialization/CMemDataObject.h"

#include <cstdio>
#include <utility>

#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/ISerialize.h"

namespace Tessel::Serialization {

namespace {

// Initial bucket count only; the map still grows past it.
constexpr std::size_t kBucketHint = 100;

// These names are shared by Serialize and DeSerialize, and data stored under other names would not
// be read back. The count key is spelled out because MakeCountKey would turn "Item" into
// "ItemCount".
constexpr char kCountKey[] = "ItemsCount";
constexpr char kNameKey[] = "ItemName";
constexpr char kItemKey[] = "Item";

} // namespace

CMemDataObject::CMemDataObject() : m_values(kBucketHint) {}

CMemDataObject::~CMemDataObject() = default;

// The buffer stays owned by the map, so the pointer is good until its key is rewritten or removed.
const CDataBuffer* CMemDataObject::Find(const char* key) const
{
  if (key == nullptr)
    return nullptr;
  const CValueMap::const_iterator found = m_values.find(Core::CCharString(key));
  return found != m_values.end() ? found->second.get() : nullptr;
}

bool CMemDataObject::ReadBool(const char* key, bool& value) const
{
  const CDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetBool(value);
}

bool CMemDataObject::ReadInt(const char* key, int& value) const
{
  const CDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetInt(value);
}

bool CMemDataObject::ReadFloat(const char* key, float& value) const
{
  const CDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetFloat(value);
}

bool CMemDataObject::ReadDouble(const char* key, double& value) const
{
  const CDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetDouble(value);
}

bool CMemDataObject::ReadString(const char* key, char*& value) const
{
  const CDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetString(value);
}

bool CMemDataObject::ReadData(const char* key, unsigned char*& data, int& size) const
{
  const CDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetData(data, size);
}

bool CMemDataObject::ReadObject(const char* key, IDeSerialize& object) const
{
  const CDataBuffer* buffer = Find(key);
  return buffer != nullptr && buffer->GetObject(object);
}

bool CMemDataObject::HasKey(const char* key) const
{
  return Find(key) != nullptr;
}

// Takes the setter's result as stored. On false or a null key the new buffer is simply destroyed
// and the value already under the key stays.
bool CMemDataObject::Store(const char* key, std::unique_ptr<CDataBuffer> buffer, bool stored)
{
  if (key == nullptr || !stored)
    return false;
  m_values[Core::CCharString(key)] = std::move(buffer);
  return true;
}

// The other plain writers follow the same steps; a null key is turned down only in Store, after
// the buffer has been filled.
bool CMemDataObject::WriteBool(const char* key, const bool& value)
{
  std::unique_ptr<CDataBuffer> buffer(new CDataBuffer());
  const bool stored = buffer->SetBool(value);
  return Store(key, std::move(buffer), stored);
}

bool CMemDataObject::WriteInt(const char* key, const int& value)
{
  std::unique_ptr<CDataBuffer> buffer(new CDataBuffer());
  const bool stored = buffer->SetInt(value);
  return Store(key, std::move(buffer), stored);
}

bool CMemDataObject::WriteFloat(const char* key, const float& value)
{
  std::unique_ptr<CDataBuffer> buffer(new CDataBuffer());
  const bool stored = buffer->SetFloat(value);
  return Store(key, std::move(buffer), stored);
}

bool CMemDataObject::WriteDouble(const char* key, const double& value)
{
  std::unique_ptr<CDataBuffer> buffer(new CDataBuffer());
  const bool stored = buffer->SetDouble(value);
  return Store(key, std::move(buffer), stored);
}

bool CMemDataObject::WriteString(const char* key, const char* value)
{
  std::unique_ptr<CDataBuffer> buffer(new CDataBuffer());
  const bool stored = buffer->SetString(value);
  return Store(key, std::move(buffer), stored);
}

bool CMemDataObject::WriteData(const char* key, const unsigned char* data, int size)
{
  std::unique_ptr<CDataBuffer> buffer(new CDataBuffer());
  const bool stored = buffer->SetData(data, size);
  return Store(key, std::move(buffer), stored);
}

bool CMemDataObject::WriteObject(const char* key, const ISerialize& object)
{
  // Tested here as well as in Store, so that the object is not asked to write itself for nothing.
  if (key == nullptr)
    return false;
  // The object writes itself before its key is replaced: it may be reading
  // from this very object.
  std::unique_ptr<CDataBuffer> buffer(new CDataBuffer());
  const bool stored = buffer->SetObject(object);
  return Store(key, std::move(buffer), stored);
}

// Succeeds for a null or absent key too, since the key is then not held either way.
bool CMemDataObject::RemoveKey(const char* key)
{
  if (key != nullptr)
    m_values.erase(Core::CCharString(key));
  return true;
}

void CMemDataObject::Clear()
{
  m_values.clear();
}

// Two values give "ItemsCount" 2, then "ItemName0", "Item0", "ItemName1" and "Item1". The
// numbering follows the map's iteration order, which is unspecified, so equal contents may be
// stored in a different order.
bool CMemDataObject::Serialize(IWriteDataStream& stream) const
{
  // Storing into itself would insert into m_values while the loop below walks it, and a rehash
  // would invalidate the iterator.
  if (&stream == static_cast<const IWriteDataStream*>(this))
  {
    std::fprintf(stderr, "In-memory data object: cannot store itself into itself\n");
    return false;
  }
  bool written = stream.WriteInt(kCountKey, static_cast<int>(m_values.size()));
  int index = 0;
  Core::CCharString key;
  for (const CValueMap::value_type& entry : m_values)
  {
    CIndexedKey::MakeItemKey(kNameKey, index, key);
    // The call stands left of &&, so the remaining entries are still written after a failure, and
    // the result remembers that one occurred.
    written = stream.WriteString(key, entry.first) && written;
    CIndexedKey::MakeItemKey(kItemKey, index, key);
    written = stream.WriteObject(key, *entry.second) && written;
    ++index;
  }
  return written;
}

// Replaces the contents with the stored list and keeps going past items that fail. With a count of
// 3 and no "ItemName1", items 0 and 2 are loaded and the result is false.
bool CMemDataObject::DeSerialize(const IReadDataStream& stream)
{
  int count = 0;
  switch (CStoredCount::Read(stream, kCountKey, count))
  {
  case CStoredCount::kMissing:
    Clear();
    return false;
  // Returns before Clear, so a rejected count leaves the present values in place, whereas a
  // missing one empties the object.
  case CStoredCount::kRejected:
    return false;
  case CStoredCount::kValid:
    break;
  }

  Clear();
  bool read = true;
  Core::CCharString key;
  for (int index = 0; index < count; ++index)
  {
    std::unique_ptr<CDataBuffer> buffer(new CDataBuffer());
    CIndexedKey::MakeItemKey(kItemKey, index, key);
    const bool itemRead = stream.ReadObject(key, *buffer);
    char* name = nullptr;
    CIndexedKey::MakeItemKey(kNameKey, index, key);
    const bool nameRead = stream.ReadString(key, name);
    // Takes over the array from ReadString, so that it is freed on both branches. The name starts
    // as null, so a failed read leaves nothing to free.
    const std::unique_ptr<char[]> ownedName(name);
    // A null name cannot serve as a key and counts as a failure. If a name occurs twice, emplace
    // keeps the first item and the result stays true.
    if (itemRead && nameRead && ownedName != nullptr)
      m_values.emplace(Core::CCharString(ownedName.get()), std::move(buffer));
    else
      read = false;
  }
  return read;
}

int CMemDataObject::GetValueCount() const
{
  return static_cast<int>(m_values.size());
}

} // namespace Tessel::Serialization
