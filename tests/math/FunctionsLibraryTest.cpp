/*
 * Checks the library's plain float functions against tables of inputs and expected results,
 * including signed zeros, infinities and NaN. The tables of one-argument and two-argument
 * functions hold function pointers, and their loops pass each result to one comparison helper that
 * picks the rule from the expected value and the tolerance. Separate tests cover relations between
 * functions: the normalized logarithms and exponentials undo each other, their curvature is
 * ordered, and range normalization can be reversed.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "math/FunctionsLibrary.h"
#include "tests/support/FloatLimits.h"

namespace Tessel::Math {
namespace {

namespace Lib = FunctionsLibrary;

using Tessel::Testing::kInf;
using Tessel::Testing::kNaN;
// Exact match, the sign of a zero included.
constexpr float kExact = 0.0f;

// NaN expects NaN; kExact expects the same float bit for bit (so -0 differs
// from +0); otherwise within tolerance.
::testing::AssertionResult Matches(float actual, float expected, float tolerance)
{
  // The NaN test has to come first, because NaN compares unequal even to itself; rows that expect
  // NaN therefore never reach their tolerance, which is 0 like kExact. Rows that expect an
  // infinity need kExact: inf - inf is NaN, and NaN <= tolerance is false, so a correct infinity
  // would fail the tolerance branch. A NaN result where a number is expected fails in both
  // remaining branches.
  const bool ok = std::isnan(expected)   ? std::isnan(actual)
                  : tolerance == kExact ? actual == expected && std::signbit(actual) == std::signbit(expected)
                                         : std::fabs(actual - expected) <= tolerance;
  if (ok)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual << (std::signbit(actual) ? " (sign set)" : "")
                                       << ", expected " << expected;
}

// One table row: the function is called with x and its result compared with expected. The name
// serves only the failure message, since a function pointer prints nothing useful.
struct SUnaryCase
{
  const char* name;
  float (*function)(float);
  float x;
  float expected;
  float tolerance;
};

TEST(FunctionsLibraryTest, FunctionsOfOneVariable)
{
  // The small tolerances are steps of float just above 1: 1.2e-7 admits one step and 2.4e-7 two.
  // In the Round rows, 16777215 is 2^24 - 1, where adding 0.5 in float would already round up to
  // 16777216, so the row demands that large whole numbers come back unchanged. The upper limit
  // reads 2147483648 because float cannot hold 2147483647. Round(-0.49) must give +0, while
  // Ceil(-0.5) must keep the sign and give -0; kExact tells these apart.
  const SUnaryCase cases[] = {
    {"Identity", Lib::Identity, -2.5f, -2.5f, kExact},
    {"Negate", Lib::Negate, 3.0f, -3.0f, kExact},
    {"Negate", Lib::Negate, 0.0f, -0.0f, kExact},  // the sign bit flips
    {"Negate", Lib::Negate, -0.0f, 0.0f, kExact},
    {"Square", Lib::Square, -3.0f, 9.0f, kExact},
    // Square roots of negatives give 0, never NaN.
    {"SquareRoot", Lib::SquareRoot, 9.0f, 3.0f, kExact},
    {"SquareRoot", Lib::SquareRoot, 0.0f, 0.0f, kExact},
    {"SquareRoot", Lib::SquareRoot, -4.0f, 0.0f, kExact},
    {"SquareRoot", Lib::SquareRoot, -kInf, 0.0f, kExact},
    {"SquareRoot", Lib::SquareRoot, kNaN, 0.0f, kExact},
    {"Exp", Lib::Exp, 0.0f, 1.0f, kExact},
    {"Exp", Lib::Exp, 1.0f, 2.7182817f, 1e-6f},
    {"Log", Lib::Log, 1.0f, 0.0f, kExact},
    {"Log", Lib::Log, 0.0f, -kInf, kExact},
    {"Log", Lib::Log, -1.0f, kNaN, 0.0f},
    // The NormLog/NormExp family maps 0 to 0 and 1 to 1.
    {"NormLog", Lib::NormLog, 0.0f, 0.0f, kExact},
    {"NormLog", Lib::NormLog, 1.0f, 1.0f, kExact},
    {"NormLog", Lib::NormLog, -1.0f, -kInf, kExact},
    {"NormLog", Lib::NormLog, -2.0f, kNaN, 0.0f},
    {"NormExp", Lib::NormExp, 0.0f, 0.0f, kExact},
    {"NormExp", Lib::NormExp, 1.0f, 1.0f, 1.2e-7f},
    {"NormLog1", Lib::NormLog1, 0.0f, 0.0f, kExact},
    {"NormLog1", Lib::NormLog1, 1.0f, 1.0f, kExact},
    {"NormExp1", Lib::NormExp1, 1.0f, 1.0f, 2.4e-7f},
    {"NormLog2", Lib::NormLog2, 1.0f, 1.0f, kExact},
    {"NormExp2", Lib::NormExp2, 1.0f, 1.0f, 2.4e-7f},
    {"NormLog3", Lib::NormLog3, 0.0f, 0.0f, kExact},
    {"NormLog3", Lib::NormLog3, 1.0f, 1.0f, kExact},
    {"NormLog3", Lib::NormLog3, 0.1f, 0.66801047f, 1e-6f},  // ln 101 / ln 1001
    {"NormLog3", Lib::NormLog3, -0.001f, -kInf, kExact},
    {"NormExp3", Lib::NormExp3, 0.0f, 0.0f, kExact},
    {"NormExp3", Lib::NormExp3, 0.5f, 0.030638584f, 1e-7f},  // (sqrt 1001 - 1) / 1000
    {"NormExp3", Lib::NormExp3, 1.0f, 1.0f, 2.4e-7f},
    {"TodB", Lib::TodB, 1.0f, 0.0f, kExact},
    {"TodB", Lib::TodB, 0.5f, -6.0205999f, 1e-6f},
    {"TodB", Lib::TodB, 10.0f, 20.0f, kExact},
    {"TodB", Lib::TodB, 0.0f, -kInf, kExact},
    {"TodB", Lib::TodB, -1.0f, kNaN, 0.0f},
    {"FromdB", Lib::FromdB, 0.0f, 1.0f, kExact},
    {"FromdB", Lib::FromdB, -6.0206f, 0.5f, 1e-6f},
    {"FromdB", Lib::FromdB, 20.0f, 10.0f, 1e-6f},
    {"Not", Lib::Not, 0.0f, 1.0f, kExact},
    {"Not", Lib::Not, -0.0f, 1.0f, kExact},
    {"Not", Lib::Not, 0.001f, 0.0f, kExact},
    {"Not", Lib::Not, -3.0f, 0.0f, kExact},
    {"Cos", Lib::Cos, 0.0f, 1.0f, kExact},
    {"Cos", Lib::Cos, 3.14159265f, -1.0f, 1e-6f},
    {"Sin", Lib::Sin, 1.57079633f, 1.0f, 1e-6f},
    {"Tan", Lib::Tan, 0.78539816f, 1.0f, 1e-6f},
    {"Cosh", Lib::Cosh, 0.0f, 1.0f, kExact},
    {"Sinh", Lib::Sinh, 1.0f, 1.1752012f, 1e-6f},
    {"Tanh", Lib::Tanh, 100.0f, 1.0f, kExact},
    {"Floor", Lib::Floor, -0.5f, -1.0f, kExact},
    {"Floor", Lib::Floor, 2.7f, 2.0f, kExact},
    {"Ceil", Lib::Ceil, 2.1f, 3.0f, kExact},
    {"Ceil", Lib::Ceil, -0.5f, -0.0f, kExact},
    // Halves go away from zero.
    {"Round", Lib::Round, 2.5f, 3.0f, kExact},
    {"Round", Lib::Round, -2.5f, -3.0f, kExact},
    {"Round", Lib::Round, 0.49f, 0.0f, kExact},
    {"Round", Lib::Round, -0.49f, 0.0f, kExact},
    {"Round", Lib::Round, -0.5f, -1.0f, kExact},
    {"Round", Lib::Round, 0.5f, 1.0f, kExact},
    {"Round", Lib::Round, 0.0f, 0.0f, kExact},
    {"Round", Lib::Round, 1.4999999f, 1.0f, kExact},
    {"Round", Lib::Round, 16777215.0f, 16777215.0f, kExact},
    // Beyond the 32-bit range the result stays at its ends; NaN stays NaN.
    {"Round", Lib::Round, 3e9f, 2147483648.0f, kExact},
    {"Round", Lib::Round, -3e9f, -2147483648.0f, kExact},
    {"Round", Lib::Round, kInf, 2147483648.0f, kExact},
    {"Round", Lib::Round, -kInf, -2147483648.0f, kExact},
    {"Round", Lib::Round, kNaN, kNaN, 0.0f},
    {"Abs", Lib::Abs, -2.0f, 2.0f, kExact},
    {"Abs", Lib::Abs, -0.0f, 0.0f, kExact},  // the sign bit clears
  };
  for (const SUnaryCase& c : cases)
    EXPECT_TRUE(Matches(c.function(c.x), c.expected, c.tolerance)) << c.name << "(" << c.x << ")";
}

// Runs each pair in both orders, since an error in one function can be magnified by the other.
// With NormLog3 as ln(1 + 1000x) / ln 1001, the slope at 0 is 1000 / ln 1001, about 145, so a
// small error of NormExp3 near 0 grows by that factor when the logarithm follows it.
TEST(FunctionsLibraryTest, NormExpInvertsNormLog)
{
  struct SPair
  {
    const char* name;
    float (*log)(float);
    float (*exp)(float);
  };
  // A logarithm must stand beside the exponential of the same base; mixing variants would still
  // agree at 0 and 1 but not between them.
  const SPair pairs[] = {
    {"plain", Lib::NormLog, Lib::NormExp},
    {"1", Lib::NormLog1, Lib::NormExp1},
    {"2", Lib::NormLog2, Lib::NormExp2},
    {"3", Lib::NormLog3, Lib::NormExp3},
  };
  for (const SPair& pair : pairs)
    for (float x : {0.0f, 0.001f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f})
    {
      EXPECT_NEAR(pair.exp(pair.log(x)), x, 2e-6f) << pair.name << " at " << x;
      EXPECT_NEAR(pair.log(pair.exp(x)), x, 2e-6f) << pair.name << " at " << x;
    }
}

TEST(FunctionsLibraryTest, CurvatureGrowsWithTheBase)
{
  // At 0.5 each stronger logarithm lies higher and each stronger exponential
  // lower.
  EXPECT_LT(0.5f, Lib::NormLog(0.5f));
  // Comparing neighbours strictly orders the whole family. Two variants sharing a base, or
  // swapped, would pass the endpoint rows above, because they also map 0 to 0 and 1 to 1; only a
  // point in between separates them. NormLog3(0.5) is about 0.90, and NormExp3(0.5) about 0.031.
  EXPECT_LT(Lib::NormLog(0.5f), Lib::NormLog1(0.5f));
  EXPECT_LT(Lib::NormLog1(0.5f), Lib::NormLog2(0.5f));
  EXPECT_LT(Lib::NormLog2(0.5f), Lib::NormLog3(0.5f));
  EXPECT_GT(0.5f, Lib::NormExp(0.5f));
  EXPECT_GT(Lib::NormExp(0.5f), Lib::NormExp1(0.5f));
  EXPECT_GT(Lib::NormExp1(0.5f), Lib::NormExp2(0.5f));
  EXPECT_GT(Lib::NormExp2(0.5f), Lib::NormExp3(0.5f));
}

// The two-argument counterpart of SUnaryCase. The order of x and y matters for functions such as
// Difference, Power and Division.
struct SBinaryCase
{
  const char* name;
  float (*function)(float, float);
  float x;
  float y;
  float expected;
  float tolerance;
};

TEST(FunctionsLibraryTest, FunctionsOfTwoVariables)
{
  // Comparisons and logic functions return 1 or 0 as a float, and any nonzero input counts as
  // true, negatives included: And(2, -1) is 1. Equality uses numeric comparison, so 0 equals -0,
  // although Matches itself would tell them apart. Division by zero follows IEEE rules, giving a
  // signed infinity or, for 0 / 0, NaN. Power of a negative base with a fractional exponent is
  // NaN, so no real cube root of -8 is given. Module is the length of the vector (x, y): sqrt(9 +
  // 16) = 5.
  const SBinaryCase cases[] = {
    {"Average", Lib::Average, 1.0f, 2.0f, 1.5f, kExact},
    {"Max", Lib::Max, 1.0f, 2.0f, 2.0f, kExact},
    {"Max", Lib::Max, 2.0f, 1.0f, 2.0f, kExact},
    // Ties return x, told apart by the sign of zero.
    {"Max", Lib::Max, -0.0f, 0.0f, -0.0f, kExact},
    {"Max", Lib::Max, 0.0f, -0.0f, 0.0f, kExact},
    {"Min", Lib::Min, 1.0f, 2.0f, 1.0f, kExact},
    {"Min", Lib::Min, 2.0f, 1.0f, 1.0f, kExact},
    {"Min", Lib::Min, -0.0f, 0.0f, -0.0f, kExact},
    {"Min", Lib::Min, 0.0f, -0.0f, 0.0f, kExact},
    {"Sum", Lib::Sum, 1.5f, 2.0f, 3.5f, kExact},
    {"Difference", Lib::Difference, 1.5f, 2.0f, -0.5f, kExact},
    {"Product", Lib::Product, 1.5f, -2.0f, -3.0f, kExact},
    {"Power", Lib::Power, 2.0f, 10.0f, 1024.0f, kExact},
    {"Power", Lib::Power, 9.0f, 0.5f, 3.0f, kExact},
    {"Power", Lib::Power, -8.0f, 1.0f / 3.0f, kNaN, 0.0f},
    {"Power", Lib::Power, 0.0f, -1.0f, kInf, kExact},
    {"Division", Lib::Division, 1.0f, 4.0f, 0.25f, kExact},
    {"Division", Lib::Division, 1.0f, 0.0f, kInf, kExact},
    {"Division", Lib::Division, -1.0f, 0.0f, -kInf, kExact},
    {"Division", Lib::Division, 0.0f, 0.0f, kNaN, 0.0f},
    {"Module", Lib::Module, 3.0f, 4.0f, 5.0f, kExact},
    {"Module", Lib::Module, -3.0f, -4.0f, 5.0f, kExact},
    {"Distance", Lib::Distance, 2.0f, 5.0f, 3.0f, kExact},
    {"Distance", Lib::Distance, 5.0f, 2.0f, 3.0f, kExact},
    {"Equality", Lib::Equality, 1.0f, 1.0f, 1.0f, kExact},
    {"Equality", Lib::Equality, 1.0f, 2.0f, 0.0f, kExact},
    {"Equality", Lib::Equality, 0.0f, -0.0f, 1.0f, kExact},
    {"NotEqual", Lib::NotEqual, 1.0f, 2.0f, 1.0f, kExact},
    {"NotEqual", Lib::NotEqual, 1.0f, 1.0f, 0.0f, kExact},
    {"LowerThan", Lib::LowerThan, 1.0f, 2.0f, 1.0f, kExact},
    {"LowerThan", Lib::LowerThan, 1.0f, 1.0f, 0.0f, kExact},
    {"LowerThanEqual", Lib::LowerThanEqual, 1.0f, 1.0f, 1.0f, kExact},
    {"LowerThanEqual", Lib::LowerThanEqual, 2.0f, 1.0f, 0.0f, kExact},
    {"GreaterThan", Lib::GreaterThan, 1.0f, 1.0f, 0.0f, kExact},
    {"GreaterThan", Lib::GreaterThan, 2.0f, 1.0f, 1.0f, kExact},
    {"GreaterThanEqual", Lib::GreaterThanEqual, 1.0f, 1.0f, 1.0f, kExact},
    {"GreaterThanEqual", Lib::GreaterThanEqual, 1.0f, 2.0f, 0.0f, kExact},
    {"And", Lib::And, 2.0f, -1.0f, 1.0f, kExact},
    {"And", Lib::And, 0.0f, 5.0f, 0.0f, kExact},
    {"And", Lib::And, 5.0f, 0.0f, 0.0f, kExact},
    {"And", Lib::And, 0.0f, 0.0f, 0.0f, kExact},
    {"Or", Lib::Or, 0.0f, 0.0f, 0.0f, kExact},
    {"Or", Lib::Or, 0.0f, -2.0f, 1.0f, kExact},
    {"Or", Lib::Or, 3.0f, 0.0f, 1.0f, kExact},
    {"Or", Lib::Or, 3.0f, 4.0f, 1.0f, kExact},
    {"X", Lib::X, 1.0f, 2.0f, 1.0f, kExact},
    {"Y", Lib::Y, 1.0f, 2.0f, 2.0f, kExact},
  };
  for (const SBinaryCase& c : cases)
    EXPECT_TRUE(Matches(c.function(c.x, c.y), c.expected, c.tolerance))
      << c.name << "(" << c.x << ", " << c.y << ")";
}

// Normalize yields (value - min) / (max - min), so 50 in the range -10 to 30 gives 60 / 40 = 1.5.
// Reversed limits need no special case: 0.75 from 1 to 0 gives -0.25 / -1 = 0.25. The inputs are
// chosen so that exact comparison holds.
TEST(FunctionsLibraryTest, NormalizeAndDenormalizeMapARangeOntoZeroToOne)
{
  struct SCase
  {
    float value;
    float min;
    float max;
    float normalized;
  };
  const SCase cases[] = {
    {0.5f, 0.0f, 2.0f, 0.25f},
    {-10.0f, -10.0f, 30.0f, 0.0f},
    {30.0f, -10.0f, 30.0f, 1.0f},
    {50.0f, -10.0f, 30.0f, 1.5f},   // outside the range: no clipping
    {0.75f, 1.0f, 0.0f, 0.25f},     // a reversed range
    {5.0f, 2.0f, 2.0f, 3.0f},       // an empty range gives value - min, not a division by zero
    {2.0f, 2.0f, 2.0f, 0.0f},
  };
  for (const SCase& c : cases)
  {
    EXPECT_TRUE(Matches(Lib::Normalize(c.value, c.min, c.max), c.normalized, kExact))
      << "Normalize(" << c.value << ", " << c.min << ", " << c.max << ")";
    // An empty range cannot be reversed: 5 in the range 2 to 2 normalizes to 3, but scaling by a
    // width of 0 leads back to 2, not 5.
    if (c.max != c.min)
    {
      EXPECT_TRUE(Matches(Lib::Denormalize(c.normalized, c.min, c.max), c.value, kExact))
        << "Denormalize(" << c.normalized << ", " << c.min << ", " << c.max << ")";
    }
  }
  EXPECT_EQ(Lib::Denormalize(0.25f, 0.0f, 2.0f), 0.5f);
  // With equal limits the width is 0, so the normalized value has no effect and the result is min:
  // 3 + 0.7 * 0 = 3.
  EXPECT_EQ(Lib::Denormalize(0.7f, 3.0f, 3.0f), 3.0f);
}

} // namespace
} // namespace Tessel::Math
