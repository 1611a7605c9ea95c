#pragma once

#include <type_traits>
#include <utility>

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/IReadDataStream.h"

namespace Tessel::Serialization {

// Reads the elements of a list named N into a dynamic vector of its current
// count: element i from N i, as a float for a vector of floats and as an
// object (IDeSerialize) otherwise. Reads no count; an element whose key is
// missing keeps its value. The vector is borrowed.
template <class TVector>
class TVectorDeSerializer : public virtual IDeSerialize
{
public:
  using CElement = std::remove_pointer_t<decltype(std::declval<TVector&>().GetData())>;

  TVectorDeSerializer(TVector* vector, const char* name) : m_vector(vector), m_name(name) {}

  // Every element is read; true when all were (also for no element).
  bool DeSerialize(const IReadDataStream& stream) override { return ReadElements(stream); }

protected:
  bool ReadElements(const IReadDataStream& stream)
  {
    Core::CCharString key;
    bool read = true;
    const int count = m_vector->GetCount();
    for (int index = 0; index < count; ++index)
    {
      CIndexedKey::MakeItemKey(m_name, index, key);
      if constexpr (std::is_same_v<CElement, float>)
        read = stream.ReadFloat(key, (*m_vector)[index]) && read;
      else
        read = stream.ReadObject(key, (*m_vector)[index]) && read;
    }
    return read;
  }

  TVector* m_vector;
  Core::CCharString m_name;
};

} // namespace Tessel::Serialization
