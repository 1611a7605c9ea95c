#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/Core/CCharString.h"

namespace Tessel::CoreUtilities {

// Hash of a string's text: h = 5h + c over its characters as signed bytes.
struct CCharStringHash
{
  static std::uint32_t Hash(const char* text)
  {
    std::uint32_t h = 0;
    for (; *text != 0; ++text)
      h = 5 * h + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*text)));
    return h;
  }

  std::size_t operator()(const Core::CCharString& s) const { return Hash(s.GetString()); }
  std::size_t operator()(const char* s) const { return Hash(s); }
};

} // namespace Tessel::CoreUtilities
