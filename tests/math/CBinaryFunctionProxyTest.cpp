/*
 * Checks a function of two variables that forwards to a replaceable target and acts as the average
 * when it has none. The flag passed with a target decides whether the proxy deletes it, which the
 * tests follow through a counting target defined here. Cloning must copy the target, and reading
 * must drop the old target whether or not the stored one can be restored.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "math/CBinaryFunctionProxy.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "math/TBinaryFunction.h"
#include "tests/math/CompositionChecks.h"

namespace Tessel::Math {
namespace {

using namespace CompositionTesting;

using CProduct = TBinaryFunction<&FunctionsLibrary::Product>;

constexpr char kProductGUID[] = "{6CD1764A-CCA1-4872-B522-E5D286388A08}";

// z = x - y + offset, counting its live instances. Not registered.
class CLiveBinaryFunction : public virtual IBinaryFunction
{
public:
  explicit CLiveBinaryFunction(float offset) : m_offset(offset) { ++s_live; }
  // Copies have to be counted as well: the destructor lowers s_live for them too, so an uncounted
  // copy would push the count below its true value.
  CLiveBinaryFunction(const CLiveBinaryFunction& other) : IBinaryFunction(other), m_offset(other.m_offset)
  {
    ++s_live;
  }
  ~CLiveBinaryFunction() override { --s_live; }

  float Evaluate(float x, float y) const override { return x - y + m_offset; }
  CLiveBinaryFunction* Clone() const override { return new CLiveBinaryFunction(*this); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

  static int GetLive() { return s_live; }

private:
  float m_offset;
  static inline int s_live = 0;
};

TEST(CBinaryFunctionProxyTest, WithoutTargetItIsTheAverage)
{
  const std::unique_ptr<IBinaryFunction> created =
    CheckRegistered<CBinaryFunctionProxy, IBinaryFunction>("{3F409A8F-20F5-4531-80DA-99441215C125}");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Evaluate(1.0f, 4.0f), 2.5f);

  // For a null target the flag must make no difference. The average answers after construction,
  // (-1 + 3) / 2 = 1, and again after SetFunction, (2 + 4) / 2 = 3.
  for (int owned : {0, 1})
  {
    CBinaryFunctionProxy proxy(nullptr, owned);
    EXPECT_EQ(proxy.Evaluate(-1.0f, 3.0f), 1.0f);
    proxy.SetFunction(nullptr, owned);
    EXPECT_EQ(proxy.Evaluate(2.0f, 4.0f), 3.0f);
  }
}

TEST(CBinaryFunctionProxyTest, RetargetingDeletesOnlyAnOwnedTargetAndOnlyOnce)
{
  const int before = CLiveBinaryFunction::GetLive();
  {
    CBinaryFunctionProxy proxy(new CLiveBinaryFunction(1.0f), 1);
    EXPECT_EQ(proxy.Evaluate(5.0f, 2.0f), 4.0f);
    CLiveBinaryFunction borrowed(10.0f);
    proxy.SetFunction(&borrowed, 0);
    // Only the borrowed target is left: the first one was owned and went when it was replaced. The
    // next value, 5 - 2 + 10 = 13, shows the switch.
    EXPECT_EQ(CLiveBinaryFunction::GetLive(), before + 1);
    EXPECT_EQ(proxy.Evaluate(5.0f, 2.0f), 13.0f);
    // Leaving the borrowed target behind matters for the order of destruction: it is declared
    // after the proxy and so dies first, while the proxy by then holds only this owned target.
    proxy.SetFunction(new CLiveBinaryFunction(0.0f), 1);
    EXPECT_EQ(CLiveBinaryFunction::GetLive(), before + 2);
    EXPECT_EQ(proxy.Evaluate(5.0f, 2.0f), 3.0f);
  }
  EXPECT_EQ(CLiveBinaryFunction::GetLive(), before);
}

TEST(CBinaryFunctionProxyTest, AClonePointsAtItsOwnCopyOfTheTarget)
{
  CConstantBinaryFunction borrowed(5.0f);
  CBinaryFunctionProxy proxy(&borrowed, 0);
  const std::unique_ptr<IBinaryFunction> clone(proxy.Clone());
  // Changing the borrowed constant and then retargeting the proxy must both pass the clone by: it
  // still answers 5, while the proxy gives 3 * 4 = 12.
  borrowed.SetValue(6.0f);
  proxy.SetFunction(&CProduct::GetInstance(), 0);
  EXPECT_EQ(proxy.Evaluate(3.0f, 4.0f), 12.0f);
  EXPECT_EQ(clone->Evaluate(3.0f, 4.0f), 5.0f);
}

TEST(CBinaryFunctionProxyTest, ReadsItsTargetBackOrFallsBackToTheAverage)
{
  const CBinaryFunctionProxy product(&CProduct::GetInstance(), 0);
  const std::string good = Save(&product);
  const std::unique_ptr<IBinaryFunction> loaded = SaveAndLoad<IBinaryFunction>(product);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Evaluate(3.0f, -2.0f), -6.0f);

  struct SCase
  {
    const char* name;
    std::string text;
    bool read;
    float valueAt2And4;
  };
  // At (2, 4) the product is 8 and the average 3, while the targets held before reading would give
  // 2 - 4 + 1 = -1 or 2 - 4 + 100 = 98, so a target kept by mistake shows. A null record is a
  // valid stored state and reads as success.
  const SCase cases[] = {
    {"the stored target", good, true, 8.0f},
    {"an unknown class", Replaced(good, kProductGUID, kUnknownGUID), false, 3.0f},
    {"a function of one variable", Replaced(good, kProductGUID, CConstantFunction::kClassGUID), false, 3.0f},
    {"no value", WithoutKey(good, "value"), false, 3.0f},
    {"a null record", Replaced(good, "<value><isNull>0</isNull>", "<value><isNull>1</isNull>"), true, 3.0f},
  };
  const int before = CLiveBinaryFunction::GetLive();
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CLiveBinaryFunction borrowed(100.0f);
    CBinaryFunctionProxy owning(new CLiveBinaryFunction(1.0f), 1);
    CBinaryFunctionProxy borrowing(&borrowed, 0);
    for (CBinaryFunctionProxy* proxy : {&owning, &borrowing})
    {
      EXPECT_EQ(ReadContentInto(*proxy, c.text), c.read);
      EXPECT_FLOAT_EQ(proxy->Evaluate(2.0f, 4.0f), c.valueAt2And4);
    }
    // The one instance left is the borrowed target; the owned one is already gone although its
    // proxy still lives.
    EXPECT_EQ(CLiveBinaryFunction::GetLive(), before + 1);
  }
  EXPECT_EQ(CLiveBinaryFunction::GetLive(), before);
}

} // namespace
} // namespace Tessel::Math
