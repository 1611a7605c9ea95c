#pragma once

namespace Tessel::Serialization {

// A data object that can tell how many values it holds (of every kind,
// nested objects included). Readers of stored lists bound the counts they
// read by it: a list cannot have more items than its object has values.
class IConstValueCount
{
public:
  virtual int GetValueCount() const = 0;
  virtual ~IConstValueCount() = default;
};

} // namespace Tessel::Serialization
