/*
 * Holds one value at a time as a kind code plus either a private byte copy or an in-memory data
 * object. The setters build the new content first and pass it to Hold, which replaces all the
 * fields together; the typed getters check the kind and hand out copies. Serialize writes the kind
 * and then the content, and DeSerialize reads them in the same order, checking the stored length
 * against the kind before accepting the bytes.
 */
#include "foundation/Serialization/CDataBuffer.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Serialization {

namespace {

// Files the factory under the class GUID for both halves of the registry key when static
// initialisers run.
const Runtime::TObjectRegistration<CDataBuffer> s_registration;

static_assert(sizeof(bool) == 1 && sizeof(int) == 4 && sizeof(float) == 4 && sizeof(double) == 8,
              "stored numbers are their raw bytes: 1, 4, 4 and 8 of them");

// Marks the object kind as holding something; carries no other meaning.
constexpr int kObjectLength = static_cast<int>(sizeof(CMemDataObject));

// A length of zero or less yields null without touching the source, so callers may pass null bytes
// with length 0. This makes a null m_bytes the form of every empty value set through it.
std::unique_ptr<unsigned char[]> CopyBytes(const void* bytes, int length)
{
  if (length <= 0)
    return nullptr;
  std::unique_ptr<unsigned char[]> copy(new unsigned char[static_cast<std::size_t>(length)]);
  std::memcpy(copy.get(), bytes, static_cast<std::size_t>(length));
  return copy;
}

// The length a stored value of the kind must have, or -1 when any goes.
int RequiredLength(int kind)
{
  switch (kind)
  {
  case CDataBuffer::kBool:
    return 1;
  case CDataBuffer::kInt:
  case CDataBuffer::kFloat:
    return 4;
  case CDataBuffer::kDouble:
    return 8;
  default:
    return -1;
  }
}

} // namespace

CDataBuffer::CDataBuffer(int length)
{
  if (length > 0)
  {
    // The trailing parentheses zero the array. The kind stays kEmpty, so the typed getters refuse
    // these bytes.
    m_bytes.reset(new unsigned char[static_cast<std::size_t>(length)]());
    m_length = length;
  }
}

// Defined here, where CMemDataObject is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
CDataBuffer::~CDataBuffer() = default;

// Takes over both pointers and frees the previous content. The arguments are complete before the
// body runs, so a setter may be given a pointer into the bytes currently held.
void CDataBuffer::Hold(EKind kind, int length, std::unique_ptr<unsigned char[]> bytes,
                       std::unique_ptr<CMemDataObject> object)
{
  m_bytes = std::move(bytes);
  m_object = std::move(object);
  m_kind = kind;
  m_length = length;
}

// No conversion between kinds: a held int cannot be read as a float. On failure value is left as
// it was. The copy goes through memcpy because the storage is a plain byte array.
template <typename T>
bool CDataBuffer::GetNumber(EKind kind, T& value) const
{
  if (m_kind != kind || m_length != static_cast<int>(sizeof(T)) || m_bytes == nullptr)
    return false;
  std::memcpy(&value, m_bytes.get(), sizeof(T));
  return true;
}

template <typename T>
bool CDataBuffer::SetNumber(EKind kind, const T& value)
{
  Hold(kind, static_cast<int>(sizeof(T)), CopyBytes(&value, sizeof(T)), nullptr);
  return true;
}

// Compares with the type's own ==, not byte by byte: a held NaN equals nothing, and 0.0 equals
// -0.0.
template <typename T>
bool CDataBuffer::IsEqualNumber(EKind kind, const T& value) const
{
  T held{};
  return GetNumber(kind, held) && held == value;
}

bool CDataBuffer::GetBool(bool& value) const
{
  // Read as a byte: a stored byte other than 0 or 1 is no valid bool.
  if (m_kind != kBool || m_length != 1 || m_bytes == nullptr)
    return false;
  value = m_bytes[0] != 0;
  return true;
}

bool CDataBuffer::GetInt(int& value) const
{
  return GetNumber(kInt, value);
}

bool CDataBuffer::GetFloat(float& value) const
{
  return GetNumber(kFloat, value);
}

bool CDataBuffer::GetDouble(double& value) const
{
  return GetNumber(kDouble, value);
}

// Hands out a new[] copy, zero included, which the caller must delete[]. A held null string
// succeeds with value set to null, so the result alone does not mean there is text.
bool CDataBuffer::GetString(char*& value) const
{
  if (m_kind != kString)
    return false;
  if (m_bytes == nullptr)
  {
    value = nullptr;
    return true;
  }
  value = new char[static_cast<std::size_t>(m_length)];
  std::memcpy(value, m_bytes.get(), static_cast<std::size_t>(m_length));
  return true;
}

bool CDataBuffer::GetData(unsigned char*& data, int& size) const
{
  if (m_kind != kData)
    return false;
  // The copy is released to the caller, who frees it with delete[]. Empty data comes back as null
  // with size 0, still a success.
  data = CopyBytes(m_bytes.get(), m_length).release();
  size = data != nullptr ? m_length : 0;
  return true;
}

bool CDataBuffer::GetObject(IDeSerialize& object) const
{
  if (m_kind != kObject || m_object == nullptr)
    return false;
  // The held data object serves as the read stream, so the target reads back the keys that were
  // written into it.
  return object.DeSerialize(*m_object);
}

bool CDataBuffer::SetBool(const bool& value)
{
  const unsigned char byte = value ? 1 : 0;
  Hold(kBool, 1, CopyBytes(&byte, 1), nullptr);
  return true;
}

bool CDataBuffer::SetInt(const int& value)
{
  return SetNumber(kInt, value);
}

bool CDataBuffer::SetFloat(const float& value)
{
  return SetNumber(kFloat, value);
}

bool CDataBuffer::SetDouble(const double& value)
{
  return SetNumber(kDouble, value);
}

bool CDataBuffer::SetString(const char* value)
{
  if (value == nullptr)
  {
    Hold(kString, 0, nullptr, nullptr);
    return true;
  }
  // The zero counts: "abc" is held as 4 bytes and "" as 1, which keeps an empty string distinct
  // from a null one of length 0.
  const std::size_t length = std::strlen(value) + 1;
  // Checked before the narrowing to int; on failure the old value stays.
  if (length > static_cast<std::size_t>(INT_MAX))
  {
    std::fprintf(stderr, "Data buffer: a string of %zu bytes is too long to hold\n", length);
    return false;
  }
  Hold(kString, static_cast<int>(length), CopyBytes(value, static_cast<int>(length)), nullptr);
  return true;
}

bool CDataBuffer::SetData(const unsigned char* data, int size)
{
  if (size < 0 || (data == nullptr && size > 0))
  {
    std::fprintf(stderr, "Data buffer: no bytes to hold (size %d)\n", size);
    return false;
  }
  Hold(kData, size, CopyBytes(data, size), nullptr);
  return true;
}

bool CDataBuffer::SetObject(const ISerialize& object)
{
  // Written before the old content goes: the object may be reading from it.
  std::unique_ptr<CMemDataObject> written(new CMemDataObject());
  object.Serialize(*written);
  Hold(kObject, kObjectLength, nullptr, std::move(written));
  return true;
}

bool CDataBuffer::IsEqual(const bool& value) const
{
  bool held = false;
  return GetBool(held) && held == value;
}

bool CDataBuffer::IsEqual(const int& value) const
{
  return IsEqualNumber(kInt, value);
}

bool CDataBuffer::IsEqual(const float& value) const
{
  return IsEqualNumber(kFloat, value);
}

bool CDataBuffer::IsEqual(const double& value) const
{
  return IsEqualNumber(kDouble, value);
}

bool CDataBuffer::IsEqual(const char* value) const
{
  if (value == nullptr && m_bytes == nullptr)
    return true;
  // Only a held string is known to end at its zero.
  if (m_length == 0 || m_kind != kString || value == nullptr || m_bytes == nullptr)
    return false;
  return std::strcmp(value, reinterpret_cast<const char*>(m_bytes.get())) == 0;
}

bool CDataBuffer::IsEqual(const unsigned char* data, int size) const
{
  if (data == nullptr && m_bytes == nullptr)
    return true;
  if (size != m_length || data == nullptr || m_bytes == nullptr)
    return false;
  return std::memcmp(data, m_bytes.get(), static_cast<std::size_t>(size)) == 0;
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
  // Each later write stands to the left of &&, so the value is still written when the type was
  // not, and the result reports either failure.
  bool written = stream.WriteInt("type", m_kind);
  if (m_kind == kObject && m_object != nullptr)
    written = stream.WriteObject("value", *m_object) && written;
  else if (m_kind == kObject)
    written = stream.WriteObject("value", CMemDataObject()) && written;
  else
    written = stream.WriteData("value", m_bytes.get(), m_length) && written;
  return written;
}

// Empties the buffer and always returns false, so DeSerialize can return its result directly.
bool CDataBuffer::Reject(const char* reason)
{
  std::fprintf(stderr, "Data buffer: %s; the value is dropped\n", reason);
  Hold(kEmpty, 0, nullptr, nullptr);
  return false;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
  // Cleared before anything is read, so the early returns below leave an empty buffer without
  // further work.
  Hold(kEmpty, 0, nullptr, nullptr);
  int kind = kEmpty;
  if (!stream.ReadInt("type", kind))
    return false;
  // The kinds run without gaps from -1 to 6, so a range test is enough, and the cast to EKind at
  // the end relies on it.
  if (kind < kEmpty || kind > kData)
    return Reject("unknown kind");

  if (kind == kObject)
  {
    std::unique_ptr<CMemDataObject> object(new CMemDataObject());
    if (!stream.ReadObject("value", *object))
      return false;
    // Held only once the read has succeeded; on failure the partly filled object is freed with its
    // pointer.
    Hold(kObject, kObjectLength, nullptr, std::move(object));
    return true;
  }

  unsigned char* data = nullptr;
  int size = 0;
  if (!stream.ReadData("value", data, size))
    return false;
  // Takes ownership at once, so each rejection below frees the block.
  std::unique_ptr<unsigned char[]> bytes(data);
  if (bytes == nullptr)
    size = 0;
  if (size < 0)
    return Reject("negative length");
  // Drops a zero-length block, so empty content is a null pointer here just as it is after the
  // setters.
  if (size == 0)
    bytes.reset();

  // Later reads of a number copy a fixed count of bytes, so a stored int must have exactly 4;
  // strings and data give -1 and skip this test.
  const int required = RequiredLength(kind);
  if (required >= 0 && size != required)
    return Reject("a number's stored length is not its size");
  // A string must end at its first zero: a null string has no bytes at all.
  if (kind == kString && size > 0 &&
      static_cast<const unsigned char*>(std::memchr(bytes.get(), 0, static_cast<std::size_t>(size))) !=
        bytes.get() + size - 1)
    return Reject("a stored string does not end at its zero");

  // Reached only with the kind in range and the length checked. With size 3, "ab" and its zero
  // pass, since the first zero is at index 2; "a", zero, "b", zero has size 4 but its first zero
  // at index 1, and was rejected above.
  Hold(static_cast<EKind>(kind), size, std::move(bytes), nullptr);
  return true;
}

const char* CDataBuffer::GetClassGUID() const
{
  return kClassGUID;
}

} // namespace Tessel::Serialization
