/*
 * Checks when a held float counts as different from another one, given as a plain number or as a
 * second holder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "datamodel/Objects/CParamFloatValueHolder.h"

using Tessel::DataModel::Objects::CParamFloatValueHolder;

namespace {

TEST(CParamFloatValueHolderTest, NumbersDifferOnlyWhenBothAreNumbersAndUnequal)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares unequal even to itself, so a plain != would report the NaN rows as different.
  const struct
  {
    float stored;
    float other;
    bool differs;
  } cases[] = {
    {0.5f, 0.5f, false}, {0.5f, 0.25f, true}, {0.0f, -0.0f, false}, {nan, 0.5f, false}, {0.5f, nan, false},
    {nan, nan, false},
  };
  for (const auto& c : cases)
  {
    const CParamFloatValueHolder holder(c.stored);
    EXPECT_EQ(holder.Differs(c.other), c.differs) << c.stored << " vs " << c.other;
    EXPECT_EQ(holder.Differs(CParamFloatValueHolder(c.other)), c.differs) << c.stored << " vs " << c.other;
  }
}

} // namespace
