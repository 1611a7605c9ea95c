#include <gtest/gtest.h>

#include <string>

#include "foundation/Containers/CNamedAttributes.h"
#include "Tessel/SkinEngine/CSubstitutionBudget.h"
#include "tests/Tessel/SkinEngine/CRecordingElementHandler.h"

using namespace Tessel::SkinEngine;
using Tessel::Containers::CNamedAttributes;
using Tessel::Core::CCharString;
using Tessel::SkinEngine::Testing::Attributes;
using Tessel::SkinEngine::Testing::Describe;
using EVerdict = CSubstitutionBudget::EVerdict;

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

// Each value that changes costs what it becomes; values without a reference
// to a variable, and references to no variable, cost nothing. The first
// value that would pass its own bound or the budget is left as written, and
// substitution stops there.
TEST(CSubstitutionBudgetTest, SubstitutionTakesEachValueItWrites)
{
  const CNamedAttributes variables = Attributes({{"w", "12345"}, {"long", std::string(100, 'x').c_str()}});
  struct SRow
  {
    const char* name;
    CNamedAttributes attributes;
    // The room left in the budget.
    long long room;
    EVerdict verdict;
    std::string refused;
    std::string described;
    long long spent;
  };
  const SRow rows[] = {
    {"two values changed, two not",
     Attributes({{"a", "$w$"}, {"b", "x$w$y"}, {"c", "plain"}, {"d", "$nothing$"}}),
     kMax, EVerdict::kWithin, "", "a=12345 b=x12345y c=plain d=$nothing$", (1 + 5 + kCost) + (1 + 7 + kCost)},
    {"a value past its own bound",
     Attributes({{"a", "$w$"}, {"b", "$long$$long$"}}), kMax, EVerdict::kValueTooLong, "b",
     "a=12345 b=$long$$long$", 1 + 5 + kCost},
    {"the budget met by the second value",
     Attributes({{"a", "$w$"}, {"b", "$long$"}}), (1 + 5 + kCost) + (1 + 100 + kCost) - 1, EVerdict::kSpent, "b",
     "a=12345 b=$long$", 1 + 5 + kCost},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    CSubstitutionBudget budget;
    budget.Reset();
    ASSERT_TRUE(budget.Take(kMax - row.room));
    CNamedAttributes attributes(row.attributes);
    CCharString refused;
    EXPECT_EQ(budget.Substitute(variables, attributes, '$', 150, refused), row.verdict);
    EXPECT_EQ(std::string(refused.GetString() != nullptr ? refused.GetString() : ""), row.refused);
    EXPECT_EQ(Describe(attributes), row.described);
    EXPECT_EQ(budget.GetSpent() - (kMax - row.room), row.spent);
  }
}
