/*
 * Checks a chain of functions in which each entry is applied to the result of the one before it,
 * starting from x at index 0. Null entries are passed over, so a chain that is empty or holds only
 * nulls is the identity. The constructor's second argument says whether the chain deletes its
 * entries: the formula test hands it new objects, the others stack objects or shared instances.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "math/CConstantFunction.h"
#include "math/CFunctionsCombination.h"
#include "math/CFunctionsComposition.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"
#include "tests/math/CompositionChecks.h"

namespace Tessel::Math {
namespace {

using namespace CompositionTesting;

using CSin = TFunction<&FunctionsLibrary::Sin>;
using CSquare = TFunction<&FunctionsLibrary::Square>;
using CNegate = TFunction<&FunctionsLibrary::Negate>;

TEST(CFunctionsCompositionTest, AppliesEntriesInIndexOrderSkippingNulls)
{
  CFunctionsComposition empty;
  CFunctionsComposition onlyNulls(2, 1);
  // [g, null, f] is f(g(x)): with g = x + 1 and f = x², (x + 1)², not x² + 1.
  CFunctionsComposition chain(3, 0);
  CLiveFunction plusOne(1.0f);
  chain.SetFunction(0, &plusOne);
  chain.SetFunction(2, &CSquare::GetInstance());
  // The inputs have to tell the two orders apart: at 2 the chain gives 9 and the reverse order
  // would give 5, but at 0 both give 1.
  for (const float x : {-3.0f, 0.0f, 0.5f, 2.0f})
  {
    EXPECT_EQ(empty.Evaluate(x), x);
    EXPECT_EQ(onlyNulls.Evaluate(x), x);
    EXPECT_EQ(chain.Evaluate(x), (x + 1.0f) * (x + 1.0f));
  }
}

TEST(CFunctionsCompositionTest, CurveFormulaCallOfANamedFunctionIsItsArgumentThenTheFunction)
{
  // sin(2*x) as a formula builds it: entry 0 the argument 2*x, entry 1 sin.
  CFunctionsComposition sin2x(2, 1);
  // The combination multiplies the constant 2 by the identity, so at 0.3 it passes 0.6 on to the
  // sine. Its own flag 1 makes it delete its three parts, and the chain in turn deletes the
  // combination.
  sin2x.SetFunction(0, new CFunctionsCombination(new CConstantFunction(2.0f),
                                                 new TFunction<&FunctionsLibrary::Identity>(),
                                                 new TBinaryFunction<&FunctionsLibrary::Product>(), 1));
  sin2x.SetFunction(1, new CSin());
  const std::unique_ptr<IFunction> loaded = SaveAndLoad<IFunction>(sin2x);
  ASSERT_NE(loaded, nullptr);
  for (const float x : {-1.0f, 0.0f, 0.3f, 1.2f})
  {
    EXPECT_FLOAT_EQ(sin2x.Evaluate(x), std::sin(2.0f * x));
    EXPECT_EQ(loaded->Evaluate(x), sin2x.Evaluate(x));
  }
}

TEST(CFunctionsCompositionTest, IsCreatedByItsGUIDEmptyAndOwningNothing)
{
  const std::unique_ptr<IFunction> created =
    CheckRegistered<CFunctionsComposition, IFunction>("{C6B18AB7-10C4-46c3-975E-91255060ECA9}");
  auto* composition = dynamic_cast<CFunctionsComposition*>(created.get());
  ASSERT_NE(composition, nullptr);
  EXPECT_EQ(composition->GetCount(), 0);
  EXPECT_EQ(composition->GetOwned(), 0);
  EXPECT_EQ(composition->Evaluate(-4.5f), -4.5f);

  // Not owning, it can hold shared instances: -(x²).
  composition->SetCount(2);
  // Order matters here too: at 3 the square comes first and gives -(3²) = -9, while negating first
  // would give 9.
  composition->SetFunction(0, &CSquare::GetInstance());
  composition->SetFunction(1, &CNegate::GetInstance());
  EXPECT_EQ(composition->Evaluate(3.0f), -9.0f);
}

} // namespace
} // namespace Tessel::Math
