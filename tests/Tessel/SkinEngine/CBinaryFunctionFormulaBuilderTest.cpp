/*
 * Checks that formula text compiles into a function of two arguments with the expected value, or
 * into null when the builder cannot compile it. Build parses the text and passes the tree's root
 * to the builder; the tests then evaluate the result, whose first argument stands for the first
 * variable name and whose second for the second.
 */
#include "Tessel/SkinEngine/CBinaryFunctionFormulaBuilder.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"

namespace {

using Tessel::Math::IBinaryFunction;
using Tessel::SkinEngine::CFormulaSyntaxTree;

std::unique_ptr<IBinaryFunction> Build(CBinaryFunctionFormulaBuilder& builder, const char* formula)
{
  // The tree dies on return, so the compiled function must not refer to its nodes. The check on
  // the root separates a parse failure from a refusal by the builder: formulas expected to give
  // null must still parse.
  const CFormulaSyntaxTree tree(formula);
  EXPECT_NE(tree.GetRoot(), nullptr) << formula;
  return std::unique_ptr<IBinaryFunction>(builder.Build(tree.GetRoot()));
}

struct SBuilderCase
{
  const char* formula;
  const char* x;
  const char* y;
  std::optional<float> value; // at (2, 3); none when it must fail
};

TEST(CBinaryFunctionFormulaBuilderTest, Formulas)
{
  // With the names given as y, x the formula "x - y" takes x from the second argument: 3 - 2 = 1.
  // "-y + x" is (-3) + 2 = -1, not -(3 + 2).
  const SBuilderCase cases[] = {
    {"x*y", "x", "y", 6.0f},
    {"max(x, y)", "x", "y", 3.0f},
    {"min(x, y) - y", "x", "y", -1.0f},
    {"x^y", "x", "y", 8.0f},
    {"-y + x", "x", "y", -1.0f},
    {"sqrt(x + y + 4)", "x", "y", 3.0f},
    {"!(x < y)", "x", "y", 0.0f},
    {"pi", "x", "y", 3.14159274f},
    {"x - y", "y", "x", 1.0f},
    {"a - b", "a", "b", -1.0f},
    // With both variables named alike the name is x.
    {"x - x", "x", "x", 0.0f},
    {"x + 1", "x", "x", 3.0f},
    {"y", "x", "x", std::nullopt},
    {"z", "x", "y", std::nullopt},
    {"table(x, y)", "x", "y", std::nullopt},
    {"wave(x)", "x", "y", std::nullopt},
    {"x % y", "x", "y", std::nullopt},
  };
  for (const SBuilderCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.formula) + " of " + c.x + ", " + c.y);
    CBinaryFunctionFormulaBuilder builder(c.x, c.y);
    const std::unique_ptr<IBinaryFunction> function = Build(builder, c.formula);
    if (!c.value)
    {
      EXPECT_EQ(function, nullptr);
      continue;
    }
    ASSERT_NE(function, nullptr);
    EXPECT_FLOAT_EQ(function->Evaluate(2.0f, 3.0f), *c.value);
  }
}

TEST(CBinaryFunctionFormulaBuilderTest, VariablesCanBeRenamed)
{
  CBinaryFunctionFormulaBuilder builder;
  std::unique_ptr<IBinaryFunction> function = Build(builder, "x / y");
  ASSERT_NE(function, nullptr);
  EXPECT_FLOAT_EQ(function->Evaluate(3.0f, 2.0f), 1.5f);

  builder.SetVariableNames("freq", "gain");
  EXPECT_EQ(Build(builder, "x / y"), nullptr);
  // freq is now the first argument, 3, and gain the second, 2, hence 2 / 3.
  function = Build(builder, "gain / freq");
  ASSERT_NE(function, nullptr);
  EXPECT_FLOAT_EQ(function->Evaluate(3.0f, 2.0f), 2.0f / 3.0f);

  builder.SetVariableNames(nullptr, nullptr);
  EXPECT_EQ(Build(builder, "gain / freq"), nullptr);
}

// Each compiled formula is a tree of its own: a deep copy evaluates alike
// after the original is gone.
TEST(CBinaryFunctionFormulaBuilderTest, CompiledTreesCloneDeeply)
{
  CBinaryFunctionFormulaBuilder builder;
  // At (2, 3): max is 3, -sin(pi / 2) is -1 and abs(2 - 3) is 1, so 3 * -1 + 1 = -2.
  std::unique_ptr<IBinaryFunction> function = Build(builder, "max(x, y) * -sin(pi / 2) + abs(x - y)");
  ASSERT_NE(function, nullptr);
  const std::unique_ptr<IBinaryFunction> copy(function->Clone());
  function.reset();
  EXPECT_FLOAT_EQ(copy->Evaluate(2.0f, 3.0f), -2.0f);
}

} // namespace
