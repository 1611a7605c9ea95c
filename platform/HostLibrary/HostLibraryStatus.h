#pragma once

#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// Results of the library's calls: 0 is success, every failure is negative.
enum : int32_t
{
  kNoError = 0,
  kErrBadArgument = -1,
  kErrUnknownControl = -2,
  kErrUnknownChunk = -3,
  kErrNoHost = -4,
  kErrMIDIUnavailable = -5,
  kErrMIDIBufferFull = -6,
  kErrAlreadyDefined = -7,
  kErrNoEffectType = -8,
  kErrControlsFixed = -9,
};

} // namespace Tessel::Platform::HostLibrary
