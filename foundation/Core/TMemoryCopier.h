#pragma once

#include <cstring>

namespace Tessel::Core {

// Copies vector elements as raw bytes; for plain types only.
template <typename T>
class TMemoryCopier
{
public:
  static void Copy(T* target, const T* source, int count)
  {
    if (count > 0)
      std::memcpy(static_cast<void*>(target), static_cast<const void*>(source), sizeof(T) * static_cast<std::size_t>(count));
  }
};

} // namespace Tessel::Core
