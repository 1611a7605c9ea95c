#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "math/CBinaryFunctionsCombination.h"
#include "math/CConstant.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "math/CConstantsCombination.h"
#include "math/CFunctionsCombination.h"
#include "math/TBinaryFunction.h"
#include "tests/math/CompositionChecks.h"

// The three combinations share their template: each is tested through its
// interface, at (x, y) = (5, 2), with parts that are flat values.

namespace Tessel::Math {
namespace {

using namespace CompositionTesting;

using CDifference = TBinaryFunction<&FunctionsLibrary::Difference>;
using CPower = TBinaryFunction<&FunctionsLibrary::Power>;

// The two coordinates differ, so the identity (5) and the average (3.5) give different results at
// this point.
constexpr float kX = 5.0f;
constexpr float kY = 2.0f;
constexpr char kCombinationDifferenceGUID[] = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";

struct SConstants
{
  using C = CConstantsCombination;
  using I = IConstant;
  using Part = CConstant;
  static constexpr char kGUID[] = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";
  static constexpr char kPartGUID[] = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";
  // A registered class of the wrong interface. The difference is a function of two variables, so
  // it is foreign to a constant.
  static constexpr const char* kForeignGUID = kCombinationDifferenceGUID;
  static constexpr float kDefaultPart = 0.0f; // a constant 0
  static float ValueOf(const I& c) { return c.GetValue(); }
};

struct SFunctions
{
  using C = CFunctionsCombination;
  using I = IFunction;
  using Part = CConstantFunction;
  static constexpr char kGUID[] = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";
  static constexpr char kPartGUID[] = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";
  static constexpr const char* kForeignGUID = kCombinationDifferenceGUID;
  static constexpr float kDefaultPart = kX; // the identity
  static float ValueOf(const I& f) { return f.Evaluate(kX); }
};

struct SBinaryFunctions
{
  using C = CBinaryFunctionsCombination;
  using I = IBinaryFunction;
  using Part = CConstantBinaryFunction;
  static constexpr char kGUID[] = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";
  static constexpr char kPartGUID[] = "{D21815E0-885C-4996-B493-90E08E953055}";
  // The difference would be a valid part for this kind, so the GUID of a constant is used as the
  // foreign one.
  static constexpr const char* kForeignGUID = SConstants::kPartGUID;
  // (5 + 2) / 2 = 3.5.
  static constexpr float kDefaultPart = (kX + kY) / 2.0f; // the average
  static float ValueOf(const I& f) { return f.Evaluate(kX, kY); }
};

template <class Kind>
class TNFunctionsCombinationTest : public ::testing::Test
{
protected:
  using C = typename Kind::C;
  using I = typename Kind::I;
  using Part = typename Kind::Part;

  // 5 - 2 with owned parts: the order of the parts shows.
  static std::unique_ptr<C> MakeFiveMinusTwo()
  {
    // The last argument makes the combination own the three objects allocated here.
    return std::make_unique<C>(new Part(5.0f), new Part(2.0f), new CDifference(), 1);
  }
};

using Kinds = ::testing::Types<SConstants, SFunctions, SBinaryFunctions>;
TYPED_TEST_SUITE(TNFunctionsCombinationTest, Kinds);

TYPED_TEST(TNFunctionsCombinationTest, CombinesTheFirstPartWithTheSecondAndStandsInForNullParts)
{
  using C = typename TestFixture::C;
  using Part = typename TestFixture::Part;
  // d is 0, 5 or 3.5 depending on the kind. With the first part missing, the result d - 2 is thus
  // -2, 3 or 1.5.
  const float d = TypeParam::kDefaultPart;
  EXPECT_EQ(TypeParam::ValueOf(*TestFixture::MakeFiveMinusTwo()), 3.0f);
  EXPECT_EQ(TypeParam::ValueOf(C(nullptr, new Part(2.0f), new CDifference(), 1)), d - 2.0f);
  EXPECT_EQ(TypeParam::ValueOf(C(new Part(5.0f), nullptr, new CDifference(), 1)), 5.0f - d);
  // Without a combining function the average is used: (5 + 2) / 2 = 3.5, not the 3 of the
  // difference.
  EXPECT_EQ(TypeParam::ValueOf(C(new Part(5.0f), new Part(2.0f), nullptr, 1)), 3.5f);
}

TYPED_TEST(TNFunctionsCombinationTest, IsCreatedByItsGUIDAsTheAverageOfTwoDefaultParts)
{
  using C = typename TestFixture::C;
  using I = typename TestFixture::I;
  const std::unique_ptr<I> created = CheckRegistered<C, I>(TypeParam::kGUID);
  ASSERT_NE(created, nullptr);
  // The average of two equal parts is the part itself, so the result is d for all three kinds.
  EXPECT_EQ(TypeParam::ValueOf(*created), TypeParam::kDefaultPart);
  EXPECT_EQ(TypeParam::ValueOf(*std::unique_ptr<I>(created->Clone())), TypeParam::kDefaultPart);
}

TYPED_TEST(TNFunctionsCombinationTest, ClonesAndReloadsOwnTheirParts)
{
  using C = typename TestFixture::C;
  using I = typename TestFixture::I;
  using Part = typename TestFixture::Part;
  Part five(5.0f);
  Part two(2.0f);
  std::unique_ptr<I> clone;
  std::unique_ptr<I> loaded;
  {
    // Borrowed parts and a shared g: the copies must not point at them.
    const C borrowing(&five, &two, &CPower::GetInstance(), 0);
    // Both copies are made while the borrowing object exists and are checked after it is gone.
    clone.reset(borrowing.Clone());
    loaded = SaveAndLoad<I>(borrowing);
  }
  // Changing the original shows whether a copy still points at it: 5 to the power 2 stays 25,
  // where a shared part would give 1 to the power 2 = 1.
  five.SetValue(1.0f);
  for (const I* copy : {static_cast<const I*>(clone.get()), static_cast<const I*>(loaded.get())})
  {
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<const C*>(copy), nullptr);
    EXPECT_EQ(TypeParam::ValueOf(*copy), 25.0f);
  }

  // A null part is saved as a null record and read back as one.
  const C withNull(new Part(5.0f), nullptr, new CDifference(), 1);
  const std::unique_ptr<I> reloaded = SaveAndLoad<I>(withNull);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(TypeParam::ValueOf(*reloaded), 5.0f - TypeParam::kDefaultPart);
  EXPECT_EQ(TypeParam::ValueOf(*std::unique_ptr<I>(withNull.Clone())), 5.0f - TypeParam::kDefaultPart);
}

TYPED_TEST(TNFunctionsCombinationTest, APartThatCannotBeReadBecomesADefault)
{
  using C = typename TestFixture::C;
  // The damaged texts start from a real save, so they follow the stored format without repeating
  // it here.
  const std::string good = Save(TestFixture::MakeFiveMinusTwo().get());
  const float d = TypeParam::kDefaultPart;
  const std::string partGUID = TypeParam::kPartGUID;
  struct SCase
  {
    const char* name;
    std::string text;
    float value;
  };
  // Parts that can be read are kept, and only the damaged one is replaced. Without "func2" the
  // result is 5 - d, so the first part and the difference survived. Both parts carry the same
  // GUID, and the expected d - 2 shows that only the first of them is replaced in the text.
  const SCase cases[] = {
    {"g of an unknown class: the average", Replaced(good, kCombinationDifferenceGUID, kUnknownGUID), 3.5f},
    {"no g: the average", WithoutKey(good, "combineFunction"), 3.5f},
    {"no second part", WithoutKey(good, "func2"), 5.0f - d},
    {"a first part of another interface", Replaced(good, partGUID, TypeParam::kForeignGUID), d - 2.0f},
    {"a first part without its value", Replaced(good, "<value>5</value>", ""), d - 2.0f},
    {"nothing", WithoutKey(WithoutKey(WithoutKey(good, "func1"), "func2"), "combineFunction"), d},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The registry's object may hold shared instances, which must survive
    // the read; an owning one deletes its parts (the leak checker watches).
    C created;
    const std::unique_ptr<C> owning = TestFixture::MakeFiveMinusTwo();
    // The two start differently, one as the registry would create it and one holding owned parts.
    // The text must decide the result, whatever the object held before.
    for (C* combination : {&created, owning.get()})
    {
      // The read reports failure, yet the object stays usable and has a value.
      EXPECT_FALSE(ReadContentInto(*combination, c.text));
      EXPECT_EQ(TypeParam::ValueOf(*combination), c.value);
    }
  }
  C combination;
  // The undamaged text must succeed, which shows that the failures above come from the damage
  // alone.
  EXPECT_TRUE(ReadContentInto(combination, good));
  EXPECT_EQ(TypeParam::ValueOf(combination), 3.0f);
}

} // namespace
} // namespace Tessel::Math
