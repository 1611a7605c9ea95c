#include <gtest/gtest.h>

#include <limits>

#include "foundation/Core/TLinearInterpolator.h"
#include "foundation/Core/TLookupTable.h"

using namespace Tessel::Core;

namespace {

using CTable = TLookupTable<float, TLinearInterpolator<float, float>>;

float Square(float x) { return x * x; }

} // namespace

// x² over [0, 4] in 5 points: reads between points are the chord, not the
// curve, and the ends clamp (a read at the maximum lands on the guard point).
TEST(TLookupTable, ReadsPointsChordsAndClampedEnds)
{
  const CTable table(5, 0.f, 4.f, &Square);
  EXPECT_EQ(table.GetCount(), 5);
  for (int j = 0; j <= 4; ++j)
    EXPECT_EQ(table.GetPoint(j), static_cast<float>(j * j));
  EXPECT_EQ(table.GetPoint(5), 16.f);

  const struct
  {
    float x;
    float expected;
  } cases[] = {
    {0.f, 0.f},   {1.f, 1.f},    {2.5f, 6.5f}, {3.75f, 14.25f},
    {4.f, 16.f},  {-1.f, 0.f},   {9.f, 16.f},  {std::numeric_limits<float>::quiet_NaN(), 0.f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(table.GetValue(c.x), c.expected) << "x = " << c.x;
}

TEST(TLookupTable, SetCountKeepsOldPointsWithoutComputingNewOnes)
{
  CTable table(5, 0.f, 4.f, &Square);
  table.SetCount(7);
  EXPECT_EQ(table.GetCount(), 7);
  for (int j = 0; j <= 4; ++j)
    EXPECT_EQ(table.GetPoint(j), static_cast<float>(j * j));
  EXPECT_EQ(table.GetPoint(7), 0.f);
  // The range now spans 6 intervals: 2 reads point 3.
  EXPECT_FLOAT_EQ(table.GetValue(2.f), 9.f);
}
