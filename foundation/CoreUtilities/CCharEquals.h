#pragma once

#include <cstring>

namespace Tessel::CoreUtilities {

// Equality of two C strings by content, for maps keyed by const char*.
struct CCharEquals
{
  bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) == 0; }
};

} // namespace Tessel::CoreUtilities
