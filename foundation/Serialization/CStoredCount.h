#pragma once

namespace Tessel::Serialization {

class IReadDataStream;

// Reads the item count of a stored list, which comes from a file and is not
// to be trusted: every reader checks it before it sizes or walks anything.
class CStoredCount
{
public:
  enum EResult
  {
    kMissing,  // no count under the key
    kRejected, // negative, or more items than the stream can hold (logged)
    kValid
  };

  // The most items a stream that cannot count its values
  // (IConstValueCount) is trusted to hold.
  static constexpr int kMaxUncounted = 1 << 16;

  // Reads the count under the key into count (left untouched unless valid).
  static EResult Read(const IReadDataStream& stream, const char* key, int& count);
};

} // namespace Tessel::Serialization
