#pragma once

#include <memory>

#include "foundation/Serialization/IDataHolder.h"
#include "foundation/Serialization/ISerializable.h"

namespace Tessel::Serialization {

class CMemDataObject;

// One typed value: the value holder of the in-memory data objects. Numbers
// are held (and stored) as their raw bytes, strings with their zero, an
// object as the in-memory data object it wrote itself into. Stored as "type"
// (the kind code) and "value" (the bytes as data, or the object). Registered
// in the object-factory registry as itself only.
class CDataBuffer : public virtual IDataHolder, public virtual ISerializable
{
public:
  static constexpr char kClassGUID[] = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

  // Kind codes, as stored under "type".
  enum EKind
  {
    kEmpty = -1,
    kObject = 0,
    kBool = 1,
    kInt = 2,
    kFloat = 3,
    kDouble = 4,
    kString = 5,
    kData = 6
  };

  // An empty buffer (kind -1), with a zeroed byte array of the given length
  // when it is positive.
  explicit CDataBuffer(int length = 0);
  ~CDataBuffer() override;

  CDataBuffer(const CDataBuffer&) = delete;
  CDataBuffer& operator=(const CDataBuffer&) = delete;

  bool GetBool(bool& value) const override;
  bool GetInt(int& value) const override;
  bool GetFloat(float& value) const override;
  bool GetDouble(double& value) const override;
  bool GetString(char*& value) const override;
  bool GetData(unsigned char*& data, int& size) const override;
  // False when no object is held.
  bool GetObject(IDeSerialize& object) const override;

  bool SetBool(const bool& value) override;
  bool SetInt(const int& value) override;
  bool SetFloat(const float& value) override;
  bool SetDouble(const double& value) override;
  bool SetString(const char* value) override;
  // False (nothing changed) for a negative size, or null bytes with a
  // positive size.
  bool SetData(const unsigned char* data, int size) override;
  bool SetObject(const ISerialize& object) override;

  // True when the held value has the same kind and equals the given one.
  virtual bool IsEqual(const bool& value) const;
  virtual bool IsEqual(const int& value) const;
  virtual bool IsEqual(const float& value) const;
  virtual bool IsEqual(const double& value) const;
  // Also true when both the given string and the held content are null.
  virtual bool IsEqual(const char* value) const;
  // Also true when both the given bytes and the held content are null.
  virtual bool IsEqual(const unsigned char* data, int size) const;

  bool Serialize(IWriteDataStream& stream) const override;
  // Whatever fails leaves the buffer empty (kind -1) and returns false: a
  // missing key, an unknown kind, a number whose stored length is not its
  // size, a string whose length does not end at its zero.
  bool DeSerialize(const IReadDataStream& stream) override;

  virtual const char* GetClassGUID() const;

private:
  template <typename T>
  bool GetNumber(EKind kind, T& value) const;
  template <typename T>
  bool SetNumber(EKind kind, const T& value);
  template <typename T>
  bool IsEqualNumber(EKind kind, const T& value) const;
  void Hold(EKind kind, int length, std::unique_ptr<unsigned char[]> bytes, std::unique_ptr<CMemDataObject> object);
  bool Reject(const char* reason);

  int m_length = 0;
  int m_kind = kEmpty;
  std::unique_ptr<unsigned char[]> m_bytes;
  std::unique_ptr<CMemDataObject> m_object;
};

} // namespace Tessel::Serialization
