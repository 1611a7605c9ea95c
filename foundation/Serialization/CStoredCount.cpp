/*
 * Reads a list's item count and checks it against what the stream can hold, before a caller loops
 * over it.
 */
#include "foundation/Serialization/CStoredCount.h"

#include <cstdio>

#include "foundation/Serialization/IConstValueCount.h"
#include "foundation/Serialization/IReadDataStream.h"

namespace Tessel::Serialization {

CStoredCount::EResult CStoredCount::Read(const IReadDataStream& stream, const char* key, int& count)
{
  int stored = 0;
  if (!stream.ReadInt(key, stored))
    return kMissing;
  // A stream that counts its values sets the limit: with 5 values, 5 passes and 6 is rejected.
  // Others get the fixed cap.
  const IConstValueCount* values = dynamic_cast<const IConstValueCount*>(&stream);
  const int limit = values != nullptr ? values->GetValueCount() : kMaxUncounted;
  if (stored < 0 || stored > limit)
  {
    std::fprintf(stderr, "Data object: count \"%s\" of %d items is negative or more than the %d the object can hold; "
                 "the list is not read\n", key, stored, limit);
    return kRejected;
  }
  count = stored;
  return kValid;
}

} // namespace Tessel::Serialization
