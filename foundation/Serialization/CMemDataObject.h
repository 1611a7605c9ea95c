#pragma once

#include <memory>
#include <unordered_map>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCharStringEquals.h"
#include "foundation/CoreUtilities/CCharStringHash.h"
#include "foundation/Serialization/CDataBuffer.h"
#include "foundation/Serialization/IConstValueCount.h"
#include "foundation/Serialization/IReadWriteDataStream.h"
#include "foundation/Serialization/ISerializable.h"

namespace Tessel::Serialization {

// A data object that keeps its named values in memory, each in a
// CDataBuffer; a nested object is a buffer holding a nested CMemDataObject.
// Reads never convert: a value reads back only as the kind it was written.
// Stored itself (Serialize) as "ItemsCount" and, for each value i in the
// map's order, "ItemName" i (its key) and "Item" i (its buffer). Not locked:
// one thread at a time.
class CMemDataObject : public virtual IReadWriteDataStream,
                       public virtual ISerializable,
                       public virtual IConstValueCount
{
public:
  CMemDataObject();
  ~CMemDataObject() override;

  CMemDataObject(const CMemDataObject&) = delete;
  CMemDataObject& operator=(const CMemDataObject&) = delete;

  bool ReadBool(const char* key, bool& value) const override;
  bool ReadInt(const char* key, int& value) const override;
  bool ReadFloat(const char* key, float& value) const override;
  bool ReadDouble(const char* key, double& value) const override;
  // Null for a string written as null.
  bool ReadString(const char* key, char*& value) const override;
  // Null and 0 for empty data.
  bool ReadData(const char* key, unsigned char*& data, int& size) const override;
  bool ReadObject(const char* key, IDeSerialize& object) const override;

  virtual bool HasKey(const char* key) const;

  // Every write replaces the key's value of any kind. A null string is kept
  // as null. WriteObject keeps what the object writes of itself now and
  // reports true whatever the object's own result.
  bool WriteBool(const char* key, const bool& value) override;
  bool WriteInt(const char* key, const int& value) override;
  bool WriteFloat(const char* key, const float& value) override;
  bool WriteDouble(const char* key, const double& value) override;
  bool WriteString(const char* key, const char* value) override;
  bool WriteData(const char* key, const unsigned char* data, int size) override;
  bool WriteObject(const char* key, const ISerialize& object) override;

  virtual bool RemoveKey(const char* key);
  virtual void Clear();

  bool Serialize(IWriteDataStream& stream) const override;
  // Replaces the content with the stored list. Every item read is kept (the
  // first of two with one key); false when the count or any item or key
  // could not be read. A count that is negative or larger than the stream
  // can hold leaves the object untouched.
  bool DeSerialize(const IReadDataStream& stream) override;

  int GetValueCount() const override;

private:
  using CValueMap = std::unordered_map<Core::CCharString, std::unique_ptr<CDataBuffer>, CoreUtilities::CCharStringHash,
                                       CoreUtilities::CCharStringEquals>;

  const CDataBuffer* Find(const char* key) const;
  bool Store(const char* key, std::unique_ptr<CDataBuffer> buffer, bool stored);

  CValueMap m_values;
};

} // namespace Tessel::Serialization
