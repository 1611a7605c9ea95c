#pragma once

#include <unordered_map>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCharStringEquals.h"
#include "foundation/CoreUtilities/CCharStringHash.h"
#include "foundation/Serialization/CSharedDataBuffer.h"
#include "foundation/Serialization/IConstValueCount.h"
#include "foundation/Serialization/IReadWriteDataStream.h"

namespace Tessel::Serialization {

// An undo snapshot: a data object made against the snapshot before it (its
// previous). A written value equal to the previous snapshot's value under
// the key is not copied but shares its record, and a nested object that
// records no change shares the previous nested object whole. Every snapshot
// holds all the keys written into it, so reads never look at the previous
// one, and a snapshot may outlive it once SetPrevious(null) has been called.
//
// IsUnchanged tells whether the snapshot records the previous one's state:
// every value written equalled the previous one, and no key the previous one
// holds was left out. Not locked: one thread at a time.
class CIncrementalMemDataObject : public virtual IReadWriteDataStream, public virtual IConstValueCount
{
public:
  // previous (not owned) is consulted while values are written.
  explicit CIncrementalMemDataObject(const CIncrementalMemDataObject* previous = nullptr);
  ~CIncrementalMemDataObject() override;

  CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
  CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;

  // Reads never convert: a value reads back only as the kind it was written.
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

  // Every write replaces the key's value of any kind. Plain writes fail only
  // for a null key or bytes that cannot be held (the key then keeps its
  // value); WriteObject reports the object's own result and stores nothing
  // when it fails.
  bool WriteBool(const char* key, const bool& value) override;
  bool WriteInt(const char* key, const int& value) override;
  bool WriteFloat(const char* key, const float& value) override;
  bool WriteDouble(const char* key, const double& value) override;
  bool WriteString(const char* key, const char* value) override;
  bool WriteData(const char* key, const unsigned char* data, int size) override;
  bool WriteObject(const char* key, const ISerialize& object) override;

  // Releases every record; the snapshot then counts as changed.
  virtual void Clear();
  virtual bool RemoveKey(const char* key);

  // Replaces the previous snapshot; the snapshot then counts as changed.
  void SetPrevious(const CIncrementalMemDataObject* previous);
  // Starts a new round of writes against the previous snapshot.
  void ResetUnchanged();
  bool IsUnchanged() const;

  int GetValueCount() const override;
  // The record held under the key, or null.
  const CSharedDataBuffer* GetSharedBuffer(const char* key) const;

private:
  using CValueMap = std::unordered_map<Core::CCharString, const CSharedDataBuffer*, CoreUtilities::CCharStringHash,
                                       CoreUtilities::CCharStringEquals>;

  const CIncrementalDataBuffer* Find(const char* key) const;
  const CSharedDataBuffer* FindInPrevious(const char* key) const;
  // Stores the record (one reference handed over) under the key.
  void Insert(const char* key, const CSharedDataBuffer* record);
  template <typename Equal, typename Set>
  bool WritePlain(const char* key, const Equal& equal, const Set& set);
  void ReleaseAll();

  const CIncrementalMemDataObject* m_previous;
  CValueMap m_values;
  bool m_unchanged;
};

} // namespace Tessel::Serialization
