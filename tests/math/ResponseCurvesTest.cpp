/*
 * Checks which pair of function objects the lookup gives for a curve kind, and that the second
 * undoes the first. The pairs are compared by address, because callers receive shared instances
 * and not copies. Further tests evaluate the curves to confirm their shape and accuracy, cover
 * kinds outside the table, and require lookup and evaluation to work without allocating.
 */
#include <climits>
#include <cmath>
#include <iterator>

#include <gtest/gtest.h>

#include "math/ResponseCurves.h"
#include "math/TFunction.h"
#include "tests/support/AllocationCounter.h"

namespace Tessel::Math {
namespace {

namespace Lib = FunctionsLibrary;
using DataModel::Objects::EParamValueCurve;

// Gives the address of the one instance for library function F, so that a pointer comparison
// proves which function the lookup chose.
template <LibraryFunction F>
const IFunction* Shared()
{
  return &TFunction<F>::GetInstance();
}

struct SPair
{
  const IFunction* curve;
  const IFunction* inverse;
};

SPair Get(int kind)
{
  // Starts from null so that an output the lookup failed to set would show up as a mismatch.
  SPair pair{nullptr, nullptr};
  GetResponseCurveFunctions(static_cast<EParamValueCurve>(kind), pair.curve, pair.inverse);
  return pair;
}

TEST(ResponseCurvesTest, EachKindGivesItsSharedPair)
{
  // The row index is the kind, so the rows must stay in enum order.
  const SPair expected[] = {
    {Shared<&Lib::NormLog3>(), Shared<&Lib::NormExp3>()},
    {Shared<&Lib::NormLog2>(), Shared<&Lib::NormExp2>()},
    {Shared<&Lib::NormLog1>(), Shared<&Lib::NormExp1>()},
    {Shared<&Lib::Identity>(), Shared<&Lib::Identity>()},  // "Log0" has no curve of its own
    {Shared<&Lib::SquareRoot>(), Shared<&Lib::Square>()},
    {Shared<&Lib::NormLog>(), Shared<&Lib::NormExp>()},
    {Shared<&Lib::Identity>(), Shared<&Lib::Identity>()},
    {Shared<&Lib::NormExp>(), Shared<&Lib::NormLog>()},
    {Shared<&Lib::Square>(), Shared<&Lib::SquareRoot>()},
    {Shared<&Lib::Identity>(), Shared<&Lib::Identity>()},  // nor has "Exp0"
    {Shared<&Lib::NormExp1>(), Shared<&Lib::NormLog1>()},
    {Shared<&Lib::NormExp2>(), Shared<&Lib::NormLog2>()},
    {Shared<&Lib::NormExp3>(), Shared<&Lib::NormLog3>()},
  };
  ASSERT_EQ(std::size(expected), static_cast<std::size_t>(DataModel::Objects::kParamValueCurveCount));
  for (int kind = 0; kind < DataModel::Objects::kParamValueCurveCount; ++kind)
  {
    const SPair pair = Get(kind);
    EXPECT_EQ(pair.curve, expected[kind].curve) << "kind " << kind;
    EXPECT_EQ(pair.inverse, expected[kind].inverse) << "kind " << kind;
    // Asked again: the very same objects.
    EXPECT_EQ(Get(kind).curve, pair.curve) << "kind " << kind;
    EXPECT_EQ(Get(kind).inverse, pair.inverse) << "kind " << kind;
  }
  // Kinds 0 and 12 use the same two objects with the roles swapped.
  EXPECT_EQ(Get(0).curve, Get(12).inverse);
  EXPECT_EQ(Get(0).inverse, Get(12).curve);
}

TEST(ResponseCurvesTest, KindsOutsideTheTableGiveTheIdentityPair)
{
  for (const int kind : {13, 14, 100, INT_MAX, -1, -13, INT_MIN})
  {
    const SPair pair = Get(kind);
    EXPECT_EQ(pair.curve, Shared<&Lib::Identity>()) << "kind " << kind;
    EXPECT_EQ(pair.inverse, Shared<&Lib::Identity>()) << "kind " << kind;
  }
}

TEST(ResponseCurvesTest, CurvesMapZeroToOneOntoItselfAndInvert)
{
  for (int kind = 0; kind < DataModel::Objects::kParamValueCurveCount; ++kind)
  {
    SCOPED_TRACE(kind);
    const SPair pair = Get(kind);
    EXPECT_EQ(pair.curve->Evaluate(0.0f), 0.0f);
    // Allows one float step above 1, about 1.2e-7, for exponentials that do not land exactly on 1.
    EXPECT_NEAR(pair.curve->Evaluate(1.0f), 1.0f, std::nextafter(1.0f, 2.0f) - 1.0f);
    for (int step = 0; step <= 100; ++step)
    {
      // Dividing a whole step avoids the drift of adding 0.01 repeatedly, and the last x is
      // exactly 1.
      const float x = step / 100.0f;
      EXPECT_NEAR(pair.inverse->Evaluate(pair.curve->Evaluate(x)), x, 2e-6f) << "at " << x;
    }
  }
}

TEST(ResponseCurvesTest, FastKindsRiseQuicklyAndSlowKindsSlowly)
{
  // Kinds 3, 6 and 9 are in neither list: their identity curve gives exactly 0.5, which fails a
  // strict comparison.
  for (const int fast : {0, 1, 2, 4, 5})
    EXPECT_GT(Get(fast).curve->Evaluate(0.5f), 0.5f) << "kind " << fast;
  for (const int slow : {7, 8, 10, 11, 12})
    EXPECT_LT(Get(slow).curve->Evaluate(0.5f), 0.5f) << "kind " << slow;
  EXPECT_NEAR(Get(0).curve->Evaluate(0.1f), std::log(101.0) / std::log(1001.0), 1e-6);
  EXPECT_NEAR(Get(12).curve->Evaluate(0.5f), (std::sqrt(1001.0) - 1.0) / 1000.0, 1e-7);
  EXPECT_EQ(Get(4).curve->Evaluate(0.25f), 0.5f);
  EXPECT_EQ(Get(8).curve->Evaluate(0.5f), 0.25f);
}

TEST(ResponseCurvesTest, LookupAndEvaluationAllocateNothing)
{
  Get(0);  // the shared instances exist from here on
  float sink = 0.0f;
  const Tessel::Testing::CAllocationCounter counter;
  // Runs one past each end of the table, so the fallback for -1 and 13 is measured too.
  for (int kind = -1; kind <= DataModel::Objects::kParamValueCurveCount; ++kind)
  {
    const SPair pair = Get(kind);
    sink += pair.inverse->Evaluate(pair.curve->Evaluate(0.3f));
  }
  EXPECT_EQ(counter.GetCount(), 0u);
  // Uses the results, so the evaluations cannot be dropped as unused; fifteen round trips of 0.3
  // add up to about 4.5.
  EXPECT_GT(sink, 0.0f);
}

} // namespace
} // namespace Tessel::Math
