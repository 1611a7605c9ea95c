#pragma once

namespace Tessel::Containers {

// Walks a sequence of objects seen as T without changing it. A new iterator
// may stand anywhere: call First before reading. Next and Current are only
// allowed while IsDone is false.
template <typename T>
class TIConstIterator
{
public:
  // True past the last element.
  virtual bool IsDone() const = 0;
  virtual void ToEnd() = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual const T& Current() const = 0;
  virtual ~TIConstIterator() = default;
};

} // namespace Tessel::Containers
