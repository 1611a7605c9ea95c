#pragma once

#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// A plug-in view's rectangle in the host window, in pixels.
struct SViewRect
{
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

inline bool operator==(const SViewRect& a, const SViewRect& b)
{
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

inline bool operator!=(const SViewRect& a, const SViewRect& b)
{
  return !(a == b);
}

} // namespace Tessel::Platform::HostLibrary
