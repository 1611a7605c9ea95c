/*
 * Builds small formulas with named parameters, sets the parameters by name and checks what the
 * formula then returns. The same name may be added for several objects inside the function;
 * constants are set in each of them, while a bound function is copied once and shared by proxies.
 * The tests also pin down who owns what: the formula deletes its function, and the names stay
 * valid only as long as that function is in place.
 */
#include "math/TParametrizedFunction.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math/CConstantsCombination.h"
#include "math/CFunctionsCombination.h"
#include "math/FunctionsLibrary.h"
#include "math/TBinaryFunction.h"
#include "tests/math/CompositionChecks.h"

namespace Tessel::Math {
namespace {

using CompositionTesting::CLiveFunction;
using CBinarySum = TBinaryFunction<&FunctionsLibrary::Sum>;

// Takes over the iterator, which the formula hands out as a raw pointer, and deletes it on return.
// The names are copied into strings, so the result does not depend on it.
std::vector<std::string> Names(Containers::TIConstValueIterator<const char*>* iterator)
{
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> owned(iterator);
  std::vector<std::string> names;
  for (iterator->GoToFirst(); !iterator->IsAtEnd(); iterator->GoToNext())
    names.emplace_back(iterator->GetValue());
  return names;
}

// a + a, as the formula builder registers it.
struct SSumOfA
{
  // EXPECT_ is used because the ASSERT_ macros return from the enclosing function in a way a
  // constructor does not allow.
  SSumOfA()
  {
    auto* first = new CConstant();
    auto* second = new CConstant();
    EXPECT_TRUE(formula.AddConstantParameter("a", first));
    EXPECT_TRUE(formula.AddConstantParameter("a", second));
    // The names are added first and survive this call, since no earlier function is being
    // replaced. The combination owns both constants and the formula owns the combination, so the
    // constants must not be deleted elsewhere.
    formula.SetFunction(new CConstantsCombination(first, second, new CBinarySum(), 1));
  }
  TParametrizedFunction<IConstant> formula;
};

TEST(TParametrizedFunctionTest, EmptyUntilBuilt)
{
  TParametrizedFunction<IFunction> formula;
  EXPECT_EQ(formula.GetFunction(), nullptr);
  EXPECT_TRUE(Names(formula.GetConstantParameterNames()).empty());
  EXPECT_TRUE(Names(formula.GetFunctionParameterNames()).empty());
  EXPECT_TRUE(Names(formula.GetBinaryFunctionParameterNames()).empty());
  // Setting a name that was never added is reported by the return value and is not an error of any
  // other kind.
  EXPECT_FALSE(formula.SetConstantParameter("a", 1.0f));
  EXPECT_FALSE(formula.SetFunctionParameter("a", CLiveFunction(1.0f)));
  EXPECT_FALSE(formula.SetBinaryFunctionParameter("a", CBinarySum()));

  // Nothing is listed without a name or an occurrence.
  CConstantFunction occurrence;
  EXPECT_FALSE(formula.AddConstantParameter(nullptr, &occurrence));
  EXPECT_FALSE(formula.AddConstantParameter("", &occurrence));
  EXPECT_FALSE(formula.AddConstantParameter("a", nullptr));
  EXPECT_TRUE(Names(formula.GetConstantParameterNames()).empty());
}

TEST(TParametrizedFunctionTest, ConstantParametersSetEveryOccurrence)
{
  SSumOfA sum;
  EXPECT_EQ(Names(sum.formula.GetConstantParameterNames()), std::vector<std::string>{"a"});
  // New constants start at 0, so the sum is 0 before the parameter is set.
  EXPECT_EQ(sum.formula.GetFunction()->GetValue(), 0.0f);
  EXPECT_TRUE(sum.formula.SetConstantParameter("a", 2.0f));
  // 2 + 2 = 4; had only one occurrence been set, the result would be 2.
  EXPECT_EQ(sum.formula.GetFunction()->GetValue(), 4.0f);
  EXPECT_FALSE(sum.formula.SetConstantParameter(nullptr, 5.0f));
  EXPECT_FALSE(sum.formula.SetConstantParameter("b", 5.0f));
  EXPECT_EQ(sum.formula.GetFunction()->GetValue(), 4.0f);
}

// Both occurrences of "wave" in wave(x) + wave(x) use one copy of the
// binding, owned by the first; rebinding replaces that copy.
TEST(TParametrizedFunctionTest, BindingMakesOneCopyForAllOccurrences)
{
  const int before = CLiveFunction::GetLive();
  {
    TParametrizedFunction<IFunction> formula;
    auto* first = new CFunctionProxy();
    auto* second = new CFunctionProxy();
    EXPECT_TRUE(formula.AddFunctionParameter("wave", first));
    EXPECT_TRUE(formula.AddFunctionParameter("wave", second));
    formula.SetFunction(new CFunctionsCombination(first, second, new CBinarySum(), 1));
    // A proxy that is not yet bound passes its argument through, so the sum is 3 + 3 = 6.
    EXPECT_EQ(formula.GetFunction()->Evaluate(3.0f), 6.0f);

    {
      const CLiveFunction plusOne(1.0f);
      EXPECT_TRUE(formula.SetFunctionParameter("wave", plusOne));
      // Two more than before: the local function and one copy. A copy for each occurrence would
      // make it three.
      EXPECT_EQ(CLiveFunction::GetLive(), before + 2);
    }
    EXPECT_EQ(CLiveFunction::GetLive(), before + 1);
    // The local function is gone and the copy still works: (3 + 1) + (3 + 1) = 8.
    EXPECT_EQ(formula.GetFunction()->Evaluate(3.0f), 8.0f);
    EXPECT_EQ(&first->GetFunction(), &second->GetFunction());

    // The temporary dies at the end of this statement, so the count below covers only the new
    // copy; the old one must already be deleted. The result becomes (3 - 1) + (3 - 1) = 4.
    EXPECT_TRUE(formula.SetFunctionParameter("wave", CLiveFunction(-1.0f)));
    EXPECT_EQ(CLiveFunction::GetLive(), before + 1);
    EXPECT_EQ(formula.GetFunction()->Evaluate(3.0f), 4.0f);

    EXPECT_FALSE(formula.SetFunctionParameter(nullptr, CLiveFunction(5.0f)));
    // The kinds of parameter are kept apart: "wave" is known as a function of one variable, so it
    // is not found among those of two.
    EXPECT_FALSE(formula.SetBinaryFunctionParameter("wave", CBinarySum()));
    EXPECT_EQ(formula.GetFunction()->Evaluate(3.0f), 4.0f);
  }
  EXPECT_EQ(CLiveFunction::GetLive(), before);
}

TEST(TParametrizedFunctionTest, BinaryFunctionParametersAreBoundAlike)
{
  TParametrizedFunction<IBinaryFunction> formula;
  auto* table = new CBinaryFunctionProxy();
  EXPECT_TRUE(formula.AddBinaryFunctionParameter("table", table));
  // The proxy is at once the listed occurrence and the whole function, so the formula now owns it.
  formula.SetFunction(table);
  EXPECT_EQ(Names(formula.GetBinaryFunctionParameterNames()), std::vector<std::string>{"table"});
  // An unbound proxy of two variables gives the average, (1 + 2) / 2 = 1.5. Once bound to the sum
  // it gives 3.
  EXPECT_EQ(formula.GetFunction()->Evaluate(1.0f, 2.0f), 1.5f);
  EXPECT_TRUE(formula.SetBinaryFunctionParameter("table", CBinarySum()));
  EXPECT_EQ(formula.GetFunction()->Evaluate(1.0f, 2.0f), 3.0f);
  EXPECT_FALSE(formula.SetFunctionParameter("table", CLiveFunction(0.0f)));
}

// The occurrences listed are parts of the function: replacing the function
// forgets them, so that no setter reaches an object deleted with it.
TEST(TParametrizedFunctionTest, ReplacingTheFunctionForgetsItsNames)
{
  SSumOfA sum;
  IConstant* function = sum.formula.GetFunction();
  // Setting the function already held must neither delete it nor forget its names; the lines below
  // would otherwise fail or use a deleted object.
  sum.formula.SetFunction(function);
  EXPECT_TRUE(sum.formula.SetConstantParameter("a", 1.0f));
  EXPECT_EQ(sum.formula.GetFunction()->GetValue(), 2.0f);

  // The old combination and both constants are deleted here. The name "a" goes with them, although
  // the new function is a constant too.
  sum.formula.SetFunction(new CConstant(7.0f));
  EXPECT_FALSE(sum.formula.SetConstantParameter("a", 1.0f));
  EXPECT_TRUE(Names(sum.formula.GetConstantParameterNames()).empty());
  EXPECT_EQ(sum.formula.GetFunction()->GetValue(), 7.0f);
}

TEST(TParametrizedFunctionTest, NameIteratorsListEachNameOnce)
{
  TParametrizedFunction<IConstant> formula;
  // Local variables will do, because listing an occurrence does not make the formula its owner; no
  // function is set here.
  CConstant a1, b, a2;
  formula.AddConstantParameter("a", &a1);
  formula.AddConstantParameter("b", &b);
  formula.AddConstantParameter("a", &a2);

  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(formula.GetConstantParameterNames());
  // A new iterator stands at the end, so GoToFirst has to come before the first GetValue.
  EXPECT_TRUE(names->IsAtEnd());
  names->GoToFirst();
  ASSERT_FALSE(names->IsAtEnd());
  const std::string first = names->GetValue();
  names->GoToNext();
  ASSERT_FALSE(names->IsAtEnd());
  const std::string second = names->GetValue();
  names->GoToNext();
  EXPECT_TRUE(names->IsAtEnd());
  // The order of the names is left open, but "a", added twice, may appear only once.
  EXPECT_TRUE((first == "a" && second == "b") || (first == "b" && second == "a")) << first << ", " << second;

  names->GoToFirst();
  names->GoToEnd();
  EXPECT_TRUE(names->IsAtEnd());
  names->GoToFirst();
  // Going back to the start after GoToEnd must give the same first name as before.
  EXPECT_EQ(names->GetValue(), first);
}

} // namespace
} // namespace Tessel::Math
