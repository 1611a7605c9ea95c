/*
 * Evaluates lists of functions folded through sum, difference, product and division and compares
 * the results with worked values. Make builds an owning list from a short text, and the fold
 * table, the allocation test and the class check all use that notation. CheckClass follows one
 * operation from its GUID through creation, cloning and reloading, and ends with the same
 * three-entry list each time.
 */
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "math/CConstantFunction.h"
#include "math/TFunction.h"
#include "math/TFunctionsOperation.h"
#include "tests/math/CompositionChecks.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FloatLimits.h"

namespace Tessel::Math {
namespace {

using namespace CompositionTesting;

using CSum = TFunctionsOperation<&FunctionsLibrary::Sum>;
using COperationDifference = TFunctionsOperation<&FunctionsLibrary::Difference>;
using COperationProduct = TFunctionsOperation<&FunctionsLibrary::Product>;
using CDivision = TFunctionsOperation<&FunctionsLibrary::Division>;
using CAggregate = TNFunctionsAggregate<IFunction>;

using Tessel::Testing::kInf;
using Tessel::Testing::kNaN;

// A plain == would reject the rows that expect NaN, because NaN is not equal to itself. Infinities
// of the same sign do compare equal.
bool SameValue(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Entries of a fixture: 'x' the identity, a digit a flat curve of that value,
// '-' a null entry.
template <class C>
std::unique_ptr<CAggregate> Make(const char* entries)
{
  const int count = static_cast<int>(std::char_traits<char>::length(entries));
  // The second argument makes the list own its entries, so the functions allocated below are
  // deleted with it and the callers free nothing else.
  auto operation = std::make_unique<C>(count, 1);
  for (int i = 0; i < count; ++i)
  {
    const char e = entries[i];
    // A '-' leaves this null and still stores it, so the entry keeps its place in the list.
    IFunction* function = nullptr;
    if (e == 'x')
      function = new TFunction<&FunctionsLibrary::Identity>();
    else if (e != '-')
      function = new CConstantFunction(static_cast<float>(e - '0'));
    operation->SetFunction(i, function);
  }
  return operation;
}

TEST(TFunctionsOperationTest, FoldsLeftToRightSkippingNullsAndStartingFromZero)
{
  // The first entry is the starting value; if it is null, the start is 0. So "-x2" at 8 gives 0 -
  // 8 - 2 = -10, and its product and quotient stay 0. A null further on is passed over: "x-2"
  // gives 8 - 2 = 6. Division by zero follows float rules: 1 / 0 is infinity and 0 / 0 is NaN.
  struct SCase
  {
    const char* entries;
    float x;
    float sum, difference, product, quotient;
  };
  // A right fold would give 8 - (2 - 4) = 10 and 8 / (2 / 4) = 16 on the
  // fourth row.
  const SCase cases[] = {
    {"", 3.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {"-", 3.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {"x", 3.0f, 3.0f, 3.0f, 3.0f, 3.0f},
    {"x24", 8.0f, 14.0f, 2.0f, 64.0f, 1.0f},
    {"1x", 4.0f, 5.0f, -3.0f, 4.0f, 0.25f},
    {"-x", 8.0f, 8.0f, -8.0f, 0.0f, 0.0f},
    {"-x2", 8.0f, 10.0f, -10.0f, 0.0f, 0.0f},
    {"x-2", 8.0f, 10.0f, 6.0f, 16.0f, 4.0f},
    {"10", 5.0f, 1.0f, 1.0f, 0.0f, kInf},
    {"-0", 5.0f, 0.0f, 0.0f, 0.0f, kNaN},
    {"x0", 0.0f, 0.0f, 0.0f, 0.0f, kNaN},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.entries);
    EXPECT_TRUE(SameValue(Make<CSum>(c.entries)->Evaluate(c.x), c.sum));
    EXPECT_TRUE(SameValue(Make<COperationDifference>(c.entries)->Evaluate(c.x), c.difference));
    EXPECT_TRUE(SameValue(Make<COperationProduct>(c.entries)->Evaluate(c.x), c.product));
    EXPECT_TRUE(SameValue(Make<CDivision>(c.entries)->Evaluate(c.x), c.quotient));
  }
}

TEST(TFunctionsOperationTest, EvaluationAllocatesNothing)
{
  const std::unique_ptr<CAggregate> operation = Make<COperationDifference>("x-24");
  float sink = 0.0f;
  // Counting starts after the list has been built, because Make itself allocates.
  const Tessel::Testing::CAllocationCounter counter;
  for (int i = 0; i < 64; ++i)
    sink += operation->Evaluate(static_cast<float>(i));
  EXPECT_EQ(counter.GetCount(), 0u);
  // The list is x - 2 - 4 = x - 6. Over x = 0 to 63 that is 2016 - 384 = 1632, made of whole
  // numbers that float adds exactly.
  EXPECT_EQ(sink, 64.0f * 63.0f / 2.0f - 64.0f * 6.0f);
}

// Each operation is created by its GUID, empty and owning nothing, and keeps
// its class through a clone and through saving and reloading.
template <class C>
void CheckClass(const char* expectedGUID, float valueOfX24At8)
{
  SCOPED_TRACE(expectedGUID);
  const std::unique_ptr<IFunction> created = CheckRegistered<C, IFunction>(expectedGUID);
  // ASSERT_ leaves only this helper, so the caller goes on with the next operation.
  ASSERT_NE(created, nullptr);
  const auto* aggregate = dynamic_cast<const CAggregate*>(created.get());
  ASSERT_NE(aggregate, nullptr);
  EXPECT_EQ(aggregate->GetCount(), 0);
  EXPECT_EQ(aggregate->GetOwned(), 0);
  EXPECT_EQ(created->Evaluate(7.0f), 0.0f);

  const std::unique_ptr<CAggregate> operation = Make<C>("x24");
  // The clone is a new object handed over as a raw pointer; the unique_ptr takes charge of
  // deleting it.
  const std::unique_ptr<CAggregate> copy(operation->CloneAggregate());
  const std::unique_ptr<IFunction> loaded = SaveAndLoad<IFunction>(*operation);
  const IFunction* copies[] = {copy.get(), loaded.get()};
  for (const IFunction* function : copies)
  {
    ASSERT_NE(function, nullptr);
    EXPECT_NE(dynamic_cast<const C*>(function), nullptr);
    // At 8 the list "x24" gives 14, 2, 64 and 1 for the four operations. The values differ, so a
    // copy that came back as another operation would be noticed.
    EXPECT_EQ(function->Evaluate(8.0f), valueOfX24At8);
  }
}

TEST(TFunctionsOperationTest, EachOperationIsItsOwnRegisteredClass)
{
  CheckClass<CSum>("{B8280134-87FF-44ae-809E-1B645160B214}", 14.0f);
  CheckClass<COperationDifference>("{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}", 2.0f);
  CheckClass<COperationProduct>("{3D5E106B-C306-476c-8817-24E755168A5C}", 64.0f);
  CheckClass<CDivision>("{41B8F3B2-540C-4c85-B874-FFA435C71129}", 1.0f);
}

} // namespace
} // namespace Tessel::Math
