/*
 * Compiles formula texts through the five builders and checks the value computed, or null for a
 * text that must not compile. One table of formulas without variables runs against the constant
 * builder and then against the other four, which have to agree with it. Later tests cover
 * variables, failures and the locale. The caller owns what a builder returns, so each successful
 * result goes into a unique_ptr.
 */
#include "Tessel/SkinEngine/FormulaCompiler.h"

#include <clocale>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using Tessel::Math::IBinaryFunction;
using Tessel::Math::IConstant;
using Tessel::Math::IFunction;
using Tessel::Math::TIParametrizedFunction;

constexpr float kPi = 3.14159274f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A formula and its value, or no value when it must not compile.
struct SCompilerCase
{
  const char* formula;
  // Empty is different from 0: "sqrt(-4)" compiles and gives 0, while "sqrt" with a wrong argument
  // list would give no object at all.
  std::optional<float> value;
};

// Operators of equal rank group from the left, even powers: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512.
// A leading minus or "!" binds tighter than what follows: -2^2 is (-2)^2 = 4 and !1 + 1 is 0 + 1 =
// 1. Comparisons chain on their results: 3 < 2 < 1 becomes 0 < 1, which is 1. "and" binds tighter
// than "or", so 1 or 1 and 0 is 1. Halves round away from zero, and names are case-sensitive.
const SCompilerCase kConstantCases[] = {
  // Precedence and associativity.
  {"1 + 2 * 3", 7.0f},
  {"(1 + 2) * 3", 9.0f},
  {"1 - 2 - 3", -4.0f},
  {"8 / 4 / 2", 1.0f},
  {"2^3^2", 64.0f},
  {"2 * 3 ^ 2", 18.0f},
  {"-2^2", 4.0f},
  {"2^-1", 0.5f},
  {"-(-3)", 3.0f},
  {"-(1 + 2) * 2", -6.0f},
  {"7 / 2", 3.5f},
  {"1 / 0", kInfinity},
  // Comparisons and logic give exactly 1 or 0.
  {"1 < 2", 1.0f},
  {"2 <= 1", 0.0f},
  {"2 <= 2", 1.0f},
  {"3 > 2", 1.0f},
  {"2 >= 3", 0.0f},
  {"1 = 1", 1.0f},
  {"1 == 2", 0.0f},
  {"1 != 2", 1.0f},
  {"1 <> 1", 0.0f},
  {"3 < 2 < 1", 1.0f},
  {"1 + 1 = 2", 1.0f},
  {"!0", 1.0f},
  {"!3", 0.0f},
  {"not 0", 1.0f},
  {"!1 + 1", 1.0f},
  {"true + true", 2.0f},
  {"false or 0", 0.0f},
  {"1 and 0", 0.0f},
  {"2 && 3", 1.0f},
  {"0 || -2", 1.0f},
  {"0 or 1 and 0", 0.0f},
  {"1 or 1 and 0", 1.0f},
  // Library names.
  {"max(2, 5) - min(2, 5)", 3.0f},
  {"max(-1, min(4, 2 * 3))", 4.0f},
  {"sqrt(4)", 2.0f},
  {"sqrt(-4)", 0.0f},
  {"abs(-3)", 3.0f},
  {"round(2.5)", 3.0f},
  {"round(-2.5)", -3.0f},
  {"floor(-1.5)", -2.0f},
  {"ceil(1.2)", 2.0f},
  {"exp(0)", 1.0f},
  {"log(1)", 0.0f},
  {"cos(0)", 1.0f},
  {"sin(0)", 0.0f},
  {"tan(0)", 0.0f},
  {"cosh(0)", 1.0f},
  {"sinh(0)", 0.0f},
  {"tanh(0)", 0.0f},
  {"sin(cos(0) - 1)", 0.0f},
  {"pi", kPi},
  {"2*pi", 2.0f * kPi},
  // Literals.
  {"007", 7.0f},
  {".5", 0.5f},
  {"0.1", 0.1f},
  {"123.456", 123.456f},
  {"100000000000000000000000000000000000000000000000000", kInfinity},
  // A character that begins no token is skipped.
  {"1 + ?2", 3.0f},
  // Failures: syntax.
  {"", std::nullopt},
  {" \t\n", std::nullopt},
  {"1 2", std::nullopt},
  {"(1", std::nullopt},
  {"1)", std::nullopt},
  {"1 +", std::nullopt},
  {"--1", std::nullopt},
  {"+1", std::nullopt},
  {"1e3", std::nullopt},
  {"5.", std::nullopt},
  // Failures: what parses but does not compile.
  {"5 % 2", std::nullopt},
  {"1 + 5 % 2", std::nullopt},
  {"'it'", std::nullopt},
  {"#2010-01-01#", std::nullopt},
  {"max(1, 2, 3)", std::nullopt},
  {"sin()", std::nullopt},
  {"rand()", std::nullopt},
  {"min(4)", std::nullopt},
  {"sin(1, 2)", std::nullopt},
  {"Sin(0)", std::nullopt},
  {"SIN(0)", std::nullopt},
  {"square(2)", std::nullopt},
  {"pi(1)", std::nullopt},
  {"PI", std::nullopt},
  {"TRUE", std::nullopt},
  {"x + 1", std::nullopt},
  {"1 + sin(x)", std::nullopt},
  {"max(y, 1)", std::nullopt},
};

// Returns void because ASSERT_NE needs that. A failed assertion leaves only this helper, so the
// caller's loop goes on to the next formula.
void ExpectValue(const SCompilerCase& c, const IConstant* constant)
{
  if (!c.value)
  {
    EXPECT_EQ(constant, nullptr);
    return;
  }
  ASSERT_NE(constant, nullptr);
  // Allows a difference of a few units in the last place, so values such as 123.456 need not match
  // bit for bit.
  EXPECT_FLOAT_EQ(constant->GetValue(), *c.value);
}

TEST(FormulaCompilerTest, ConstantFormulas)
{
  for (const SCompilerCase& c : kConstantCases)
  {
    SCOPED_TRACE(c.formula);
    const std::unique_ptr<IConstant> constant(BuildConstantFromFormula(c.formula));
    ExpectValue(c, constant.get());
  }
  EXPECT_EQ(BuildConstantFromFormula(nullptr), nullptr);
}

// A formula without names compiles alike in every kind: a function is
// flat, and the parametrized forms have nothing to bind.
TEST(FormulaCompilerTest, EveryKindComputesTheSameConstants)
{
  for (const SCompilerCase& c : kConstantCases)
  {
    SCOPED_TRACE(c.formula);
    const std::unique_ptr<IFunction> function(BuildFunctionOfVariableFromFormula(c.formula, "v"));
    if (!c.value)
    {
      EXPECT_EQ(function, nullptr);
      // The parametrized builders are not tried with these rows, since they may accept some: a
      // name unknown here, as in "x + 1", can become a parameter there.
      continue;
    }
    ASSERT_NE(function, nullptr);
    // The argument is arbitrary: the formula does not name the variable, so the result must not
    // depend on it.
    EXPECT_FLOAT_EQ(function->Evaluate(-7.0f), *c.value);

    const std::unique_ptr<TIParametrizedFunction<IConstant>> constant(BuildParametrizedConstantFromFormula(c.formula));
    const std::unique_ptr<TIParametrizedFunction<IFunction>> curve(BuildFunctionFromFormula(c.formula, "v"));
    const std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> surface(
      BuildBinaryFunctionFromFormula(c.formula, "v", "w"));
    ASSERT_NE(constant, nullptr);
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(surface, nullptr);
    EXPECT_FLOAT_EQ(constant->GetFunction()->GetValue(), *c.value);
    EXPECT_FLOAT_EQ(curve->GetFunction()->Evaluate(-7.0f), *c.value);
    EXPECT_FLOAT_EQ(surface->GetFunction()->Evaluate(-7.0f, 11.0f), *c.value);
  }
}

struct SFunctionCase
{
  const char* formula;
  const char* variable;
  float x;
  // Without a value the formula must not compile for this variable, and x is not used.
  std::optional<float> value;
};

TEST(FormulaCompilerTest, FunctionsOfOneVariable)
{
  // The minus again binds first, so -x^2 at 3 is 9. At -2, abs(x) + sqrt(x) is 2 + 0, as the root
  // of a negative number is 0. A dotted name such as "gain.level" is one variable. A null variable
  // binds nothing, so "x" fails while "1 + 1" still compiles.
  const SFunctionCase cases[] = {
    {"x^2", "x", 3.0f, 9.0f},
    {"-x", "x", 2.0f, -2.0f},
    {"-x^2", "x", 3.0f, 9.0f},
    {"x*x - 2*x + 1", "x", 3.0f, 4.0f},
    {"sin(x)", "x", 0.0f, 0.0f},
    {"abs(x) + sqrt(x)", "x", -2.0f, 2.0f},
    {"exp(log(x))", "x", 2.0f, 2.0f},
    {"min(x, 1)", "x", 3.0f, 1.0f},
    {"max(x, 1)", "x", 3.0f, 3.0f},
    {"!x", "x", 0.0f, 1.0f},
    {"x < 1 and x > 0", "x", 0.5f, 1.0f},
    {"pi", "x", 1.0f, kPi},
    {"t*t", "t", 3.0f, 9.0f},
    {"gain.level + 1", "gain.level", 2.0f, 3.0f},
    // "pi" stays the constant even when the variable is named so.
    {"pi", "pi", 1.0f, kPi},
    {"t", "x", 1.0f, std::nullopt},
    {"t*t", "x", 1.0f, std::nullopt},
    {"X", "x", 1.0f, std::nullopt},
    {"wave(x)", "x", 1.0f, std::nullopt},
    {"x", nullptr, 1.0f, std::nullopt},
    {"1 + 1", nullptr, 1.0f, 2.0f},
    {"x", "", 1.0f, std::nullopt},
  };
  for (const SFunctionCase& c : cases)
  {
    // Adding a null pointer to a std::string is undefined, so a null variable is spelled out.
    SCOPED_TRACE(std::string(c.formula) + " of " + (c.variable != nullptr ? c.variable : "null"));
    const std::unique_ptr<IFunction> function(BuildFunctionOfVariableFromFormula(c.formula, c.variable));
    if (!c.value)
    {
      EXPECT_EQ(function, nullptr);
      continue;
    }
    ASSERT_NE(function, nullptr);
    EXPECT_FLOAT_EQ(function->Evaluate(c.x), *c.value);
  }
}

TEST(FormulaCompilerTest, BinaryFunctionsFollowTheVariableNames)
{
  const std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> xy(BuildBinaryFunctionFromFormula("x - y", "x", "y"));
  const std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> yx(BuildBinaryFunctionFromFormula("x - y", "y", "x"));
  ASSERT_NE(xy, nullptr);
  ASSERT_NE(yx, nullptr);
  // Arguments follow the order of the names given to the builder, not their order in the formula.
  // With "x", "y" this is 5 - 3 = 2; with "y", "x" the 5 goes to y, giving 3 - 5 = -2.
  EXPECT_FLOAT_EQ(xy->GetFunction()->Evaluate(5.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(yx->GetFunction()->Evaluate(5.0f, 3.0f), -2.0f);
}

// Every entry point gives null for what does not parse, and owns nothing
// then: the leak checker sees anything left of the formula.
TEST(FormulaCompilerTest, SyntaxErrorsFailEveryEntryPoint)
{
  // The cast gives the null the same type as the literals; a bare nullptr in the list would leave
  // no single element type to deduce.
  for (const char* formula : {static_cast<const char*>(nullptr), "", "1 2", "(1", "1)", "1 +", "a b", "f(,1)"})
  {
    SCOPED_TRACE(formula != nullptr ? formula : "null");
    EXPECT_EQ(BuildConstantFromFormula(formula), nullptr);
    EXPECT_EQ(BuildFunctionOfVariableFromFormula(formula, "x"), nullptr);
    EXPECT_EQ(BuildParametrizedConstantFromFormula(formula), nullptr);
    EXPECT_EQ(BuildFunctionFromFormula(formula, "x"), nullptr);
    EXPECT_EQ(BuildBinaryFunctionFromFormula(formula, "x", "y"), nullptr);
  }
}

// A failure deep in the tree, after parameters were registered and objects
// built around them, releases all of it.
TEST(FormulaCompilerTest, FailuresDeepInTheTreeLeaveNothingBehind)
{
  // Each text holds something that stops even the parametrized builders, which accept unknown
  // names: "%", a text literal, a call with three arguments, a call with none, and a date.
  for (const char* formula : {"a + wave(b * table(c, d)) - 5 % 2", "max(sin(a), min(b, f(c, 'text')))",
                              "1 + 2 * (3 - g(4, 5, 6))", "-(x^2) + !y + h()", "#2010-01-01# * a"})
  {
    SCOPED_TRACE(formula);
    EXPECT_EQ(BuildConstantFromFormula(formula), nullptr);
    EXPECT_EQ(BuildFunctionOfVariableFromFormula(formula, "x"), nullptr);
    EXPECT_EQ(BuildParametrizedConstantFromFormula(formula), nullptr);
    EXPECT_EQ(BuildFunctionFromFormula(formula, "x"), nullptr);
    EXPECT_EQ(BuildBinaryFunctionFromFormula(formula, "x", "y"), nullptr);
  }
}

// Numbers read the same in a process whose locale writes a decimal comma.
TEST(FormulaCompilerTest, NumbersIgnoreTheProcessLocale)
{
  // Copied into a string because a later setlocale call may overwrite the text the pointer refers
  // to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
  if (std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma";
  const std::unique_ptr<IConstant> constant(BuildConstantFromFormula("0.5 + 1.25"));
  // Restored before the assertions: a failed ASSERT_NE returns at once and would leave the comma
  // locale to the tests that follow.
  std::setlocale(LC_ALL, previous.c_str());
  ASSERT_NE(constant, nullptr);
  // An exact comparison is fine, since 0.5, 1.25 and 1.75 all have exact binary forms.
  EXPECT_EQ(constant->GetValue(), 1.75f);
}

} // namespace
