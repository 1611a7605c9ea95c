/*
 * Checks a constant whose value is f(k), a function of one variable applied to another constant,
 * with the identity standing in for a null f and 0 for a null k. Borrowed parts are read afresh at
 * each evaluation, while clones and reloaded objects hold parts of their own. Damaged saved text
 * must report failure, replace only the broken part by its default and delete just those old parts
 * that were owned.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "math/CConstant.h"
#include "math/CConstantComposition.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"
#include "tests/math/CompositionChecks.h"

namespace Tessel::Math {
namespace {

using namespace CompositionTesting;

using CCos = TFunction<&FunctionsLibrary::Cos>;
using CSquare = TFunction<&FunctionsLibrary::Square>;

constexpr char kCosGUID[] = "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}";
constexpr char kConstantGUID[] = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";

TEST(CConstantCompositionTest, ValueIsTheFunctionOfTheConstantWithDefaultsForNullParts)
{
  CConstant three(3.0f);
  // The flag 0 is needed because one part is a shared instance and the other lives on the stack;
  // with 1 the composition deletes its parts.
  const CConstantComposition squareOfThree(&CSquare::GetInstance(), &three, 0);
  EXPECT_EQ(squareOfThree.GetValue(), 9.0f);
  // The constant is read at each evaluation: a named parameter set later.
  three.SetValue(-4.0f);
  EXPECT_EQ(squareOfThree.GetValue(), 16.0f);

  // A null function passes the constant 3 through, and a null constant counts as 0, so the second
  // line gives cos(0) = 1.
  EXPECT_EQ(CConstantComposition(nullptr, new CConstant(3.0f), 1).GetValue(), 3.0f);
  EXPECT_EQ(CConstantComposition(new CCos(), nullptr, 1).GetValue(), 1.0f);
}

TEST(CConstantCompositionTest, IsCreatedByItsGUIDAsTheIdentityOfZero)
{
  const std::unique_ptr<IConstant> created =
    CheckRegistered<CConstantComposition, IConstant>("{83F37E7C-0ABF-4083-9F35-DD6310CC0951}");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetValue(), 0.0f);
  // Its parts are its own: saved, they are a new identity and a constant 0.
  const std::string saved = Save(created.get());
  EXPECT_NE(saved.find("<function><isNull>0</isNull><type>{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}</type>"),
            std::string::npos);
  EXPECT_NE(saved.find(std::string("<constFunction><isNull>0</isNull><type>") + kConstantGUID +
                       "</type><content><value>0</value>"),
            std::string::npos);
}

TEST(CConstantCompositionTest, CloneAndReloadHoldTheirOwnParts)
{
  CConstant three(3.0f);
  const CConstantComposition composition(&CSquare::GetInstance(), &three, 0);
  const std::unique_ptr<IConstant> clone(composition.Clone());
  const std::unique_ptr<IConstant> loaded = SaveAndLoad<IConstant>(composition);
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(dynamic_cast<CConstantComposition*>(loaded.get()), nullptr);
  // Only the composition that borrows the constant sees this change: it gives 5² = 25, while the
  // clone and the reloaded object stay at 3² = 9.
  three.SetValue(5.0f);
  EXPECT_EQ(composition.GetValue(), 25.0f);
  EXPECT_EQ(clone->GetValue(), 9.0f);
  EXPECT_EQ(loaded->GetValue(), 9.0f);

  // A null part is stored as a null record and comes back as one.
  const CConstantComposition withoutFunction(nullptr, new CConstant(3.0f), 1);
  const std::unique_ptr<IConstant> reloaded = SaveAndLoad<IConstant>(withoutFunction);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->GetValue(), 3.0f);
  EXPECT_EQ(std::unique_ptr<IConstant>(withoutFunction.Clone())->GetValue(), 3.0f);
}

TEST(CConstantCompositionTest, APartThatCannotBeReadBecomesItsDefault)
{
  CConstant stored(0.5f);
  // The temporary unique_ptr lives until the end of this statement, long enough for Save to use
  // the raw pointer, and then deletes the composition with both its parts.
  const std::string good = Save(std::make_unique<CConstantComposition>(new CCos(), new CConstant(0.5f), 1).get());
  struct SCase
  {
    const char* name;
    std::string text;
    float value;
  };
  // Without its constant the cosine gives cos(0) = 1, without its function the constant gives 0.5,
  // and with neither the result is 0. Before reading, the two compositions give 2 + 1 = 3 and 7² =
  // 49, so parts left in place would show.
  const SCase cases[] = {
    {"no constant: f(0)", WithoutKey(good, "constFunction"), 1.0f},
    {"a constant of another interface: f(0)",
     Replaced(good, kConstantGUID, "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}"), 1.0f},
    {"a constant without its value: f(0)", WithoutKey(good, "value"), 1.0f},
    {"a function of an unknown class: k", Replaced(good, kCosGUID, kUnknownGUID), 0.5f},
    {"no function: k", WithoutKey(good, "function"), 0.5f},
    {"nothing: 0", WithoutKey(WithoutKey(good, "function"), "constFunction"), 0.0f},
  };
  const int before = CLiveFunction::GetLive();
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Owned parts are deleted; borrowed ones are left to their owner (the
    // address checker sees a delete of the stack constant).
    CConstant borrowed(7.0f);
    CConstantComposition owning(new CLiveFunction(1.0f), new CConstant(2.0f), 1);
    CConstantComposition borrowing(&CSquare::GetInstance(), &borrowed, 0);
    for (CConstantComposition* composition : {&owning, &borrowing})
    {
      EXPECT_FALSE(ReadContentInto(*composition, c.text));
      EXPECT_FLOAT_EQ(composition->GetValue(), c.value);
    }
    EXPECT_EQ(CLiveFunction::GetLive(), before);
  }
  // The undamaged text must read with success, which ties the failures above to the edits made to
  // it.
  CConstantComposition composition;
  EXPECT_TRUE(ReadContentInto(composition, good));
  EXPECT_FLOAT_EQ(composition.GetValue(), std::cos(0.5f));
}

} // namespace
} // namespace Tessel::Math
