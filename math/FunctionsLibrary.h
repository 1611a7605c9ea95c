#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The elementary functions of the math language, on single-precision floats.
// Each is also a function object of its own class (TFunction, TBinaryFunction)
// whose template argument is the address of the function here; they are
// defined inline so that those objects evaluate them with one direct call.
//
// No function checks its domain: results follow IEEE single-precision
// arithmetic (a division by zero is an infinity, the logarithm of a negative
// number NaN), with two deliberate exceptions: SquareRoot gives 0 for every
// argument <= 0 and Normalize does not divide by an empty range.
namespace Tessel::Math::FunctionsLibrary {

namespace Detail {
// The logarithm of a base of the NormLog/NormExp family, taken in single
// precision like the rest of the formula. Called with constants, so the
// compiler folds it; a function rather than a static keeps it usable from
// other static initialisers.
inline float Ln(float base) { return std::log(base); }

inline float Truth(bool condition) { return condition ? 1.0f : 0.0f; }
} // namespace Detail

// Functions of one variable.

inline float Identity(float x) { return x; }
inline float Negate(float x) { return -x; }
inline float Square(float x) { return x * x; }
inline float SquareRoot(float x) { return x > 0.0f ? std::sqrt(x) : 0.0f; }
inline float Exp(float x) { return std::exp(x); }
inline float Log(float x) { return std::log(x); }

// The NormLog/NormExp family: with m = 1, 10, 100, 1000 for the plain, 1, 2
// and 3 variants, NormLog(x) = ln(m x + 1) / ln(m + 1) and NormExp(x) =
// (exp(x ln(m + 1)) - 1) / m, mutual inverses mapping 0..1 onto 0..1. The
// 1/m is a multiplication by the float constant, not a division.
inline float NormExp(float x) { return std::exp(x * Detail::Ln(2.0f)) - 1.0f; }
inline float NormLog(float x) { return std::log(x + 1.0f) / Detail::Ln(2.0f); }
inline float NormExp1(float x) { return (std::exp(x * Detail::Ln(11.0f)) - 1.0f) * 0.1f; }
inline float NormLog1(float x) { return std::log(10.0f * x + 1.0f) / Detail::Ln(11.0f); }
inline float NormExp2(float x) { return (std::exp(x * Detail::Ln(101.0f)) - 1.0f) * 0.01f; }
inline float NormLog2(float x) { return std::log(100.0f * x + 1.0f) / Detail::Ln(101.0f); }
inline float NormExp3(float x) { return (std::exp(x * Detail::Ln(1001.0f)) - 1.0f) * 0.001f; }
inline float NormLog3(float x) { return std::log(1000.0f * x + 1.0f) / Detail::Ln(1001.0f); }

// Decibels of an amplitude, computed in double precision.
inline float TodB(float x) { return static_cast<float>(20.0 * std::log10(static_cast<double>(x))); }
inline float FromdB(float x) { return std::pow(10.0f, 0.05f * x); }

inline float Not(float x) { return Detail::Truth(x == 0.0f); }
inline float Cos(float x) { return std::cos(x); }
inline float Sin(float x) { return std::sin(x); }
inline float Tan(float x) { return std::tan(x); }
inline float Cosh(float x) { return std::cosh(x); }
inline float Sinh(float x) { return std::sinh(x); }
inline float Tanh(float x) { return std::tanh(x); }
inline float Floor(float x) { return std::floor(x); }
inline float Ceil(float x) { return std::ceil(x); }

// Halves round away from zero. The result is a 32-bit signed integer: values
// beyond its range saturate at its ends, and NaN stays NaN.
inline float Round(float x)
{
  if (std::isnan(x))
    return x;
  const double shifted = x > 0.0f ? static_cast<double>(x) + 0.5 : static_cast<double>(x) - 0.5;
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  if (shifted >= kMax + 1.0)
    return static_cast<float>(std::numeric_limits<std::int32_t>::max());
  if (shifted <= kMin - 1.0)
    return static_cast<float>(std::numeric_limits<std::int32_t>::min());
  return static_cast<float>(static_cast<std::int32_t>(shifted));
}

inline float Abs(float x) { return std::fabs(x); }

// Functions of two variables. Comparisons and logical functions give exactly
// 1 or 0; an operand is true when it is not 0.

inline float Average(float x, float y) { return (x + y) * 0.5f; }
// A tie returns x.
inline float Max(float x, float y) { return x >= y ? x : y; }
inline float Min(float x, float y) { return x <= y ? x : y; }
inline float Sum(float x, float y) { return x + y; }
inline float Difference(float x, float y) { return x - y; }
inline float Product(float x, float y) { return x * y; }
inline float Power(float x, float y) { return std::pow(x, y); }
inline float Division(float x, float y) { return x / y; }
inline float Module(float x, float y) { return std::sqrt(x * x + y * y); }
inline float Distance(float x, float y) { return std::fabs(x - y); }
inline float Equality(float x, float y) { return Detail::Truth(x == y); }
inline float NotEqual(float x, float y) { return Detail::Truth(x != y); }
inline float LowerThan(float x, float y) { return Detail::Truth(x < y); }
inline float LowerThanEqual(float x, float y) { return Detail::Truth(x <= y); }
inline float GreaterThan(float x, float y) { return Detail::Truth(x > y); }
inline float GreaterThanEqual(float x, float y) { return Detail::Truth(x >= y); }
inline float And(float x, float y) { return Detail::Truth(x != 0.0f && y != 0.0f); }
inline float Or(float x, float y) { return Detail::Truth(x != 0.0f || y != 0.0f); }
inline float X(float x, float /*y*/) { return x; }
inline float Y(float /*x*/, float y) { return y; }

// Range mapping: value in min..max to 0..1 and back. An empty range
// (max = min) gives value - min rather than a division by zero.
inline float Normalize(float value, float min, float max)
{
  return max != min ? (value - min) / (max - min) : value - min;
}

inline float Denormalize(float value, float min, float max) { return (max - min) * value + min; }

} // namespace Tessel::Math::FunctionsLibrary
