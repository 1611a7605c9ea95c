/*
 * Compiles formula text into a constant, a curve of one variable or a surface of two, then checks
 * which names became parameters, which settings are accepted and what comes out. A test builds a
 * formula, stops if the result is null, lists the names by kind, binds values or functions and
 * evaluates through GetFunction. Unbound parameters have defaults that let a formula be evaluated
 * at once: 0 for a constant, the argument itself for a function, the average for a binary
 * function. Expected numbers rest on these defaults until a setter replaces them.
 */
#include "Tessel/SkinEngine/TParametrizedFunctionFormulaBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/FormulaCompiler.h"

namespace {

using Tessel::Containers::TIConstValueIterator;
using Tessel::Math::IBinaryFunction;
using Tessel::Math::IConstant;
using Tessel::Math::IFunction;
using Tessel::Math::TIParametrizedFunction;

using CNames = std::vector<std::string>;

// The names an iterator yields, sorted (their order is the map's).
CNames NamesOf(TIConstValueIterator<const char*>* iterator)
{
  // The caller owns the iterator the getter returned, so it is deleted here once the names have
  // been copied out.
  const std::unique_ptr<TIConstValueIterator<const char*>> owned(iterator);
  CNames names;
  // GoToFirst must come before the first read; a kind without names ends the loop at once and
  // gives an empty list.
  for (iterator->GoToFirst(); !iterator->IsAtEnd(); iterator->GoToNext())
    names.emplace_back(iterator->GetValue());
  std::sort(names.begin(), names.end());
  return names;
}

// Names of each kind: constants, functions, binary functions.
template <class T>
void ExpectNames(const TIParametrizedFunction<T>& formula, const CNames& constants, const CNames& functions,
                 const CNames& binaryFunctions)
{
  // Whole lists are compared, so a name listed twice fails as well: "a + a" must give "a" just
  // once.
  EXPECT_EQ(NamesOf(formula.GetConstantParameterNames()), constants);
  EXPECT_EQ(NamesOf(formula.GetFunctionParameterNames()), functions);
  EXPECT_EQ(NamesOf(formula.GetBinaryFunctionParameterNames()), binaryFunctions);
}

using CConstantFormula = std::unique_ptr<TIParametrizedFunction<IConstant>>;
using CFunctionFormula = std::unique_ptr<TIParametrizedFunction<IFunction>>;
using CBinaryFunctionFormula = std::unique_ptr<TIParametrizedFunction<IBinaryFunction>>;

// f(x) = 2x, as the caller's own object.
std::unique_ptr<IFunction> Doubling()
{
  return std::unique_ptr<IFunction>(BuildFunctionOfVariableFromFormula("2*x", "x"));
}

// One formula with what it must yield. The name lists are written in sorted order, capitals first,
// because NamesOf sorts what it collects before the comparison.
struct SNamesCase
{
  const char* formula;
  CNames constants;
  CNames functions;
  CNames binaryFunctions;
  float value; // with nothing set: constants 0, identity, average
};

// Unknown names become parameters of their kind; library names win only
// with their own number of arguments; "pi" and the variables never are
// parameters.
TEST(TParametrizedFunctionFormulaBuilderTest, NamesAndUnboundValues)
{
  // The last row shows the defaults at work: h(4) is 4, g(2, 4) is the average 3, f(3, 1) is 2,
  // and the minus sign makes it -2. In "min(4)" and "sin(1, 2)" the number of arguments is not the
  // library's, so the names turn into parameters and give 4 and 1.5.
  const SNamesCase cases[] = {
    {"a + a", {"a"}, {}, {}, 0.0f},
    {"a * b + a", {"a", "b"}, {}, {}, 0.0f},
    {"1 + 2", {}, {}, {}, 3.0f},
    {"sin(t)", {"t"}, {}, {}, 0.0f},
    {"wave(t) + 1", {"t"}, {"wave"}, {}, 1.0f},
    {"wave(wave(3))", {}, {"wave"}, {}, 3.0f},
    {"table(1, 2)", {}, {}, {"table"}, 1.5f},
    {"min(a, b) + max(1, 2)", {"a", "b"}, {}, {}, 2.0f},
    {"min(4)", {}, {"min"}, {}, 4.0f},
    {"sin(1, 2)", {}, {}, {"sin"}, 1.5f},
    {"a + a(1)", {"a"}, {"a"}, {}, 1.0f},
    {"dsp.input1 * 2", {"dsp.input1"}, {}, {}, 0.0f},
    {"Gain + gain", {"Gain", "gain"}, {}, {}, 0.0f},
    {"pi", {}, {}, {}, 3.14159274f},
    {"-f(g(2, h(4)), 1)", {}, {"h"}, {"f", "g"}, -2.0f},
  };
  for (const SNamesCase& c : cases)
  {
    SCOPED_TRACE(c.formula);
    const CConstantFormula constant(BuildParametrizedConstantFromFormula(c.formula));
    // A null result ends the whole test here, since the lines below dereference it; the remaining
    // rows are then not run.
    ASSERT_NE(constant, nullptr);
    ExpectNames(*constant, c.constants, c.functions, c.binaryFunctions);
    EXPECT_FLOAT_EQ(constant->GetFunction()->GetValue(), c.value);

    // The same names in a formula of variables that it does not use.
    const CFunctionFormula curve(BuildFunctionFromFormula(c.formula, "v"));
    ASSERT_NE(curve, nullptr);
    ExpectNames(*curve, c.constants, c.functions, c.binaryFunctions);
    // The argument 9 must leave no trace in the result, as no formula in the table mentions v.
    EXPECT_FLOAT_EQ(curve->GetFunction()->Evaluate(9.0f), c.value);

    const CBinaryFunctionFormula surface(BuildBinaryFunctionFromFormula(c.formula, "v", "w"));
    ASSERT_NE(surface, nullptr);
    ExpectNames(*surface, c.constants, c.functions, c.binaryFunctions);
    // Neither 9 nor 8 may show in the result, for the same reason as with the curve.
    EXPECT_FLOAT_EQ(surface->GetFunction()->Evaluate(9.0f, 8.0f), c.value);
  }
}

TEST(TParametrizedFunctionFormulaBuilderTest, VariablesAndPiAreNoParameters)
{
  const CFunctionFormula curve(BuildFunctionFromFormula("gain * x + pi * 0", "x"));
  ASSERT_NE(curve, nullptr);
  ExpectNames(*curve, {"gain"}, {}, {});
  // With gain unset this is 0 * 5 + pi * 0, which is exactly 0, so plain equality will do.
  EXPECT_EQ(curve->GetFunction()->Evaluate(5.0f), 0.0f);
  EXPECT_TRUE(curve->SetConstantParameter("gain", 3.0f));
  EXPECT_FLOAT_EQ(curve->GetFunction()->Evaluate(5.0f), 15.0f);

  // "pi" stays the constant even when a variable has that name.
  const CFunctionFormula piCurve(BuildFunctionFromFormula("pi + 0 * x", "pi"));
  ASSERT_NE(piCurve, nullptr);
  // The variable is called "pi" here, which leaves x as an ordinary unknown name and so a constant
  // parameter.
  ExpectNames(*piCurve, {"x"}, {}, {});
  // If the variable won over the constant, the result would be 5.
  EXPECT_FLOAT_EQ(piCurve->GetFunction()->Evaluate(5.0f), 3.14159274f);

  const CBinaryFunctionFormula surface(BuildBinaryFunctionFromFormula("x * y + z", "x", "y"));
  ASSERT_NE(surface, nullptr);
  ExpectNames(*surface, {"z"}, {}, {});
  EXPECT_TRUE(surface->SetConstantParameter("z", 1.0f));
  // 2 * 3 + 1 = 7: the arguments go to x and y, the set value to z.
  EXPECT_FLOAT_EQ(surface->GetFunction()->Evaluate(2.0f, 3.0f), 7.0f);
}

TEST(TParametrizedFunctionFormulaBuilderTest, ConstantParametersSetEveryOccurrence)
{
  const CConstantFormula sum(BuildParametrizedConstantFromFormula("a + a"));
  ASSERT_NE(sum, nullptr);
  EXPECT_TRUE(sum->SetConstantParameter("a", 2.0f));
  // One call reaches both occurrences: 2 + 2 = 4. Had only one been set, the sum would be 2.
  EXPECT_FLOAT_EQ(sum->GetFunction()->GetValue(), 4.0f);
  // A setter answers false for a name the formula lacks; names are case sensitive, and null counts
  // as unknown.
  EXPECT_FALSE(sum->SetConstantParameter("b", 1.0f));
  EXPECT_FALSE(sum->SetConstantParameter("A", 1.0f));
  EXPECT_FALSE(sum->SetConstantParameter(nullptr, 1.0f));
  // The three refused calls must have left the earlier value of a in place.
  EXPECT_FLOAT_EQ(sum->GetFunction()->GetValue(), 4.0f);

  const CConstantFormula disc(BuildParametrizedConstantFromFormula("pi * r^2"));
  ASSERT_NE(disc, nullptr);
  EXPECT_TRUE(disc->SetConstantParameter("r", 2.0f));
  // The power binds before the product: pi * 4 is about 12.566, while (pi * 2)^2 would be about
  // 39.5.
  EXPECT_FLOAT_EQ(disc->GetFunction()->GetValue(), 12.566371f);

  const CConstantFormula plain(BuildParametrizedConstantFromFormula("x + 1"));
  ASSERT_NE(plain, nullptr);
  // A constant formula has no variables, so even x is a parameter and starts at 0.
  EXPECT_FLOAT_EQ(plain->GetFunction()->GetValue(), 1.0f);
  EXPECT_TRUE(plain->SetConstantParameter("x", 1.0f));
  EXPECT_FLOAT_EQ(plain->GetFunction()->GetValue(), 2.0f);
}

TEST(TParametrizedFunctionFormulaBuilderTest, FunctionParametersShareOneCopyOfTheBinding)
{
  const CConstantFormula formula(BuildParametrizedConstantFromFormula("wave(t) + wave(2 * t)"));
  ASSERT_NE(formula, nullptr);
  EXPECT_TRUE(formula->SetConstantParameter("t", 1.0f));
  // wave is still the identity, so this is 1 + 2 = 3.
  EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 3.0f);
  {
    // The caller's function may go right after binding.
    const std::unique_ptr<IFunction> doubling = Doubling();
    EXPECT_TRUE(formula->SetFunctionParameter("wave", *doubling));
  }
  // Doubling gives 2 * 1 + 2 * 2 = 6 although the bound object is already deleted, so the formula
  // must hold a copy.
  EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 6.0f);

  // Rebinding replaces the copy; the old one goes (the leak checker sees
  // a copy left behind, the address checker one deleted twice).
  const std::unique_ptr<IFunction> square(BuildFunctionOfVariableFromFormula("x^2", "x"));
  EXPECT_TRUE(formula->SetFunctionParameter("wave", *square));
  // Squares now: 1 + 4 = 5 in both occurrences, with t still at 1.
  EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 5.0f);

  // t exists, but as a constant; a function setter looks only among function parameters.
  EXPECT_FALSE(formula->SetFunctionParameter("t", *square));
  EXPECT_FALSE(formula->SetFunctionParameter("Wave", *square));
  EXPECT_FALSE(formula->SetFunctionParameter(nullptr, *square));
  const CBinaryFunctionFormula first(BuildBinaryFunctionFromFormula("x", "x", "y"));
  ASSERT_NE(first, nullptr);
  // wave takes one argument here, so a function of two cannot be bound to it.
  EXPECT_FALSE(formula->SetBinaryFunctionParameter("wave", *first->GetFunction()));
  EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 5.0f);
}

// Binding a parameter to the formula's own function takes the copy before
// any occurrence lets go of its target.
TEST(TParametrizedFunctionFormulaBuilderTest, BindingToItsOwnFunction)
{
  const CFunctionFormula formula(BuildFunctionFromFormula("wave(x) + 1", "x"));
  ASSERT_NE(formula, nullptr);
  // The temporary returned by Doubling lives until the end of this statement only, so later
  // evaluations depend on the copy.
  EXPECT_TRUE(formula->SetFunctionParameter("wave", *Doubling()));
  EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(1.0f), 3.0f);
  EXPECT_TRUE(formula->SetFunctionParameter("wave", *formula->GetFunction()));
  // The copied function is 2x + 1, so wave(1) is 3 and the outer + 1 makes 4. Evaluation ends
  // because wave refers to the copy and not to the formula itself.
  EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(1.0f), 4.0f);
}

TEST(TParametrizedFunctionFormulaBuilderTest, BinaryFunctionParameters)
{
  const CFunctionFormula formula(BuildFunctionFromFormula("table(x, 2) * table(1, x)", "x"));
  ASSERT_NE(formula, nullptr);
  ExpectNames(*formula, {}, {}, {"table"});
  // Unbound, table averages: (4 + 2) / 2 = 3 and (1 + 4) / 2 = 2.5.
  EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(4.0f), 3.0f * 2.5f);

  const CBinaryFunctionFormula difference(BuildBinaryFunctionFromFormula("x - y", "x", "y"));
  ASSERT_NE(difference, nullptr);
  EXPECT_TRUE(formula->SetBinaryFunctionParameter("table", *difference->GetFunction()));
  // The difference depends on argument order: 4 - 2 = 2 and 1 - 4 = -3, so swapped arguments in
  // one call would change the sign.
  EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(4.0f), 2.0f * -3.0f);
  // x is the formula's variable and therefore no parameter of any kind.
  EXPECT_FALSE(formula->SetBinaryFunctionParameter("x", *difference->GetFunction()));
  EXPECT_FALSE(formula->SetBinaryFunctionParameter(nullptr, *difference->GetFunction()));
  EXPECT_FALSE(formula->SetFunctionParameter("table", *Doubling()));
  EXPECT_FALSE(formula->SetConstantParameter("table", 1.0f));
}

// A name of two kinds: each setter reaches its own kind only.
TEST(TParametrizedFunctionFormulaBuilderTest, KindsHaveTheirOwnNames)
{
  const CConstantFormula formula(BuildParametrizedConstantFromFormula("a + a(1) + a(2, 4)"));
  ASSERT_NE(formula, nullptr);
  ExpectNames(*formula, {"a"}, {"a"}, {"a"});
  EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 0.0f + 1.0f + 3.0f);
  EXPECT_TRUE(formula->SetConstantParameter("a", 10.0f));
  EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 10.0f + 1.0f + 3.0f);
  EXPECT_TRUE(formula->SetFunctionParameter("a", *Doubling()));
  // Only the middle term moves, from 1 to 2 * 1 = 2; the constant stays 10 and the average of 2
  // and 4 stays 3.
  EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 10.0f + 2.0f + 3.0f);
}

TEST(TParametrizedFunctionFormulaBuilderTest, CallsOfNoOrManyArgumentsStillFail)
{
  // Calls with no argument or with three fail even under a library name such as max, and so does a
  // failing call inside a larger sum. The last two fail on the % operator and on quoted text.
  for (const char* formula : {"f(a, b, c)", "g()", "1 + g()", "max(1, 2, 3)", "5 % a", "'a' + a"})
  {
    SCOPED_TRACE(formula);
    EXPECT_EQ(BuildParametrizedConstantFromFormula(formula), nullptr);
    EXPECT_EQ(BuildFunctionFromFormula(formula, "x"), nullptr);
    EXPECT_EQ(BuildBinaryFunctionFromFormula(formula, "x", "y"), nullptr);
  }
}

// A failing argument under many nested calls is built once, not once per
// way of reading each call: this compiles at once rather than never.
TEST(TParametrizedFunctionFormulaBuilderTest, NestedCallsOfAFailingArgumentFailAtOnce)
{
  // One name is in the library and the other unknown, so both ways of resolving a call are
  // covered.
  for (const char* name : {"sin", "wave"})
  {
    std::string formula;
    // Building the argument twice at each of 90 levels would mean 2^90 builds of the innermost
    // one.
    for (int i = 0; i < 90; ++i)
      formula += std::string(name) + "(";
    // The innermost argument is what fails, so the failure has to travel out through all the
    // calls.
    formula += "5 % 2";
    formula += std::string(90, ')');
    SCOPED_TRACE(name);
    EXPECT_EQ(BuildParametrizedConstantFromFormula(formula.c_str()), nullptr);
    EXPECT_EQ(BuildFunctionFromFormula(formula.c_str(), "x"), nullptr);
  }
}

// The compiled tree does not depend on the parametrized function: a clone
// of it keeps the bindings and values it had when taken.
TEST(TParametrizedFunctionFormulaBuilderTest, ClonesOfTheFunctionKeepTheirBindings)
{
  const CFunctionFormula formula(BuildFunctionFromFormula("wave(x) * k", "x"));
  ASSERT_NE(formula, nullptr);
  formula->SetConstantParameter("k", 3.0f);
  formula->SetFunctionParameter("wave", *Doubling());
  const std::unique_ptr<IFunction> copy(formula->GetFunction()->Clone());
  formula->SetConstantParameter("k", 1.0f);
  const std::unique_ptr<IFunction> increment(BuildFunctionOfVariableFromFormula("x + 1", "x"));
  formula->SetFunctionParameter("wave", *increment);
  // The formula follows the new bindings: (2 + 1) * 1 = 3.
  EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(2.0f), 3.0f);
  // The clone still doubles and multiplies by 3: (2 * 2) * 3 = 12.
  EXPECT_FLOAT_EQ(copy->Evaluate(2.0f), 12.0f);
}

} // namespace
