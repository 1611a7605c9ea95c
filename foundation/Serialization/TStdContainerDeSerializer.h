#pragma once

#include <utility>

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/IReadDataStream.h"

namespace Tessel::Serialization {

// Reads a list named N into a standard container, appending to what it holds:
// each element is read into a new default element and appended while every
// read so far has succeeded; after the first failure the remaining elements
// are still read but no longer appended. A negative count reads as an empty
// list (true); a missing count, or one larger than the stream can hold,
// gives false and appends nothing. The container is borrowed.
template <class TContainer>
class TStdContainerDeSerializer : public virtual IDeSerialize
{
public:
  TStdContainerDeSerializer(TContainer* container, const char* name) : m_container(container), m_name(name) {}

  bool DeSerialize(const IReadDataStream& stream) override
  {
    Core::CCharString key;
    CIndexedKey::MakeCountKey(m_name, key);
    int count = 0;
    if (!stream.ReadInt(key, count))
      return false;
    if (count <= 0)
      return true;
    if (CStoredCount::Read(stream, key, count) != CStoredCount::kValid)
      return false;
    bool read = true;
    for (int index = 0; index < count; ++index)
    {
      typename TContainer::value_type element;
      CIndexedKey::MakeItemKey(m_name, index, key);
      read = stream.ReadObject(key, element) && read;
      if (read)
        m_container->push_back(std::move(element));
    }
    return read;
  }

private:
  TContainer* m_container;
  Core::CCharString m_name;
};

} // namespace Tessel::Serialization
