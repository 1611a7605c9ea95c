#pragma once

#include <cstdint>

// The host's exit statuses and the bounds of what its commands take.
//
// Threads: constants, read from any thread.
namespace HostLimits {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr int32_t kSampleRate = 44100;
// The name lengths hosts ask for, in characters (each buffer holds one more
// byte for the terminating zero).
constexpr int32_t kNameLengths[] = {31, 16, 8, 4};
constexpr int32_t kLongestName = 31;
constexpr int32_t kValueTextLength = 31;
// A stepped control of at most this many steps has its step texts listed,
// and taken as values.
constexpr int32_t kMostListedSteps = 32;

constexpr int32_t kDefaultBlock = 512;
constexpr int32_t kLargestBlock = 65536;
constexpr int32_t kLowestRate = 1000;
constexpr int32_t kHighestRate = 768000;
constexpr double kDefaultSeconds = 4.0;
constexpr double kLongestSeconds = 600.0;

} // namespace HostLimits
