#pragma once

#include <string_view>

namespace Tessel::Runtime {

// True for a registry-format GUID: "{8-4-4-4-12}" hexadecimal digits, 38
// characters. Digits of either case are accepted; lookups still compare the
// text exactly, case included.
constexpr bool IsRegistryGUID(std::string_view text)
{
  constexpr std::string_view pattern = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
  if (text.size() != pattern.size())
    return false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
  {
    const char c = text[i];
    if (pattern[i] != 'x')
    {
      if (c != pattern[i])
        return false;
    }
    else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
      return false;
  }
  return true;
}

} // namespace Tessel::Runtime
