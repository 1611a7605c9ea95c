#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace Tessel::DataModel {

// The conversions of the capture value wrappers between a target's property
// type and the float that a published parameter carries. Nothing is rounded,
// clamped to a range or cached.

// A property read as the published float: a bool as 0 or 1, an int exactly
// as the nearest float, an enumeration as its value read as an unsigned
// 32-bit number (a value with the top bit set is a large positive number).
// Anything else (a float, a string) is published as it is.
template <typename Value>
auto ToPublishedValue(Value value)
{
  if constexpr (std::is_same_v<Value, bool>)
    return value ? 1.0f : 0.0f;
  else if constexpr (std::is_enum_v<Value>)
    return static_cast<float>(static_cast<std::uint32_t>(value));
  else if constexpr (std::is_integral_v<Value>)
    return static_cast<float>(value);
  else
    return value;
}

// A published float written to a setter taking SetterValue: a bool is true
// for anything that is a number other than 0 or -0; an integer is truncated
// toward zero, saturated at the type's limits, and 0 for a value that is not
// a number (the plain conversion of such values is undefined); an
// enumeration is converted as its underlying integer, then cast, so that a
// setter taking the enumeration can be bound directly. Whether the result
// names one of the enumeration's values is the setter's business.
template <typename SetterValue>
SetterValue ToSetterValue(float value)
{
  static_assert(std::is_arithmetic_v<SetterValue> || std::is_enum_v<SetterValue>,
                "a published parameter is written to a number, a bool or an enumeration");
  if constexpr (std::is_enum_v<SetterValue>)
    return static_cast<SetterValue>(ToSetterValue<std::underlying_type_t<SetterValue>>(value));
  else if constexpr (std::is_same_v<SetterValue, bool>)
    return value == value && value != 0.0f;
  else if constexpr (std::is_integral_v<SetterValue>)
  {
    using Limits = std::numeric_limits<SetterValue>;
    // Both limits as floats: the lowest is exact, the highest rounds up to
    // the next power of two, the first value that no longer fits.
    constexpr float kLowest = static_cast<float>(Limits::lowest());
    constexpr float kBeyondMax = static_cast<float>(Limits::max());
    if (value != value)
      return 0;
    if (value <= kLowest)
      return Limits::lowest();
    if (value >= kBeyondMax)
      return Limits::max();
    return static_cast<SetterValue>(value);
  }
  else
    return static_cast<SetterValue>(value);
}

} // namespace Tessel::DataModel
