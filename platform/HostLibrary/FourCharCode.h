#pragma once

#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// A four-character code as one 32-bit value, first character in the high
// byte: FourCharCode("qrvn"). Spelled out because multi-character literals
// are implementation-defined.
constexpr uint32_t FourCharCode(const char (&code)[5])
{
  return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

} // namespace Tessel::Platform::HostLibrary
