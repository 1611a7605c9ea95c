#include <gtest/gtest.h>

#include "Tessel/SkinEngine/CSubstitutionBudget.h"

using namespace Tessel::SkinEngine;

namespace {

constexpr long long kCost = CSubstitutionBudget::kAttributeCost;
constexpr long long kMax = CSubstitutionBudget::kMaxCharacters;

} // namespace

// The budget takes up to its limit exactly; the take that would pass it is
// refused whole, and so is every one after it, however small, until the
// next parse.
TEST(CSubstitutionBudgetTest, TakesUpToItsLimitThenNothingUntilReset)
{
  CSubstitutionBudget budget;
  budget.Reset();
  EXPECT_TRUE(budget.Take(kMax - 10));
  EXPECT_TRUE(budget.Take(10));
  EXPECT_EQ(budget.GetSpent(), kMax);
  EXPECT_FALSE(budget.Take(1));
  EXPECT_FALSE(budget.Take(0));
  EXPECT_EQ(budget.GetSpent(), kMax);

  budget.Reset();
  EXPECT_TRUE(budget.Take(5));
  EXPECT_FALSE(budget.Take(kMax)) << "refused whole, not in part";
  EXPECT_EQ(budget.GetSpent(), 5);
  EXPECT_FALSE(budget.Take(1));
}

TEST(CSubstitutionBudgetTest, AnAttributeCostsItsCharactersAndItsEntry)
{
  EXPECT_EQ(CSubstitutionBudget::CostOf("name", "value"), 9 + kCost);
  EXPECT_EQ(CSubstitutionBudget::CostOf("n", ""), 1 + kCost);
}
