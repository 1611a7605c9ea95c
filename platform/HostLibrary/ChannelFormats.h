#pragma once

#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// Channel format codes of an effect type's input and output sides.
enum : int32_t
{
  kChannelFormatNone = -1,
  kChannelFormatMono = 0,
  kChannelFormatStereo = 1,
  kChannelFormatLCR = 2,
  kChannelFormatQuad = 3,
  kChannelFormatLCRS = 4,
  kChannelFormat5_0 = 5,
  kChannelFormat5_1 = 6,
  kChannelFormat6_0 = 7,
  kChannelFormat6_1 = 8,
  kChannelFormat7_0 = 9,
  kChannelFormat7_1 = 10,
};

// The number of channels of a format; 0 for kChannelFormatNone and any
// unknown code.
int32_t ChannelCountOfFormat(int32_t format);

} // namespace Tessel::Platform::HostLibrary
