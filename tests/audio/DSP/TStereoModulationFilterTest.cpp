/*
 * Checks a stereo filter whose two mono filters differ only in their phase parameter. The host
 * sees one "Stereo" percentage in place of the mono phase; the filter turns it into a negative
 * phase for the left and an equal positive one for the right, in plain parameters and in every
 * variation order it passes on. The tests send known numbers through SetParams or a block and read
 * what each mono meter recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CParamsVariations.h"
#include "audio/DSP/TStereoModulationFilter.h"
#include "tests/audio/DSP/CMonoMeterFilter.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;
using Tessel::Audio::DSP::Testing::CMonoMeterFilter;
using Tessel::DataModel::Objects::IConstParamInfo;
using Tessel::Testing::CAllocationCounter;

namespace {

using CModulatedMeter = TStereoModulationFilter<CMonoMeterFilter>;
constexpr int kCount = CMonoMeterFilter::kParamCount;
// Index of the parameter that is replaced; the tests expect the ones before it to pass through
// unchanged.
constexpr int kPhase = 8;

// Value i of order k is 10 k + i + 1, so the phase of order k is 10 k + 9.
void Fill(CParamsVariations& variations)
{
  for (int k = 0; k < variations.GetOrderCount(); ++k)
    for (int i = 0; i < kCount; ++i)
      variations.GetOrderValues(k).SetValue(i, static_cast<float>(10 * k + i + 1));
}

// Two channels of frames samples over host buffers.
class CStereoBlock
{
public:
  // The member order matters here: m_right is copied from m_left, and m_vector takes m_streams in
  // its own initializer, before this body fills in the buffers and lengths.
  explicit CStereoBlock(int frames)
    : m_left(static_cast<std::size_t>(frames), 0.5f), m_right(m_left), m_streams(new CAudioStream[2])
  {
    m_streams[0].buffer = m_left.data();
    m_streams[0].length = frames;
    m_streams[1].buffer = m_right.data();
    m_streams[1].length = frames;
  }
  CAudioStreams& Get() { return m_vector; }

private:
  std::vector<float> m_left;
  std::vector<float> m_right;
  CAudioStream* m_streams;
  CAudioStreams m_vector{2, m_streams, true};
};

// Orders of different lengths, which no driver should send.
class CUnevenVariations : public IParamsVariations
{
public:
  // The two counts are the lengths of order 0 and order 1, and the values read as zeros.
  CUnevenVariations(int firstCount, int secondCount) : m_first(firstCount), m_second(secondCount) {}
  int GetOrderCount() const override { return 2; }
  const Tessel::Containers::TIConstValueVector<float>& GetOrder(int index) const override
  {
    if (index == 0)
      return m_first;
    return m_second;
  }

private:
  CParamsValues m_first;
  CParamsValues m_second;
};

TEST(TStereoModulationFilter, TheModulationPhaseBecomesStereo)
{
  const CModulatedMeter stereo;
  const IFilter::ParamInfos& infos = stereo.GetInputParamInfos();
  const IFilter::ParamInfos& mono = stereo.GetLeftFilter().GetInputParamInfos();
  ASSERT_EQ(infos.GetCount(), kCount);
  for (int i = 0; i < kPhase; ++i)
  {
    EXPECT_STREQ(infos.GetAt(i).GetName(), mono.GetAt(i).GetName());
    EXPECT_EQ(infos.GetAt(i).GetDefault(), mono.GetAt(i).GetDefault());
    // The infos before the phase have equal contents but are objects of the stereo filter, not
    // references into the mono list.
    EXPECT_NE(&infos.GetAt(i), &mono.GetAt(i));
  }
  const IConstParamInfo& stereoInfo = infos.GetAt(kPhase);
  EXPECT_STREQ(stereoInfo.GetName(), "Stereo");
  EXPECT_STREQ(stereoInfo.GetDescription(), "Stereo effect proportion");
  EXPECT_STREQ(stereoInfo.GetUnit(), "%");
  EXPECT_EQ(stereoInfo.GetType(), 2);
  EXPECT_EQ(stereoInfo.GetMin(), 0.f);
  EXPECT_EQ(stereoInfo.GetMax(), 100.f);
  EXPECT_EQ(stereoInfo.GetDefault(), 100.f);
  char* text = nullptr;
  stereoInfo.GetValueToText()->ValueToText(42.4f, &text);
  // The converter allocates the text and leaves it to the caller, so it is released here with
  // delete[].
  const std::unique_ptr<char[]> owned(text);
  EXPECT_STREQ(text, "42");
  // The mono filters keep their own phase parameter.
  EXPECT_STREQ(mono.GetAt(kPhase).GetName(), "Phase");

  const std::unique_ptr<IFilter> clone(stereo.Clone());
  ASSERT_NE(dynamic_cast<CModulatedMeter*>(clone.get()), nullptr);
  EXPECT_STREQ(clone->GetInputParamInfos().GetAt(kPhase).GetName(), "Stereo");
  EXPECT_NE(&clone->GetInputParamInfos().GetAt(kPhase), &stereoInfo);
}

TEST(TStereoModulationFilter, EachChannelGetsTheVariationsWithItsOwnPhase)
{
  for (bool silent : {false, true})
  {
    // The value -1 stands for a null variations pointer, while 0 stands for variations that are
    // given but hold no order.
    for (int orders : {-1, 0, 1, 2, 3, 4})
    {
      SCOPED_TRACE((silent ? "silent, orders " : "orders ") + std::to_string(orders));
      CModulatedMeter stereo;
      stereo.Initialize(44100.0, nullptr, true);
      // The object is built with at least one order, and the count is lowered afterwards to reach
      // the empty case.
      CParamsVariations variations(orders > 0 ? orders : 1, kCount);
      Fill(variations);
      variations.SetOrderCount(orders > 0 ? orders : 0);
      const IParamsVariations* given = orders >= 0 ? &variations : nullptr;
      CStereoBlock block(8);
      if (silent)
        stereo.ProcessWithoutInput(block.Get(), 8, given);
      else
        stereo.Process(block.Get(), block.Get(), 8, given);

      // At most three orders are passed on, so 4 given orders arrive as 3, and both -1 and 0
      // arrive as none.
      const int passed = orders > 3 ? 3 : (orders > 0 ? orders : 0);
      // Each side gets a quarter of the percentage with opposite sign. The phase value 9 of order
      // 0 becomes -2.25 and 2.25, and the 19 of order 1 becomes -4.75 and 4.75. Higher orders are
      // scaled by the same factor as the values.
      const float sides[2] = {-0.25f, 0.25f};
      for (int side = 0; side < 2; ++side)
      {
        const CMonoMeterFilter& mono = side == 0 ? stereo.GetLeftFilter() : stereo.GetRightFilter();
        // The mono filters receive a variations object even when the block was given null; it then
        // has zero orders.
        EXPECT_TRUE(mono.variations.given);
        ASSERT_EQ(mono.variations.orders, passed);
        for (int k = 0; k < passed; ++k)
          for (int i = 0; i < kCount; ++i)
          {
            const float value = static_cast<float>(10 * k + i + 1);
            EXPECT_EQ(mono.variations.values[k][i], i == kPhase ? value * sides[side] : value) << k << " " << i;
          }
      }
      // The block's own variations are left as they were.
      if (orders > 0)
      {
        // Scaling must happen in copies, since the same variations object belongs to the caller.
        EXPECT_EQ(variations.GetOrder(0).GetValue(kPhase), 9.0f);
      }
    }
  }
}

TEST(TStereoModulationFilter, SetParamsGivesEachChannelItsOwnPhase)
{
  CModulatedMeter stereo;
  const float values[kCount] = {1, 2, 3, 4, 5, 6, 7, 8, 60};
  stereo.SetParams(CParamsValues(kCount, values));
  for (int i = 0; i < kPhase; ++i)
  {
    EXPECT_EQ(stereo.GetLeftFilter().params[i], values[i]);
    EXPECT_EQ(stereo.GetRightFilter().params[i], values[i]);
  }
  // A quarter of 60 is 15, negative on the left and positive on the right.
  EXPECT_EQ(stereo.GetLeftFilter().params[kPhase], -15.0f);
  EXPECT_EQ(stereo.GetRightFilter().params[kPhase], 15.0f);

  // A vector of the wrong length reaches the filters as it is, to be ignored.
  const float shorter[4] = {1, 2, 3, 4};
  stereo.SetParams(CParamsValues(4, shorter));
  EXPECT_EQ(stereo.GetLeftFilter().paramCount, 4);
  EXPECT_EQ(stereo.GetRightFilter().paramCount, 4);
}

TEST(TStereoModulationFilter, OrdersOfTheWrongLengthAreNotPassedOn)
{
  struct SCase
  {
    const char* name;
    int firstCount;
    int secondCount;
    int passed;
  };
  // Passing stops at the first order whose length is not the parameter count. In the last case
  // order 1 would fit, but order 0 does not, so nothing is passed.
  const SCase cases[] = {
    {"both fit", kCount, kCount, 2},
    {"the increments are short", kCount, kCount - 1, 1},
    {"the values are long", kCount + 1, kCount, 0},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CModulatedMeter stereo;
    // An earlier block leaves its orders in the channel copies.
    CParamsVariations earlier(2, kCount);
    Fill(earlier);
    CStereoBlock block(4);
    stereo.Process(block.Get(), block.Get(), 4, &earlier);

    const CUnevenVariations uneven(c.firstCount, c.secondCount);
    stereo.Process(block.Get(), block.Get(), 4, &uneven);
    for (const CMonoMeterFilter* mono : {&stereo.GetLeftFilter(), &stereo.GetRightFilter()})
    {
      EXPECT_EQ(mono->variations.orders, c.passed);
      // The uneven variations hold zeros, whereas the earlier block had 1 and 11 at this place, so
      // a leftover copy would show.
      for (int k = 0; k < c.passed; ++k)
        EXPECT_EQ(mono->variations.values[k][0], 0.0f);
    }
  }
}

TEST(TStereoModulationFilter, BlocksAllocateNothing)
{
  CModulatedMeter stereo;
  stereo.Initialize(44100.0, nullptr, true);
  stereo.GetRightFilter().SetTail(32);
  CParamsVariations variations(2, kCount);
  Fill(variations);
  CStereoBlock block(64);
  std::size_t allocations = 0;
  {
    const CAllocationCounter counter;
    for (int i = 0; i < 4; ++i)
    {
      stereo.Process(block.Get(), block.Get(), 64, &variations);
      stereo.ProcessWithoutInput(block.Get(), 64, &variations);
      // A block without variations is measured too, because it also hands a variations object to
      // the mono filters.
      stereo.Process(block.Get(), block.Get(), 64, nullptr);
    }
    allocations = counter.GetCount();
  }
  EXPECT_EQ(allocations, 0u);
}

} // namespace
