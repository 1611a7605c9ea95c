#pragma once

namespace Tessel::Containers {

// Walks the values of a container without changing it. A new iterator stands
// at the end: call GoToFirst before reading. GoToNext and GetValue are only
// allowed while not at the end.
template <typename T>
class TIConstValueIterator
{
public:
  virtual bool IsAtEnd() const = 0;
  virtual void GoToEnd() = 0;
  virtual void GoToFirst() = 0;
  virtual void GoToNext() = 0;
  virtual T GetValue() const = 0;
  virtual ~TIConstValueIterator() = default;
};

} // namespace Tessel::Containers
