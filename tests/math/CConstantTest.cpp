/*
 * Runs the same typed tests over a plain constant, a constant function of one variable and one of
 * two. A class and interface pair selects each variant, and the ValueAt overloads hide that the
 * three interfaces are evaluated differently. The tests cover creation through the registry,
 * indifference to the arguments, cloning, the round trip through XML text and a failed read.
 */
#include <cctype>
#include <cstring>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "math/CConstant.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "tests/support/FloatLimits.h"

// The three constant classes share one shape: one float under "value", a
// registry default of 0, a deep Clone. Each is tested through its interface.

namespace Tessel::Math {
namespace {

using Serialization::CXmlDataObject;

using Tessel::Testing::kInf;
using Tessel::Testing::kNaN;

// The unused parameters give all three overloads one call form, so a typed test can evaluate any
// of the kinds without knowing its interface.
float ValueAt(const IConstant& constant, float, float) { return constant.GetValue(); }
float ValueAt(const IFunction& function, float x, float) { return function.Evaluate(x); }
float ValueAt(const IBinaryFunction& function, float x, float y) { return function.Evaluate(x, y); }

// The typed test list takes one type per entry, so this pair carries the class and its interface
// together.
template <class C, class I>
struct SKind
{
  using Class = C;
  using Interface = I;
};

template <class Kind>
class ConstantKindsTest : public ::testing::Test
{
protected:
  using C = typename Kind::Class;
  using I = typename Kind::Interface;

  static std::unique_ptr<I> CreateAsInterface(const char* classGUID)
  {
    // The cast and the requested interface GUID both come from I, so the pointer is taken as the
    // very type that was asked for.
    return std::unique_ptr<I>(static_cast<I*>(Runtime::CreateObject(classGUID, I::kInterfaceGUID)));
  }
};

using ConstantKinds = ::testing::Types<SKind<CConstant, IConstant>, SKind<CConstantFunction, IFunction>,
                                       SKind<CConstantBinaryFunction, IBinaryFunction>>;
TYPED_TEST_SUITE(ConstantKindsTest, ConstantKinds);

TYPED_TEST(ConstantKindsTest, RegistryCreatesTheClassAsItselfAndAsItsInterfaceOnly)
{
  using C = typename TestFixture::C;
  using I = typename TestFixture::I;

  const std::unique_ptr<I> asInterface = TestFixture::CreateAsInterface(C::kClassGUID);
  ASSERT_NE(asInterface, nullptr);
  EXPECT_STREQ(asInterface->GetClassGUID(), C::kClassGUID);
  EXPECT_EQ(ValueAt(*asInterface, 1.0f, 2.0f), 0.0f);

  const std::unique_ptr<C> asItself(static_cast<C*>(Runtime::CreateObject(C::kClassGUID, C::kClassGUID)));
  ASSERT_NE(asItself, nullptr);
  EXPECT_EQ(asItself->GetValue(), 0.0f);
  const std::unique_ptr<C> bySingleGUID(
    static_cast<C*>(Runtime::CObjectsFactory::GetInstance().CreateObject(C::kClassGUID)));
  EXPECT_NE(bySingleGUID, nullptr);

  // Type ids match exactly: the same GUID with its letter case swapped names
  // nothing.
  char swapped[sizeof(C::kClassGUID)];
  // The array size includes the terminator, which the case swap leaves as it is, so the result is
  // still a proper string.
  std::memcpy(swapped, C::kClassGUID, sizeof(swapped));
  for (char& c : swapped)
  {
    // The character functions are undefined for negative values, which a plain char may hold,
    // hence the detour through unsigned char.
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
  }
  // Without a letter in the GUID the swap would change nothing and the check below would look up
  // the real class.
  ASSERT_STRNE(swapped, C::kClassGUID);
  EXPECT_EQ(TestFixture::CreateAsInterface(swapped), nullptr);

  // The class under any interface it does not implement creates nothing.
  for (const char* other : {IConstant::kInterfaceGUID, IFunction::kInterfaceGUID, IBinaryFunction::kInterfaceGUID})
  {
    if (std::strcmp(other, I::kInterfaceGUID) != 0)
    {
      EXPECT_EQ(Runtime::CreateObject(C::kClassGUID, other), nullptr) << other;
    }
  }
}

TYPED_TEST(ConstantKindsTest, ValueIgnoresTheArgumentsWhateverTheyAre)
{
  using C = typename TestFixture::C;

  C constant(2.5f);
  const typename TestFixture::I& asInterface = constant;
  // Infinities and NaN reveal a class that computes with its arguments even to no effect: 0 * NaN
  // added to 2.5 would give NaN.
  for (const float x : {0.0f, -1.0f, 1e30f, kInf, -kInf, kNaN})
    for (const float y : {0.0f, kInf, kNaN})
      EXPECT_EQ(ValueAt(asInterface, x, y), 2.5f) << x << ", " << y;

  constant.SetValue(-7.0f);
  EXPECT_EQ(ValueAt(asInterface, 3.0f, 4.0f), -7.0f);
}

TYPED_TEST(ConstantKindsTest, CloneIsAnIndependentObjectOfTheSameClass)
{
  using C = typename TestFixture::C;
  using I = typename TestFixture::I;

  C original(4.0f);
  const std::unique_ptr<I> clone(static_cast<const I&>(original).Clone());
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone.get(), static_cast<I*>(&original));
  EXPECT_STREQ(clone->GetClassGUID(), C::kClassGUID);
  EXPECT_EQ(ValueAt(*clone, 0.0f, 0.0f), 4.0f);

  // A clone that shared state with its original would now answer 5.
  original.SetValue(5.0f);
  EXPECT_EQ(ValueAt(*clone, 0.0f, 0.0f), 4.0f);
}

TYPED_TEST(ConstantKindsTest, ValueSurvivesSavingAndReloadingAsXml)
{
  using C = typename TestFixture::C;

  // One third has no exact decimal form and the sizes run from 3e-7 to 1e30, so the exact
  // comparison below demands that the text carries enough digits.
  for (const float value : {0.0f, -1234.5f, 3.0e-7f, 1.0f / 3.0f, 1e30f})
  {
    CXmlDataObject written("Test", 0);
    ASSERT_TRUE(C(value).Serialize(written));
    char* text = nullptr;
    ASSERT_TRUE(written.ToString(text));
    // ToString leaves the buffer to the caller, and this releases it with delete[] at the end of
    // each round.
    const std::unique_ptr<char[]> owned(text);

    CXmlDataObject read("Test", 0);
    ASSERT_TRUE(read.LoadFromBuffer(text, static_cast<int>(std::strlen(text)))) << text;
    const std::unique_ptr<typename TestFixture::I> loaded = TestFixture::CreateAsInterface(C::kClassGUID);
    ASSERT_TRUE(loaded->DeSerialize(read)) << text;
    EXPECT_EQ(ValueAt(*loaded, 0.0f, 0.0f), value) << text;
  }
}

TYPED_TEST(ConstantKindsTest, ReadingWithoutValueFailsAndKeepsTheValue)
{
  using C = typename TestFixture::C;

  CXmlDataObject stream("Test", 0);
  // The stream holds a number under another key, so the read must fail for want of "value" and not
  // for want of content.
  ASSERT_TRUE(stream.WriteFloat("other", 9.0f));

  const std::unique_ptr<typename TestFixture::I> created = TestFixture::CreateAsInterface(C::kClassGUID);
  EXPECT_FALSE(created->DeSerialize(stream));
  EXPECT_EQ(ValueAt(*created, 0.0f, 0.0f), 0.0f);

  // A value other than the default 0 shows that a failed read leaves the object alone instead of
  // resetting it.
  C constant(6.0f);
  EXPECT_FALSE(constant.DeSerialize(stream));
  EXPECT_EQ(constant.GetValue(), 6.0f);
}

} // namespace
} // namespace Tessel::Math
