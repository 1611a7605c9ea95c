/*
 * Builds list keys by overwriting the caller's string, so one string can serve a whole loop; a
 * null name acts as an empty one.
 */
#include "foundation/Serialization/CIndexedKey.h"

#include "foundation/Core/IntToString.h"

namespace Tessel::Serialization {

void CIndexedKey::MakeItemKey(const char* name, int index, Core::CCharString& key)
{
  Core::CCharString digits;
  Core::IntToString(index, digits, false);
  key.Assign(name != nullptr ? name : "", false);
  key.AppendString(digits);
}

void CIndexedKey::MakeCountKey(const char* name, Core::CCharString& key)
{
  key.Assign(name != nullptr ? name : "", false);
  key.Append("Count");
}

} // namespace Tessel::Serialization
