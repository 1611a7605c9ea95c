#pragma once

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/TVectorDeSerializer.h"

namespace Tessel::Serialization {

// Reads a list named N into a dynamic vector sized by the stored count
// (N "Count"): a missing count, or one that is negative or larger than the
// stream can hold, gives false and leaves the vector untouched; otherwise the
// vector takes the count (elements it already had keep their values) and its
// elements are read as by TVectorDeSerializer.
template <class TVector>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<TVector>
{
public:
  TDynamicVectorDeSerializer(TVector* vector, const char* name) : TVectorDeSerializer<TVector>(vector, name) {}

  bool DeSerialize(const IReadDataStream& stream) override
  {
    Core::CCharString key;
    CIndexedKey::MakeCountKey(this->m_name, key);
    int count = 0;
    if (CStoredCount::Read(stream, key, count) != CStoredCount::kValid)
      return false;
    this->m_vector->SetSize(count, true);
    return this->ReadElements(stream);
  }
};

} // namespace Tessel::Serialization
