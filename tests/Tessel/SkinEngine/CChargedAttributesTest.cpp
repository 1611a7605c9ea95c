#include <gtest/gtest.h>

#include "foundation/Containers/CNamedAttributes.h"
#include "Tessel/SkinEngine/CChargedAttributes.h"
#include "Tessel/SkinEngine/CSubstitutionBudget.h"
#include "tests/Tessel/SkinEngine/CRecordingElementHandler.h"

using namespace Tessel::SkinEngine;
using Tessel::Containers::CNamedAttributes;
using Tessel::SkinEngine::Testing::Attributes;
using Tessel::SkinEngine::Testing::Describe;

// Values set through the view are written while the budget takes them; the
// first it cannot take is left out, and so is every one after it. Reads and
// removals go straight to the set.
TEST(CChargedAttributesTest, WritesOnlyWhatTheBudgetTakes)
{
  CSubstitutionBudget budget;
  budget.Reset();
  const long long room = CSubstitutionBudget::CostOf("a", "12") + CSubstitutionBudget::CostOf("b", "3");
  ASSERT_TRUE(budget.Take(CSubstitutionBudget::kMaxCharacters - room));
  CNamedAttributes attributes = Attributes({{"x", "written"}, {"y", "gone"}});
  CChargedAttributes charged(budget, attributes);

  charged.SetValue("a", "12");
  EXPECT_FALSE(charged.Refused());
  charged.SetValue("c", "too much");
  EXPECT_TRUE(charged.Refused());
  charged.SetValue("b", "3");
  charged.Remove("y");

  EXPECT_STREQ(charged.GetValue("x"), "written");
  EXPECT_EQ(Describe(charged), "a=12 x=written");
  EXPECT_EQ(Describe(attributes), "a=12 x=written");
}
