/*
 * Holds one value as a kind code, a byte length, and either a byte array or a nested snapshot.
 * Setters end in Hold, which replaces those four fields together; getters and equality tests check
 * the kind before they touch the bytes. Objects take their own path: SetObject has the object
 * write itself into a nested snapshot, and GetObject gives that snapshot to an object to read.
 * SetObject also tells its caller whether the nested snapshot matched the previous one, so that
 * the older record can be shared.
 */
#include "foundation/Serialization/CIncrementalDataBuffer.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/Serialization/CDataBuffer.h"
#include "foundation/Serialization/CIncrementalMemDataObject.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/ISerialize.h"

namespace Tessel::Serialization {

namespace {

static_assert(sizeof(bool) == 1 && sizeof(int) == 4 && sizeof(float) == 4 && sizeof(double) == 8,
              "numbers are held as their raw bytes: 1, 4, 4 and 8 of them");

// Marks the object kind as holding something; carries no other meaning.
constexpr int kObjectLength = static_cast<int>(sizeof(CIncrementalMemDataObject));

// Gives null for a length of zero or less without reading the source, so a null source is fine
// with length 0. This is how empty data comes to be held without an array.
std::unique_ptr<unsigned char[]> CopyBytes(const void* bytes, int length)
{
  if (length <= 0)
    return nullptr;
  std::unique_ptr<unsigned char[]> copy(new unsigned char[static_cast<std::size_t>(length)]);
  std::memcpy(copy.get(), bytes, static_cast<std::size_t>(length));
  return copy;
}

// Fixes the byte of a bool as 0 or 1, so that SetBool and IsEqual work on the same two patterns.
unsigned char BoolByte(bool value)
{
  return value ? 1 : 0;
}

} // namespace

CIncrementalDataBuffer::CIncrementalDataBuffer(int length) : m_kind(CDataBuffer::kEmpty)
{
  if (length > 0)
  {
    // The trailing parentheses zero the array; without them its bytes would be indeterminate. The
    // kind stays empty, so the typed getters refuse these bytes.
    m_bytes.reset(new unsigned char[static_cast<std::size_t>(length)]());
    m_length = length;
  }
}

// Defined here, where CIncrementalMemDataObject is a complete type: the header only declares it,
// and unique_ptr needs the full type to delete it.
CIncrementalDataBuffer::~CIncrementalDataBuffer() = default;

// Takes ownership of both pointers. The one that the new kind does not use arrives as null, so
// nothing of the former value stays behind.
void CIncrementalDataBuffer::Hold(int kind, int length, std::unique_ptr<unsigned char[]> bytes,
                                  std::unique_ptr<CIncrementalMemDataObject> object)
{
  m_bytes = std::move(bytes);
  m_object = std::move(object);
  m_kind = kind;
  m_length = length;
}

bool CIncrementalDataBuffer::GetBytes(int kind, void* value, int size) const
{
  if (m_kind != kind || m_length != size || m_bytes == nullptr)
    return false;
  std::memcpy(value, m_bytes.get(), static_cast<std::size_t>(size));
  return true;
}

// The copy is made before Hold frees the old array, so the source may even point into this
// buffer's own bytes.
bool CIncrementalDataBuffer::SetBytes(int kind, const void* value, int size)
{
  Hold(kind, size, CopyBytes(value, size), nullptr);
  return true;
}

// The size is compared first, which keeps memcmp inside the held array. A missing array gives
// false, so the string and data tests settle their null cases themselves.
bool CIncrementalDataBuffer::IsEqualBytes(int kind, const void* value, int size) const
{
  return m_kind == kind && m_length == size && m_bytes != nullptr &&
         std::memcmp(m_bytes.get(), value, static_cast<std::size_t>(size)) == 0;
}

bool CIncrementalDataBuffer::GetBool(bool& value) const
{
  // Read through a byte, so that value receives a proper true or false and stays as it was on
  // failure.
  unsigned char byte = 0;
  if (!GetBytes(CDataBuffer::kBool, &byte, 1))
    return false;
  value = byte != 0;
  return true;
}

bool CIncrementalDataBuffer::GetInt(int& value) const
{
  return GetBytes(CDataBuffer::kInt, &value, sizeof(value));
}

bool CIncrementalDataBuffer::GetFloat(float& value) const
{
  return GetBytes(CDataBuffer::kFloat, &value, sizeof(value));
}

bool CIncrementalDataBuffer::GetDouble(double& value) const
{
  return GetBytes(CDataBuffer::kDouble, &value, sizeof(value));
}

bool CIncrementalDataBuffer::GetString(char*& value) const
{
  if (m_kind != CDataBuffer::kString)
    return false;
  // The copied length includes the terminating zero, and the caller frees the result with
  // delete[]. A held null string has no array, so length 0 makes CopyBytes return null and the
  // call still succeeds.
  value = reinterpret_cast<char*>(CopyBytes(m_bytes.get(), m_bytes != nullptr ? m_length : 0).release());
  return true;
}

bool CIncrementalDataBuffer::GetData(unsigned char*& data, int& size) const
{
  if (m_kind != CDataBuffer::kData)
    return false;
  data = CopyBytes(m_bytes.get(), m_bytes != nullptr ? m_length : 0).release();
  size = data != nullptr ? m_length : 0;
  return true;
}

bool CIncrementalDataBuffer::GetObject(IDeSerialize& object) const
{
  if (m_kind != CDataBuffer::kObject || m_object == nullptr)
    return false;
  return object.DeSerialize(*m_object);
}

bool CIncrementalDataBuffer::SetBool(const bool& value)
{
  const unsigned char byte = BoolByte(value);
  return SetBytes(CDataBuffer::kBool, &byte, 1);
}

bool CIncrementalDataBuffer::SetInt(const int& value)
{
  return SetBytes(CDataBuffer::kInt, &value, sizeof(value));
}

bool CIncrementalDataBuffer::SetFloat(const float& value)
{
  return SetBytes(CDataBuffer::kFloat, &value, sizeof(value));
}

bool CIncrementalDataBuffer::SetDouble(const double& value)
{
  return SetBytes(CDataBuffer::kDouble, &value, sizeof(value));
}

bool CIncrementalDataBuffer::SetString(const char* value)
{
  if (value == nullptr)
  {
    Hold(CDataBuffer::kString, 0, nullptr, nullptr);
    return true;
  }
  // The zero is counted: "abc" is held as 4 bytes and "" as 1, which keeps an empty string apart
  // from a null one, held with length 0.
  const std::size_t length = std::strlen(value) + 1;
  // Lengths are kept as int, so a longer string could not be described. The former value stays in
  // place when it is refused.
  if (length > static_cast<std::size_t>(INT_MAX))
  {
    std::fprintf(stderr, "Snapshot value: a string of %zu bytes is too long to hold\n", length);
    return false;
  }
  return SetBytes(CDataBuffer::kString, value, static_cast<int>(length));
}

// Static, so that a writer can test its input before it has a buffer: (null, 0) passes, while
// (null, 5) and a size of -1 fail.
bool CIncrementalDataBuffer::CheckData(const unsigned char* data, int size)
{
  if (size >= 0 && (data != nullptr || size == 0))
    return true;
  std::fprintf(stderr, "Snapshot value: no bytes to hold (size %d)\n", size);
  return false;
}

bool CIncrementalDataBuffer::SetData(const unsigned char* data, int size)
{
  if (!CheckData(data, size))
    return false;
  return SetBytes(CDataBuffer::kData, data, size);
}

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous,
                                       bool& unchanged)
{
  Hold(CDataBuffer::kEmpty, 0, nullptr, nullptr);
  const CIncrementalMemDataObject* previousObject = nullptr;
  if (previous != nullptr && previous->m_kind == CDataBuffer::kObject && previous->m_length != 0)
    previousObject = previous->m_object.get();

  std::unique_ptr<CIncrementalMemDataObject> nested(new CIncrementalMemDataObject(previousObject));
  const bool written = object.Serialize(*nested);
  // Has to be read before SetPrevious below, which resets the flag to changed.
  unchanged = nested->IsUnchanged();
  // A held snapshot is never written again, and the one it was made against
  // may be released before it: it forgets it.
  nested->SetPrevious(nullptr);
  // The nested snapshot is held even when the object reported failure; the caller decides from the
  // result whether to keep this buffer.
  Hold(CDataBuffer::kObject, kObjectLength, nullptr, std::move(nested));
  return written;
}

bool CIncrementalDataBuffer::IsEqual(const bool& value) const
{
  const unsigned char byte = BoolByte(value);
  return IsEqualBytes(CDataBuffer::kBool, &byte, 1);
}

bool CIncrementalDataBuffer::IsEqual(const int& value) const
{
  return IsEqualBytes(CDataBuffer::kInt, &value, sizeof(value));
}

bool CIncrementalDataBuffer::IsEqual(const float& value) const
{
  return IsEqualBytes(CDataBuffer::kFloat, &value, sizeof(value));
}

bool CIncrementalDataBuffer::IsEqual(const double& value) const
{
  return IsEqualBytes(CDataBuffer::kDouble, &value, sizeof(value));
}

bool CIncrementalDataBuffer::IsEqual(const char* value) const
{
  if (m_kind != CDataBuffer::kString)
    return false;
  if (value == nullptr || m_bytes == nullptr)
    return value == nullptr && m_bytes == nullptr;
  return m_length != 0 && std::strcmp(value, reinterpret_cast<const char*>(m_bytes.get())) == 0;
}

bool CIncrementalDataBuffer::IsEqual(const unsigned char* data, int size) const
{
  if (m_kind != CDataBuffer::kData)
    return false;
  if (data == nullptr && m_bytes == nullptr)
    return true;
  return data != nullptr && IsEqualBytes(CDataBuffer::kData, data, size);
}

} // namespace Tessel::Serialization
