/*
 * Looks up a format's channel count in a table indexed by code: kChannelFormat5_1, code 6, gives
 * 6.
 */
#include "platform/HostLibrary/ChannelFormats.h"

namespace Tessel::Platform::HostLibrary {

int32_t ChannelCountOfFormat(int32_t format)
{
  static constexpr int32_t kCounts[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8};
  if (format < 0 || format >= static_cast<int32_t>(sizeof(kCounts) / sizeof(kCounts[0])))
    return 0;
  return kCounts[format];
}

} // namespace Tessel::Platform::HostLibrary
