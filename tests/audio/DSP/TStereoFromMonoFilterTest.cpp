/*
 * Checks a stereo filter that runs two instances of one mono filter side by side. Channel 0 goes
 * through the left instance and channel 1 through the right, both with the same parameters and
 * variations, and the outputs of the left are listed before those of the right. The mono meter
 * doubles its input, publishes its peak and block count, and records what it was called with, so
 * the tests read its members to see what reached each side.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CParamsVariations.h"
#include "audio/DSP/TStereoFromMonoFilter.h"
#include "tests/audio/DSP/CMonoMeterFilter.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;
using Tessel::Audio::DSP::Testing::CMonoMeterFilter;
using Tessel::Testing::CAllocationCounter;

namespace {

using CStereoMeter = TStereoFromMonoFilter<CMonoMeterFilter>;

// Requires that no info has a null name, since each one goes straight into a std::string.
template <typename TInfos>
std::vector<std::string> Names(const TInfos& infos)
{
  std::vector<std::string> names;
  for (int i = 0; i < infos.GetCount(); ++i)
    names.emplace_back(infos.GetAt(i).GetName());
  return names;
}

// Host channels, each frames samples of its own value.
class CStereoChannels
{
public:
  // Takes one value per channel, so {0.25f, -0.5f} with 16 frames makes two channels of 16 equal
  // samples. The stream array is handed to CAudioStreams with the flag true, and this class does
  // not delete it itself.
  CStereoChannels(std::vector<float> values, int frames) : m_streams(new CAudioStream[values.size()])
  {
    for (float value : values)
      m_samples.emplace_back(static_cast<std::size_t>(frames), value);
    for (std::size_t c = 0; c < values.size(); ++c)
    {
      // The stream points into m_samples, so the sample vectors must not be resized after this.
      // Being declared last, m_vector is also destroyed before the samples it refers to.
      m_streams[c].buffer = m_samples[c].data();
      m_streams[c].length = frames;
    }
    m_vector = std::make_unique<CAudioStreams>(static_cast<int>(values.size()), m_streams, true);
  }

  CAudioStreams& Get() { return *m_vector; }
  const std::vector<float>& operator[](int channel) const { return m_samples[static_cast<std::size_t>(channel)]; }

private:
  std::vector<std::vector<float>> m_samples;
  CAudioStream* m_streams;
  std::unique_ptr<CAudioStreams> m_vector;
};

TEST(TStereoFromMonoFilter, ListsEachOutputOfTheMonoFilterForBothChannels)
{
  CStereoMeter stereo;
  const IFilter& filter = stereo;
  EXPECT_EQ(Names(filter.GetOutputParamInfos()),
            (std::vector<std::string>{"Peak (L)", "Blocks (L)", "Peak (R)", "Blocks (R)"}));
  // Each side has two outputs, so index 2 is the first output of the right filter and index 3 its
  // second.
  EXPECT_STREQ(filter.GetOutputParamInfos().GetAt(2).GetDescription(), "largest sample");
  EXPECT_EQ(filter.GetOutputParamInfos().GetAt(3).GetMax(), 1000.f);
  EXPECT_EQ(Names(filter.GetCurveInfos()), (std::vector<std::string>{"Response (L)", "Response (R)"}));

  // What it describes otherwise is the left filter's own.
  EXPECT_EQ(&filter.GetInputParamInfos(), &stereo.GetLeftFilter().GetInputParamInfos());
  EXPECT_EQ(&filter.GetSetupParamInfos(), &stereo.GetLeftFilter().GetSetupParamInfos());
  EXPECT_EQ(&filter.GetProductInfo(), &stereo.GetLeftFilter().GetProductInfo());
  EXPECT_EQ(&filter.GetLegacyPresets(), &stereo.GetLeftFilter().GetLegacyPresets());

  // Two pins each way, named as the mono filter's.
  const IProcessInfo& pins = filter.GetProcessInfo();
  ASSERT_EQ(pins.GetInputPins().GetCount(), 2);
  ASSERT_EQ(pins.GetOutputPins().GetCount(), 2);
  for (int i = 0; i < 2; ++i)
  {
    EXPECT_STREQ(pins.GetInputPins().GetAt(i).GetName(), "Audio In");
    EXPECT_STREQ(pins.GetInputPins().GetAt(i).GetDescription(), "the mono input");
    EXPECT_STREQ(pins.GetOutputPins().GetAt(i).GetName(), "Audio Out");
  }
}

TEST(TStereoFromMonoFilter, EachChannelGoesThroughItsOwnFilterWithTheSameParameters)
{
  CStereoMeter stereo;
  stereo.Initialize(48000.0, nullptr, true);
  for (const CMonoMeterFilter* mono : {&stereo.GetLeftFilter(), &stereo.GetRightFilter()})
  {
    EXPECT_EQ(mono->GetSampleRate(), 48000.0);
    // This is the value of parameter 8 before any SetParams call; the 9 set below then proves that
    // new parameters arrived.
    EXPECT_EQ(mono->params[8], 8.0f);
  }

  const float values[CMonoMeterFilter::kParamCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  stereo.SetParams(CParamsValues(CMonoMeterFilter::kParamCount, values));
  CParamsVariations variations(2, CMonoMeterFilter::kParamCount);
  // A single marked value in the second order is enough to recognise these variations in the
  // records of both filters.
  variations.GetOrderValues(1).SetValue(8, 0.5f);

  CStereoChannels input({0.25f, -0.5f}, 16);
  CStereoChannels output({0.0f, 0.0f}, 16);
  stereo.Process(input.Get(), output.Get(), 16, &variations);
  // The meter doubles its input: 0.25 becomes 0.5 on the left and -0.5 becomes -1 on the right, so
  // swapped channels would show.
  EXPECT_EQ(output[0], std::vector<float>(16, 0.5f));
  EXPECT_EQ(output[1], std::vector<float>(16, -1.0f));
  for (const CMonoMeterFilter* mono : {&stereo.GetLeftFilter(), &stereo.GetRightFilter()})
  {
    EXPECT_EQ(mono->params[8], 9.0f);
    // Each mono filter is given one stream each way, although the block has two.
    EXPECT_EQ(mono->inputCount, 1);
    EXPECT_EQ(mono->outputCount, 1);
    EXPECT_EQ(mono->variations.orders, 2);
    EXPECT_EQ(mono->variations.values[1][8], 0.5f);
  }

  // A block short of a channel leaves that channel's filter without streams.
  CStereoChannels mono({1.0f}, 4);
  // The same block serves as input and output, so this also covers processing in place: 1 becomes
  // 2.
  stereo.Process(mono.Get(), mono.Get(), 4, nullptr);
  EXPECT_EQ(mono[0], std::vector<float>(4, 2.0f));
  EXPECT_EQ(stereo.GetRightFilter().inputCount, 0);
  EXPECT_EQ(stereo.GetRightFilter().outputCount, 0);
}

TEST(TStereoFromMonoFilter, OutputsAreTheLeftFiltersThenTheRightFilters)
{
  CStereoMeter stereo;
  stereo.Initialize(48000.0, nullptr, true);
  CStereoChannels input({0.25f, -0.75f}, 8);
  CStereoChannels output({0.0f, 0.0f}, 8);
  stereo.Process(input.Get(), output.Get(), 8, nullptr);
  // The second block raises the block count to 2 while the peak stays the same, which tells the
  // two kinds of output apart.
  stereo.Process(input.Get(), output.Get(), 8, nullptr);
  stereo.Update();

  const IFilter::Values& values = stereo.GetOutputValues();
  ASSERT_EQ(values.GetCount(), 4);
  EXPECT_EQ(values.GetValue(0), 0.25f);
  EXPECT_EQ(values.GetValue(1), 2.0f);
  // The peak is taken from the magnitude, so an input of -0.75 gives 0.75.
  EXPECT_EQ(values.GetValue(2), 0.75f);
  EXPECT_EQ(values.GetValue(3), 2.0f);

  const IFilter::Curves& curves = stereo.GetOutputCurves();
  ASSERT_EQ(curves.GetCount(), 2);
  // The curve of the meter gives the peak of its channel, so index 0 belongs to the left filter
  // and index 1 to the right.
  EXPECT_EQ(curves.GetValue(0).Evaluate(0.0f), 0.25f);
  EXPECT_EQ(curves.GetValue(1).Evaluate(0.0f), 0.75f);

  // The flags are the mono filters' own: clearing one through the stereo
  // filter clears it at the source.
  IFilter::DirtyFlags& flags = stereo.GetDirtyFlags();
  ASSERT_EQ(flags.GetCount(), 2);
  EXPECT_TRUE(flags.GetAt(0).IsDirty());
  // Stereo flag 1 is flag 0 of the right filter, since each mono filter contributes one flag. The
  // left flag has to stay dirty.
  flags.GetAt(1).ClearDirty();
  EXPECT_FALSE(stereo.GetRightFilter().GetDirtyFlags().GetAt(0).IsDirty());
  EXPECT_TRUE(stereo.GetLeftFilter().GetDirtyFlags().GetAt(0).IsDirty());
}

TEST(TStereoFromMonoFilter, TheSilentPathRunsBothFiltersAndSoundsWhileEitherDoes)
{
  struct SCase
  {
    int leftTail;
    int rightTail;
    bool sounding;
  };
  // The cases cover each combination of tail and no tail, as the result must be true if either
  // side still sounds.
  const SCase cases[] = {{0, 0, false}, {64, 0, true}, {0, 64, true}, {64, 64, true}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.leftTail) + " " + std::to_string(c.rightTail));
    CStereoMeter stereo;
    stereo.GetLeftFilter().SetTail(c.leftTail);
    stereo.GetRightFilter().SetTail(c.rightTail);
    // The longer tail counts: the comparison yields 1 or 0, so the expected length is 64 or 0.
    EXPECT_EQ(stereo.GetTailLength(), 64 * (c.leftTail > 0 || c.rightTail > 0));
    // The buffers start at 5 so that the zeros expected below must have been written by the call.
    CStereoChannels output({5.0f, 5.0f}, 32);
    EXPECT_EQ(stereo.ProcessWithoutInput(output.Get(), 32, nullptr), c.sounding);
    for (const CMonoMeterFilter* mono : {&stereo.GetLeftFilter(), &stereo.GetRightFilter()})
    {
      // Both filters have to run even if the left one already reports sound. Joining the two calls
      // with a short-circuiting "or" would skip the right one in the cases with a left tail.
      EXPECT_EQ(mono->silentCalls, 1);
      EXPECT_EQ(mono->silentOutputCount, 1);
    }
    // Silence past the tail, a doubled silence inside it: zeros either way.
    EXPECT_EQ(output[0], std::vector<float>(32, 0.0f));
    EXPECT_EQ(output[1], std::vector<float>(32, 0.0f));
  }

  CStereoMeter stereo;
  stereo.GetLeftFilter().SetLatency(3);
  stereo.GetRightFilter().SetLatency(7);
  // The larger latency is reported, here 7 out of 3 and 7.
  EXPECT_EQ(stereo.GetLatency(), 7);
  stereo.ResetState(10);
  stereo.ResetSampleCounter();
  for (const CMonoMeterFilter* mono : {&stereo.GetLeftFilter(), &stereo.GetRightFilter()})
  {
    EXPECT_EQ(mono->resetFrames, 10);
    EXPECT_EQ(mono->counterResets, 1);
  }
}

TEST(TStereoFromMonoFilter, HasAnOutputDataSyncOnlyWhenAMonoFilterHasOne)
{
  CStereoMeter stereo;
  EXPECT_EQ(stereo.GetOutputDataSync(), nullptr);
  // Only the right filter gets a sync, so the stereo filter must look beyond the left one before
  // it answers null.
  stereo.GetRightFilter().UseSync(true);
  IOutputDataSync* sync = stereo.GetOutputDataSync();
  ASSERT_NE(sync, nullptr);
  stereo.GetRightFilter().GetSync().SetRefreshRate(10.0);
  stereo.GetRightFilter().GetSync().SetSampleRate(48000.0);
  EXPECT_TRUE(sync->IsDue());
  // Resetting through the stereo sync has to reach the sync of the right filter, which is checked
  // next.
  sync->ResetDue();
  EXPECT_FALSE(stereo.GetRightFilter().GetSync().IsDue());
}

TEST(TStereoFromMonoFilter, AClonePublishesItsOwnFiltersOutputs)
{
  auto stereo = std::make_unique<CStereoMeter>();
  stereo->Initialize(48000.0, nullptr, true);
  CStereoChannels input({0.5f, 0.125f}, 4);
  CStereoChannels output({0.0f, 0.0f}, 4);
  stereo->Process(input.Get(), output.Get(), 4, nullptr);
  const std::unique_ptr<IFilter> clone(stereo->Clone());
  // The source is destroyed before the clone is used, so the clone may not depend on the filters,
  // infos or outputs of the source.
  stereo.reset();

  ASSERT_NE(dynamic_cast<CStereoMeter*>(clone.get()), nullptr);
  EXPECT_EQ(clone->GetProcessInfo().GetInputPins().GetCount(), 2);
  EXPECT_EQ(Names(clone->GetOutputParamInfos()),
            (std::vector<std::string>{"Peak (L)", "Blocks (L)", "Peak (R)", "Blocks (R)"}));
  clone->Update();
  // The clone has processed nothing itself: the 0.125 is the right peak copied from the source and
  // published by the Update call on the clone.
  EXPECT_EQ(clone->GetOutputValues().GetValue(2), 0.125f);
  EXPECT_EQ(clone->GetOutputCurves().GetValue(0).Evaluate(1.0f), 0.5f);
  EXPECT_TRUE(clone->GetDirtyFlags().GetAt(1).IsDirty());
}

TEST(TStereoFromMonoFilter, BlocksAllocateNothing)
{
  CStereoMeter stereo;
  stereo.Initialize(48000.0, nullptr, true);
  // A tail on one side only makes the two filters differ on the silent path.
  stereo.GetLeftFilter().SetTail(100);
  CStereoChannels input({0.5f, 0.25f}, 64);
  CStereoChannels output({0.0f, 0.0f}, 64);
  CParamsVariations variations(2, CMonoMeterFilter::kParamCount);
  std::size_t allocations = 0;
  {
    // The counter starts after the filter, channels and variations are built, so only the block
    // calls are measured. The count is read inside the scope and compared outside it, which keeps
    // the work of the test macro out of the measurement.
    const CAllocationCounter counter;
    for (int i = 0; i < 4; ++i)
    {
      stereo.Process(input.Get(), output.Get(), 64, &variations);
      stereo.ProcessWithoutInput(output.Get(), 64, &variations);
      stereo.Update();
    }
    allocations = counter.GetCount();
  }
  EXPECT_EQ(allocations, 0u);
}

} // namespace
