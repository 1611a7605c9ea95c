#pragma once

namespace Tessel::Core {

// Copies vector elements one by one, in index order, with their assignment operator.
template <typename T>
class TEqualOperatorCopier
{
public:
  static void Copy(T* target, const T* source, int count)
  {
    for (int i = 0; i < count; ++i)
      target[i] = source[i];
  }
};

} // namespace Tessel::Core
