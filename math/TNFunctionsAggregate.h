#pragma once

#include "foundation/Containers/IConstCount.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TNCDynamicVector.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "foundation/Serialization/TDynamicVectorDeSerializer.h"
#include "foundation/Serialization/TVectorSerializer.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"

namespace Tessel::Math {

// An ordered list of sub-functions of interface I (IFunction), any of them
// possibly null, with one owned flag for all of them: the common base of the
// function composition and of the n-ary operations, which give it its value
// (Evaluate), its class (GetClassGUID) and its copy (CloneAggregate).
//
// Stored as the object "functions" holding "itemCount" and one typed-pointer
// record per entry, "item0", "item1"... (a null entry as "isNull" true).
template <class I>
class TNFunctionsAggregate : public virtual I, public virtual Containers::IConstCount
{
public:
  // count null entries; with owned 1 the aggregate deletes every entry it
  // drops, replaces or outlives. A negative count gives no entry.
  TNFunctionsAggregate(int count, int owned) : m_owned(owned) { Resize(count); }

  TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

  ~TNFunctionsAggregate() override { ReleaseEntries(); }

  int GetCount() const override { return m_functions.GetCount(); }

  // Keeps the first count entries (deleting the others when owned) and adds
  // null ones up to count. A negative count empties the list.
  virtual void SetCount(int count) { Resize(count); }

  // A new copy of the same class: the copy holds a clone of every non-null
  // entry at the same index and owns them. Owned by the caller.
  virtual TNFunctionsAggregate* CloneAggregate() const = 0;
  TNFunctionsAggregate* Clone() const override { return CloneAggregate(); }

  // Replaces entry index (deleting the old one when owned) by function, which
  // the aggregate owns when its flag says so. An index outside the list
  // changes nothing and returns false: the caller keeps the function.
  bool SetFunction(int index, const I* function)
  {
    if (index < 0 || index >= GetCount())
      return false;
    if (m_functions[index] != function)
    {
      ReleaseEntry(index);
      m_functions[index] = function;
    }
    return true;
  }

  // Entry index, or null for a null entry or an index outside the list.
  const I* GetFunction(int index) const
  {
    return index >= 0 && index < GetCount() ? m_functions[index] : nullptr;
  }

  int GetOwned() const { return m_owned; }
  // Only the flag changes: set it to 1 only while every entry may be deleted
  // by the aggregate.
  void SetOwned(int owned) { m_owned = owned; }

  // Every key is written even after a failed write; true when all succeeded.
  bool Serialize(Serialization::IWriteDataStream& stream) const override
  {
    const int count = GetCount();
    CRecords records(count);
    for (int i = 0; i < count; ++i)
      records[i] = Serialization::CTypeSerializer(m_functions[i]);
    return stream.WriteObject("functions", Serialization::TVectorSerializer<CRecords>(&records, "item"));
  }

  // Replaces the whole list (deleting the entries held when owned) by the
  // one stored; the new entries are owned. On any failure (a missing or
  // refused count, an item that cannot be read) the aggregate is left empty
  // and whatever the items created is deleted.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    ReleaseEntries();
    m_functions.SetSize(0, true);
    m_owned = 1;

    CReaders readers;
    Serialization::TDynamicVectorDeSerializer<CReaders> list(&readers, "item");
    const bool read = stream.ReadObject("functions", list);
    const int count = readers.GetCount();
    if (!read)
    {
      for (int i = 0; i < count; ++i)
        delete readers[i].GetObject();
      return false;
    }
    m_functions.SetSize(count, true);
    for (int i = 0; i < count; ++i)
      m_functions[i] = readers[i].GetObject();
    return true;
  }

protected:
  // A deep copy owning its entries, whatever the other's flag: what
  // CloneAggregate of each class builds on.
  TNFunctionsAggregate(const TNFunctionsAggregate& other) : m_owned(1)
  {
    const int count = other.GetCount();
    m_functions.SetSize(count, true);
    for (int i = 0; i < count; ++i)
    {
      const I* function = other.m_functions[i];
      m_functions[i] = function != nullptr ? function->Clone() : nullptr;
    }
  }

  // Entry access for the evaluation loops: index within the list.
  const I* GetEntry(int index) const { return m_functions[index]; }

private:
  using CRecords = Core::TNCDynamicVector<Serialization::CTypeSerializer>;
  using CReaders = Core::TNCDynamicVector<Serialization::TRuntimeDeSerializer<I>>;

  void Resize(int count)
  {
    if (count < 0)
      count = 0;
    const int oldCount = GetCount();
    if (count == oldCount)
      return;
    for (int i = count; i < oldCount; ++i)
      ReleaseEntry(i);
    m_functions.SetSize(count, true);
    for (int i = oldCount; i < count; ++i)
      m_functions[i] = nullptr;
  }

  void ReleaseEntry(int index)
  {
    if (m_owned == 1)
      delete m_functions[index];
    m_functions[index] = nullptr;
  }

  void ReleaseEntries()
  {
    for (int i = 0; i < GetCount(); ++i)
      ReleaseEntry(i);
  }

  Core::TDynamicVector<const I*> m_functions;
  int m_owned;
};

} // namespace Tessel::Math
