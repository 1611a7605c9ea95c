#pragma once

#include <limits>

namespace Tessel::Testing {

// The float values that tests feed to code which must refuse or pass them on.
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

} // namespace Tessel::Testing
