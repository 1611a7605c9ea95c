/*
 * Checks the trimming of variation orders that contribute nothing. Starting from the last order,
 * those without a non-zero value are dropped until one with such a value is met or a single order
 * is left. The first test compares counts and contents for a table of cases, and the second makes
 * sure that dropped orders keep their memory for later blocks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "audio/DSP/CDynamicParamsVariations.h"
#include "audio/DSP/TrimTrailingZeroVariations.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FloatLimits.h"

using namespace Tessel;
using namespace Tessel::Audio::DSP;

namespace {

using Orders = std::vector<std::vector<float>>;

using Tessel::Testing::kNaN;

// Variations holding the given orders; each order keeps its own count.
void Fill(CDynamicParamsVariations& variations, const Orders& orders)
{
  // The order count is set first because the loop then sizes and fills each order in place.
  variations.GetVector().SetSize(static_cast<int>(orders.size()), false);
  for (size_t i = 0; i < orders.size(); ++i)
  {
    CDynamicParamsValues& values = variations.GetOrderValues(static_cast<int>(i));
    values.GetVector().SetSize(static_cast<int>(orders[i].size()), false);
    for (size_t j = 0; j < orders[i].size(); ++j)
      values.SetValue(static_cast<int>(j), orders[i][j]);
  }
}

} // namespace

TEST(TrimTrailingZeroVariations, DropsTrailingAllZeroOrdersKeepingOne)
{
  struct Case
  {
    const char* what;
    Orders orders;
    int kept;
  };
  // Zero orders are only dropped from the end: "zero, ramp, zero" keeps 2, as the ramp protects
  // the zeros before it. The test is exact, so 1e-30 counts as a value, while negative zero and
  // NaN do not. An infinity does count.
  const Case cases[] = {
    {"empty", {}, 0},
    {"one zero order", {{0.f, 0.f}}, 1},
    {"one order without values", {{}}, 1},
    {"values and a zero ramp", {{0.5f, 1.f}, {0.f, 0.f}}, 1},
    {"values and a ramp", {{0.5f, 1.f}, {0.f, -0.001f}}, 2},
    {"ramp, zeros, zeros", {{0.5f}, {0.f}, {0.f}}, 1},
    {"all zero", {{0.f}, {0.f}, {0.f}}, 1},
    {"zero, ramp, zero", {{0.f, 0.f}, {0.f, -0.1f}, {0.f, 0.f}}, 2},
    {"last order non-zero", {{0.f}, {0.f}, {1e-30f}}, 3},
    {"negative zero", {{1.f}, {-0.f}}, 1},
    {"order without values", {{1.f}, {0.f}, {}}, 1},
    {"NaN ramp", {{1.f, 2.f}, {kNaN, kNaN}}, 1},
    {"NaN before a value", {{1.f}, {kNaN, 0.25f}}, 2},
    {"infinite ramp", {{1.f}, {std::numeric_limits<float>::infinity()}}, 2},
  };
  for (const Case& c : cases)
  {
    CDynamicParamsVariations variations(3, 2);
    Fill(variations, c.orders);
    TrimTrailingZeroVariations(variations);
    ASSERT_EQ(variations.GetOrderCount(), c.kept) << c.what;
    // The orders kept are untouched.
    for (int i = 0; i < c.kept; ++i)
    {
      const auto& order = variations.GetOrder(i);
      ASSERT_EQ(order.GetCount(), static_cast<int>(c.orders[i].size())) << c.what;
      for (int j = 0; j < order.GetCount(); ++j)
      {
        const float expected = c.orders[i][j];
        // NaN is unequal to itself, so an equality check would fail even when the order is
        // untouched.
        if (std::isnan(expected))
          EXPECT_TRUE(std::isnan(order.GetValue(j))) << c.what;
        else
          EXPECT_EQ(order.GetValue(j), expected) << c.what;
      }
    }
  }
}

TEST(TrimTrailingZeroVariations, KeepsTheStorageOfDroppedOrdersWithoutAllocating)
{
  CDynamicParamsVariations variations(2, 4);
  Fill(variations, {{1.f, 2.f, 3.f, 4.f}, {0.f, 0.f, 0.f, 0.f}});
  // The addresses are taken before trimming, to show at the end that neither the array of orders
  // nor the values of order 1 were moved or replaced.
  const CDynamicParamsValues* orders = variations.GetVector().GetData();
  const float* increments = variations.GetOrderValues(1).GetVector().GetData();
  {
    Tessel::Testing::CAllocationCounter counter;
    TrimTrailingZeroVariations(variations);
    EXPECT_EQ(variations.GetOrderCount(), 1);
    // The next block grows back to two orders within the same storage.
    variations.GetVector().SetSize(2, false);
    EXPECT_EQ(counter.GetCount(), 0u);
  }
  EXPECT_EQ(variations.GetVector().GetData(), orders);
  EXPECT_EQ(variations.GetOrderValues(1).GetVector().GetData(), increments);
  EXPECT_EQ(variations.GetOrder(1).GetCount(), 4);
}
