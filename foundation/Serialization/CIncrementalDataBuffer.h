#pragma once

#include <memory>

namespace Tessel::Serialization {

class CIncrementalMemDataObject;
class IDeSerialize;
class ISerialize;

// One typed value of an undo snapshot, with the kind codes of CDataBuffer.
// Numbers are held as their raw bytes, strings with their zero, an object as
// the nested snapshot it wrote itself into. The equality tests decide whether
// a written value may share the previous snapshot's record: they hold only
// for the same kind and the same bytes, so a value shared instead of copied
// reads back exactly as it was written.
class CIncrementalDataBuffer
{
public:
  // An empty buffer (kind -1), with a zeroed byte array of the given length
  // when it is positive.
  explicit CIncrementalDataBuffer(int length = 0);
  virtual ~CIncrementalDataBuffer();

  CIncrementalDataBuffer(const CIncrementalDataBuffer&) = delete;
  CIncrementalDataBuffer& operator=(const CIncrementalDataBuffer&) = delete;

  // Each getter succeeds only for its own kind and leaves its outputs
  // untouched otherwise; strings and bytes are new[] copies for the caller.
  virtual bool GetBool(bool& value) const;
  virtual bool GetInt(int& value) const;
  virtual bool GetFloat(float& value) const;
  virtual bool GetDouble(double& value) const;
  // Null for a held null string.
  virtual bool GetString(char*& value) const;
  // Null and 0 for held empty data.
  virtual bool GetData(unsigned char*& data, int& size) const;
  // Lets the object read itself from the nested snapshot; its result.
  virtual bool GetObject(IDeSerialize& object) const;

  virtual bool SetBool(const bool& value);
  virtual bool SetInt(const int& value);
  virtual bool SetFloat(const float& value);
  virtual bool SetDouble(const double& value);
  // A null string is held as null.
  virtual bool SetString(const char* value);
  // False (nothing changed) for a negative size, or null bytes with a
  // positive size.
  virtual bool SetData(const unsigned char* data, int size);
  // Lets the object write itself into a new nested snapshot made against the
  // object held by previous (when previous holds one); unchanged receives
  // whether the nested snapshot records no change. Returns the object's own
  // result.
  virtual bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous, bool& unchanged);

  // True when the held value has the same kind and the same bytes: 0.0 and
  // -0.0 differ, a NaN equals itself.
  virtual bool IsEqual(const bool& value) const;
  virtual bool IsEqual(const int& value) const;
  virtual bool IsEqual(const float& value) const;
  virtual bool IsEqual(const double& value) const;
  // A null string equals only a held null string.
  virtual bool IsEqual(const char* value) const;
  // Null bytes equal only held empty data; other bytes must match in size
  // and content, so empty data given by a non-null pointer never equals.
  virtual bool IsEqual(const unsigned char* data, int size) const;

  int GetKind() const { return m_kind; }

  // Whether SetData accepts the bytes; logs why not.
  static bool CheckData(const unsigned char* data, int size);

private:
  bool GetBytes(int kind, void* value, int size) const;
  bool SetBytes(int kind, const void* value, int size);
  bool IsEqualBytes(int kind, const void* value, int size) const;
  void Hold(int kind, int length, std::unique_ptr<unsigned char[]> bytes,
            std::unique_ptr<CIncrementalMemDataObject> object);

  int m_length = 0;
  int m_kind;
  std::unique_ptr<unsigned char[]> m_bytes;
  std::unique_ptr<CIncrementalMemDataObject> m_object;
};

} // namespace Tessel::Serialization
