#include <gtest/gtest.h>

#include <vector>

#include "audio/DSP/CDynamicParamsVariations.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CParamsVariations.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;

namespace {

std::vector<float> VariationValuesOf(const Tessel::Containers::TIConstValueVector<float>& values)
{
  std::vector<float> result;
  for (int i = 0; i < values.GetCount(); ++i)
    result.push_back(values.GetValue(i));
  return result;
}

// What the host adaptor does with its variations each block: order 0 the
// values at the first frame, order 1 the per-frame increments of the
// parameters that moved, trailing all-zero orders dropped (at least one kept).
class CBlockRamps
{
public:
  explicit CBlockRamps(int parameters) : m_variations(2, parameters), m_current(parameters) {}

  const IParamsVariations& Block(const std::vector<float>& hostValues, int frames)
  {
    m_variations.GetVector().SetSize(2, false);
    CDynamicParamsValues& values = m_variations.GetOrderValues(0);
    CDynamicParamsValues& increments = m_variations.GetOrderValues(1);
    for (int i = 0; i < values.GetCount(); ++i)
    {
      const float v = hostValues[static_cast<std::size_t>(i)];
      values.SetValue(i, v);
      increments.SetValue(i, 0.0f);
      const float c = m_current.GetValue(i);
      if (v != c && frames > 0)
      {
        values.SetValue(i, c);
        m_current.SetValue(i, v);
        increments.SetValue(i, static_cast<float>(static_cast<double>(v - c) / frames));
      }
    }
    int orders = 2;
    while (orders > 1 && VariationValuesOf(m_variations.GetOrder(orders - 1)) == std::vector<float>(
                                                                          static_cast<std::size_t>(values.GetCount()), 0.0f))
      --orders;
    m_variations.GetVector().SetSize(orders, false);
    return m_variations;
  }

  CDynamicParamsVariations m_variations;
  CParamsValues m_current;
};

// How a filter follows the orders: frame by frame by forward differences.
std::vector<float> Trajectory(const IParamsVariations& variations, int parameter, int frames)
{
  float value = variations.GetOrder(0).GetValue(parameter);
  const float step = variations.GetOrderCount() > 1 ? variations.GetOrder(1).GetValue(parameter) : 0.0f;
  std::vector<float> result;
  for (int k = 0; k < frames; ++k, value += step)
    result.push_back(value);
  return result;
}

} // namespace

TEST(CParamsVariations, OrderCountAndSetOrder)
{
  CParamsVariations variations(3, 2);
  EXPECT_EQ(variations.GetOrderCount(), 3);
  EXPECT_EQ(VariationValuesOf(variations.GetOrder(2)), (std::vector<float>{0, 0}));

  const float pair[2] = {1, 2};
  variations.SetOrder(1, CParamsValues(2, pair));
  EXPECT_EQ(VariationValuesOf(variations.GetOrder(1)), (std::vector<float>{1, 2}));

  // Another length, or an order that does not exist: nothing changes.
  const float three[3] = {7, 8, 9};
  variations.SetOrder(1, CParamsValues(3, three));
  variations.SetOrder(1, CParamsValues(1, three));
  variations.SetOrder(3, CParamsValues(2, three));
  variations.SetOrder(-1, CParamsValues(2, three));
  EXPECT_EQ(VariationValuesOf(variations.GetOrder(1)), (std::vector<float>{1, 2}));

  // The count in use moves within the allocated orders, which keep their values.
  struct SCase
  {
    int requested, reported;
  } cases[] = {{5, 3}, {1, 1}, {0, 0}, {-2, 0}, {2, 2}};
  for (const auto& c : cases)
  {
    variations.SetOrderCount(c.requested);
    EXPECT_EQ(variations.GetOrderCount(), c.reported) << c.requested;
  }
  EXPECT_EQ(VariationValuesOf(variations.GetOrder(1)), (std::vector<float>{1, 2}));

  variations.GetOrderValues(0).SetValue(1, 4.0f);
  EXPECT_EQ(variations.GetOrder(0).GetValue(1), 4.0f);

  CParamsVariations none(0, 4);
  EXPECT_EQ(none.GetOrderCount(), 0);
  none.SetOrderCount(2);
  EXPECT_EQ(none.GetOrderCount(), 0);
}

TEST(CDynamicParamsVariations, BlocksCarryValuesAndRamps)
{
  CBlockRamps ramps(3);
  EXPECT_EQ(ramps.m_variations.GetOrderCount(), 2);
  EXPECT_EQ(ramps.m_variations.GetOrder(1).GetCount(), 3);

  // Nothing moved: one order, the values.
  const IParamsVariations& still = ramps.Block({0, 0, 0}, 4);
  EXPECT_EQ(still.GetOrderCount(), 1);
  EXPECT_EQ(VariationValuesOf(still.GetOrder(0)), (std::vector<float>{0, 0, 0}));

  // One parameter from 0 to 1 over 4 frames.
  const IParamsVariations& moved = ramps.Block({0, 1, 0}, 4);
  ASSERT_EQ(moved.GetOrderCount(), 2);
  EXPECT_EQ(VariationValuesOf(moved.GetOrder(1)), (std::vector<float>{0, 0.25f, 0}));
  EXPECT_EQ(Trajectory(moved, 1, 4), (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));

  // The next block starts exactly from where the ramp was going.
  const IParamsVariations& held = ramps.Block({0, 1, 0}, 4);
  EXPECT_EQ(held.GetOrderCount(), 1);
  EXPECT_EQ(held.GetOrder(0).GetValue(1), 1.0f);

  // Ramps that do not divide evenly accumulate in float and still start the
  // next block from the target.
  const IParamsVariations& third = ramps.Block({0, 0, 1.0f / 3.0f}, 3);
  EXPECT_EQ(third.GetOrder(1).GetValue(1), static_cast<float>(-1.0 / 3.0));
  EXPECT_EQ(ramps.Block({0, 0, 1.0f / 3.0f}, 3).GetOrder(0).GetValue(2), 1.0f / 3.0f);
}

TEST(CDynamicParamsVariations, BlocksAllocateNothing)
{
  CBlockRamps ramps(9);
  const std::vector<float> a(9, 0.5f);
  const std::vector<float> b(9, 0.25f);
  ramps.Block(a, 512);

  Tessel::Testing::CAllocationCounter counter;
  float sum = 0.0f;
  for (int block = 0; block < 8; ++block)
  {
    const IParamsVariations& variations = ramps.m_variations;
    ramps.m_variations.GetVector().SetSize(2, false);
    for (int i = 0; i < 9; ++i)
    {
      ramps.m_variations.GetOrderValues(0).SetValue(i, (block % 2 ? a : b)[static_cast<std::size_t>(i)]);
      ramps.m_variations.GetOrderValues(1).SetValue(i, 0.0f);
    }
    ramps.m_variations.GetVector().SetSize(1, false);
    for (int order = 0; order < variations.GetOrderCount(); ++order)
      for (int i = 0; i < variations.GetOrder(order).GetCount(); ++i)
        sum += variations.GetOrder(order).GetValue(i);
  }
  EXPECT_EQ(counter.GetCount(), 0u);
  EXPECT_GT(sum, 0.0f);
}
