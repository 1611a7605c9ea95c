#pragma once

namespace Tessel::Layout {

// How a group arranges its children. Stored as an int: any other value
// places nothing.
enum ELayoutType : int
{
  kLayoutHorizontal = 0,
  kLayoutVertical = 1,
  kLayoutStack = 2,
};

} // namespace Tessel::Layout
