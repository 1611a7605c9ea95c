#pragma once

namespace Tessel::Containers {

// Takes the key text out of a map entry (TPair, the map's value_type) for
// TStdConstValueIterator: the key is a C string or converts to one, as
// CCharString does. The text belongs to the map.
template <typename TPair>
struct TStdPairFirstValueAccess
{
  static const char* Get(const TPair& entry) { return entry.first; }
};

} // namespace Tessel::Containers
