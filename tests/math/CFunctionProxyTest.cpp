#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "math/CConstant.h"
#include "math/CConstantFunction.h"
#include "math/CFunctionProxy.h"
#include "math/TFunction.h"
#include "tests/math/CompositionChecks.h"

namespace Tessel::Math {
namespace {

using namespace CompositionTesting;

using CSquare = TFunction<&FunctionsLibrary::Square>;

constexpr char kProxySquareGUID[] = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";

TEST(CFunctionProxyTest, WithoutTargetItIsTheIdentity)
{
  const std::unique_ptr<IFunction> created =
    CheckRegistered<CFunctionProxy, IFunction>("{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Evaluate(-2.5f), -2.5f);

  // A null target is never owned, whatever the flag: the shared identity
  // outlives the proxy (the address checker sees any delete of it).
  for (int owned : {0, 1})
  {
    CFunctionProxy proxy(nullptr, owned);
    EXPECT_EQ(proxy.Evaluate(3.0f), 3.0f);
    proxy.SetFunction(nullptr, owned);
    EXPECT_EQ(proxy.Evaluate(4.0f), 4.0f);
  }
}

TEST(CFunctionProxyTest, RetargetingDeletesOnlyAnOwnedTargetAndOnlyOnce)
{
  const int before = CLiveFunction::GetLive();
  {
    CFunctionProxy proxy(new CLiveFunction(1.0f), 1);
    EXPECT_EQ(proxy.Evaluate(2.0f), 3.0f);
    CLiveFunction borrowed(10.0f);
    proxy.SetFunction(&borrowed, 0);
    EXPECT_EQ(CLiveFunction::GetLive(), before + 1);
    EXPECT_EQ(proxy.Evaluate(2.0f), 12.0f);
    // The borrowed target is left alive; the new owned one dies with the proxy.
    proxy.SetFunction(new CLiveFunction(-1.0f), 1);
    EXPECT_EQ(CLiveFunction::GetLive(), before + 2);
    EXPECT_EQ(borrowed.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(proxy.Evaluate(2.0f), 1.0f);
    // Handing in the target already held keeps it alive.
    proxy.SetFunction(&proxy.GetFunction(), 1);
    EXPECT_EQ(proxy.Evaluate(2.0f), 1.0f);
  }
  EXPECT_EQ(CLiveFunction::GetLive(), before);
}

TEST(CFunctionProxyTest, AClonePointsAtItsOwnCopyOfTheTarget)
{
  CConstantFunction borrowed(5.0f);
  CFunctionProxy proxy(&borrowed, 0);
  const std::unique_ptr<IFunction> clone(proxy.Clone());
  borrowed.SetValue(6.0f);
  proxy.SetFunction(&CSquare::GetInstance(), 0);
  EXPECT_EQ(proxy.Evaluate(3.0f), 9.0f);
  EXPECT_EQ(clone->Evaluate(3.0f), 5.0f);

  // A clone of a proxy on a shared instance owns a new instance.
  const std::unique_ptr<IFunction> squareClone(proxy.Clone());
  EXPECT_EQ(squareClone->Evaluate(-3.0f), 9.0f);
}

TEST(CFunctionProxyTest, ReadsItsTargetBackOrFallsBackToTheIdentity)
{
  const CFunctionProxy square(&CSquare::GetInstance(), 0);
  const std::string good = Save(&square);
  EXPECT_NE(good.find(std::string("<value><isNull>0</isNull><type>") + kProxySquareGUID + "</type>"), std::string::npos)
    << good;
  const std::unique_ptr<IFunction> loaded = SaveAndLoad<IFunction>(square);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Evaluate(-4.0f), 16.0f);

  struct SCase
  {
    const char* name;
    std::string text;
    bool read;
    float valueAt3;
  };
  const SCase cases[] = {
    {"the stored target", good, true, 9.0f},
    {"an unknown class", Replaced(good, kProxySquareGUID, kUnknownGUID), false, 3.0f},
    {"a constant's class", Replaced(good, kProxySquareGUID, CConstant::kClassGUID), false, 3.0f},
    {"no value", WithoutKey(good, "value"), false, 3.0f},
    {"a null record", Replaced(good, "<value><isNull>0</isNull>", "<value><isNull>1</isNull>"), true, 3.0f},
  };
  const int before = CLiveFunction::GetLive();
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CLiveFunction borrowed(100.0f);
    CFunctionProxy owning(new CLiveFunction(1.0f), 1);
    CFunctionProxy borrowing(&borrowed, 0);
    for (CFunctionProxy* proxy : {&owning, &borrowing})
    {
      EXPECT_EQ(ReadContentInto(*proxy, c.text), c.read);
      EXPECT_FLOAT_EQ(proxy->Evaluate(3.0f), c.valueAt3);
    }
    // The owned target was deleted, the borrowed one left to its owner.
    EXPECT_EQ(CLiveFunction::GetLive(), before + 1);
  }
  EXPECT_EQ(CLiveFunction::GetLive(), before);
}

} // namespace
} // namespace Tessel::Math
