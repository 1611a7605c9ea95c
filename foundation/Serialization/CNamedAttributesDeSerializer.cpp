/*
 * Refills a borrowed attribute set from a counted list of name and value objects. The count is
 * checked first and the set is cleared only afterwards, so a rejected count costs no data. Each
 * pair is then read from the object keyed by its index.
 */
#include "foundation/Serialization/CNamedAttributesDeSerializer.h"

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Core/IntToString.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/TSerializableNamedValue.h"

namespace Tessel::Serialization {

CNamedAttributesDeSerializer::CNamedAttributesDeSerializer(Containers::CNamedAttributes* attributes)
  : m_attributes(attributes)
{
}

bool CNamedAttributesDeSerializer::DeSerialize(const IReadDataStream& stream)
{
  if (m_attributes == nullptr)
    return false;
  int count = 0;
  switch (CStoredCount::Read(stream, "count", count))
  {
  case CStoredCount::kMissing:
    m_attributes->Clear();
    return true;
  case CStoredCount::kRejected:
    return false;
  case CStoredCount::kValid:
    break;
  }

  m_attributes->Clear();
  bool read = true;
  Core::CCharString key;
  for (int index = 0; index < count; ++index)
  {
    TSerializableNamedValue<char*> pair;
    Core::IntToString(index, key, false);
    // One bad pair lowers the result without ending the loop: if pair 1 of 3 fails, 0 and 2 are
    // still set.
    if (stream.ReadObject(key, pair) && pair.GetName()[0] != 0)
      m_attributes->SetValue(pair.GetName(), pair.GetValue());
    else
      read = false;
  }
  return read;
}

} // namespace Tessel::Serialization
