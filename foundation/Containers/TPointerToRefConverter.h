#pragma once

namespace Tessel::Containers {

// The converter of a TStdConstIterator over a container of pointers (plain or
// smart, never null) to objects seen as T.
template <typename T>
struct TPointerToRefConverter
{
  template <typename P>
  static const T& Convert(const P& pointer)
  {
    return *pointer;
  }
};

} // namespace Tessel::Containers
