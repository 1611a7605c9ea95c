#pragma once

#include <type_traits>
#include <utility>

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Serialization {

// Writes a dynamic vector as a list named N: its count under N "Count", then
// element i under N i, as a float for a vector of floats and as an object
// (ISerialize) otherwise. The vector is borrowed.
template <class TVector>
class TVectorSerializer : public virtual ISerialize
{
public:
  using CElement = std::remove_pointer_t<decltype(std::declval<const TVector&>().GetData())>;

  TVectorSerializer(const TVector* vector, const char* name) : m_vector(vector), m_name(name) {}

  // Every write is made; true when all succeeded.
  bool Serialize(IWriteDataStream& stream) const override
  {
    Core::CCharString key;
    CIndexedKey::MakeCountKey(m_name, key);
    const int count = m_vector->GetCount();
    bool written = stream.WriteInt(key, count);
    for (int index = 0; index < count; ++index)
    {
      CIndexedKey::MakeItemKey(m_name, index, key);
      if constexpr (std::is_same_v<std::remove_const_t<CElement>, float>)
        written = stream.WriteFloat(key, (*m_vector)[index]) && written;
      else
        written = stream.WriteObject(key, (*m_vector)[index]) && written;
    }
    return written;
  }

private:
  const TVector* m_vector;
  Core::CCharString m_name;
};

} // namespace Tessel::Serialization
