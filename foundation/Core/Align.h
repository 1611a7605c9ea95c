#pragma once

#include <cstdint>

namespace Tessel::Core::Align {

// Where text sits in its box. The underlying type is 32 bits so that any
// stored value is valid: every value other than top and bottom (left and
// right) centres.
enum EVAlign : std::int32_t
{
  kVAlignTop = 0,
  kVAlignCenter = 1,
  kVAlignBottom = 2,
};

enum EHAlign : std::int32_t
{
  kHAlignLeft = 0,
  kHAlignCenter = 1,
  kHAlignRight = 2,
};

} // namespace Tessel::Core::Align
