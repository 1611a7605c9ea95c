/*
 * Checks a function of two variables built as f(g(x, y)), where a null f acts as the identity and
 * a null g as the average. The same point (5, 2) is evaluated on the composition itself, on a
 * clone and on an object saved and loaded again, and the three must agree. Damaged saved text is
 * then read into compositions that borrow or own their parts, with a live-instance count showing
 * what reading deletes.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "math/CBinaryFunctionComposition.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"
#include "tests/math/CompositionChecks.h"

namespace Tessel::Math {
namespace {

using namespace CompositionTesting;

using CSquare = TFunction<&FunctionsLibrary::Square>;
using CDifference = TBinaryFunction<&FunctionsLibrary::Difference>;
using CAverage = TBinaryFunction<&FunctionsLibrary::Average>;

constexpr char kSquareGUID[] = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
constexpr char kDifferenceGUID[] = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";

TEST(CBinaryFunctionCompositionTest, ValueIsTheFunctionOfTheBinaryFunctionWithDefaultsForNullParts)
{
  struct SCase
  {
    const char* name;
    const IFunction* function;
    const IBinaryFunction* binaryFunction;
    float value; // at (5, 2)
  };
  const SCase cases[] = {
    {"(x - y)²", &CSquare::GetInstance(), &CDifference::GetInstance(), 9.0f},
    {"null function: x - y", nullptr, &CDifference::GetInstance(), 3.0f},
    {"null binary function: ((x + y) / 2)²", &CSquare::GetInstance(), nullptr, 12.25f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The last argument 0 leaves both parts to their owners, as it must for shared instances. At
    // (5, 2) the rows give (5 - 2)² = 9, 5 - 2 = 3 and (7 / 2)² = 12.25.
    const CBinaryFunctionComposition composition(c.function, c.binaryFunction, 0);
    EXPECT_EQ(composition.Evaluate(5.0f, 2.0f), c.value);
    // Clone hands back a raw pointer, so the temporary unique_ptr deletes the copy at the end of
    // the statement.
    EXPECT_EQ(std::unique_ptr<IBinaryFunction>(composition.Clone())->Evaluate(5.0f, 2.0f), c.value);
    const std::unique_ptr<IBinaryFunction> loaded = SaveAndLoad<IBinaryFunction>(composition);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(dynamic_cast<CBinaryFunctionComposition*>(loaded.get()), nullptr);
    EXPECT_EQ(loaded->Evaluate(5.0f, 2.0f), c.value);
  }
}

TEST(CBinaryFunctionCompositionTest, IsCreatedByItsGUIDAsTheAverage)
{
  const std::unique_ptr<IBinaryFunction> created =
    CheckRegistered<CBinaryFunctionComposition, IBinaryFunction>("{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Evaluate(5.0f, 2.0f), 3.5f);
  EXPECT_EQ(created->Evaluate(-1.0f, 1.0f), 0.0f);
}

TEST(CBinaryFunctionCompositionTest, APartThatCannotBeReadBecomesItsDefault)
{
  const CBinaryFunctionComposition stored(&CSquare::GetInstance(), &CDifference::GetInstance(), 0);
  const std::string good = Save(&stored);
  struct SCase
  {
    const char* name;
    std::string text;
    float value; // at (5, 2)
  };
  // Each part falls back on its own: losing g leaves 3.5² = 12.25, losing f leaves 5 - 2 = 3, and
  // losing both leaves 3.5.
  const SCase cases[] = {
    {"no binary function: f(average)", WithoutKey(good, "binaryFunction"), 12.25f},
    {"a binary function of an unknown class: f(average)", Replaced(good, kDifferenceGUID, kUnknownGUID), 12.25f},
    {"a function of another interface: g", Replaced(good, kSquareGUID, kDifferenceGUID), 3.0f},
    {"nothing: the average", WithoutKey(WithoutKey(good, "function"), "binaryFunction"), 3.5f},
  };
  const int before = CLiveFunction::GetLive();
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The registry's object holds shared instances, which reading leaves
    // alive; an owning one deletes its parts.
    CBinaryFunctionComposition shared;
    CBinaryFunctionComposition owning(new CLiveFunction(1.0f), new CAverage(), 1);
    for (CBinaryFunctionComposition* composition : {&shared, &owning})
    {
      EXPECT_FALSE(ReadContentInto(*composition, c.text));
      EXPECT_EQ(composition->Evaluate(5.0f, 2.0f), c.value);
    }
    // The owning composition is still alive here, so a count back at its start means that reading
    // deleted the CLiveFunction, not the destructor.
    EXPECT_EQ(CLiveFunction::GetLive(), before);
  }
  EXPECT_EQ(CAverage::GetInstance().Evaluate(1.0f, 2.0f), 1.5f);
}

} // namespace
} // namespace Tessel::Math
