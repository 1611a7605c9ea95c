#pragma once

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Serialization {

// Writes a standard container of serialisable elements as a list named N:
// its count under N "Count", then each element in order as an object under
// N followed by its position. The container is borrowed.
template <class TContainer>
class TStdContainerSerializer : public virtual ISerialize
{
public:
  TStdContainerSerializer(const TContainer* container, const char* name) : m_container(container), m_name(name) {}

  // Every write is made; true when all succeeded.
  bool Serialize(IWriteDataStream& stream) const override
  {
    Core::CCharString key;
    CIndexedKey::MakeCountKey(m_name, key);
    bool written = stream.WriteInt(key, static_cast<int>(m_container->size()));
    int index = 0;
    for (const auto& element : *m_container)
    {
      CIndexedKey::MakeItemKey(m_name, index++, key);
      written = stream.WriteObject(key, element) && written;
    }
    return written;
  }

private:
  const TContainer* m_container;
  Core::CCharString m_name;
};

} // namespace Tessel::Serialization
