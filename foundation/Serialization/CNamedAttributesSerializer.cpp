/*
 * Writes an attribute set as a count followed by one object per pair, keyed 0, 1, 2 and so on.
 * Names and values come from two iterators advanced in step, so the pairing rests on both giving
 * the same order. A null set or a null iterator writes nothing, not even the count.
 */
#include "foundation/Serialization/CNamedAttributesSerializer.h"

#include <memory>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Core/IntToString.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "foundation/Serialization/TSerializableNamedValue.h"

namespace Tessel::Serialization {

using CIterator = Containers::TIConstValueIterator<const char*>;

CNamedAttributesSerializer::CNamedAttributesSerializer(const Containers::CNamedAttributes* attributes)
  : m_attributes(attributes)
{
}

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& stream) const
{
  if (m_attributes == nullptr)
    return true;
  const std::unique_ptr<CIterator> names(m_attributes->GetNameIterator());
  const std::unique_ptr<CIterator> values(m_attributes->GetValueIterator());
  if (names == nullptr || values == nullptr)
    return true;

  int count = 0;
  // The names are walked once just to count them, because the count is written before the pairs.
  for (names->GoToFirst(); !names->IsAtEnd(); names->GoToNext())
    ++count;
  stream.WriteInt("count", count);

  Core::CCharString key;
  int index = 0;
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd() && !values->IsAtEnd();
       names->GoToNext(), values->GoToNext())
  {
    Core::IntToString(index++, key, false);
    stream.WriteObject(key, TSerializableNamedValue<char*>(names->GetValue(), values->GetValue()));
  }
  return true;
}

} // namespace Tessel::Serialization
