#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CBaseCoreDSPFilter.h"
#include "audio/DSP/CFilterBypassManager.h"
#include "audio/DSP/CProcessInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;
using Tessel::DataModel::Objects::CProductInfo;
using Tessel::Testing::CAllocationCounter;

namespace {

constexpr float kDry = 0.25f;
constexpr float kWet = 1.0f;
constexpr float kSentinel = 7.0f;

// Writes kWet into every frame of every output stream it processes, counts the
// calls a driver makes and remembers where its last output went. Silent
// blocks go through the base filter: Process on silence while the tail lasts
// (so kWet), silence afterwards.
class CLevelFilter : public CBaseCoreDSPFilter
{
public:
  CLevelFilter(int inputs, int outputs, int tail = 0) : m_info(inputs, outputs) { m_tailLength = tail; }

  IFilter* Clone() const override { return new CLevelFilter(*this); }
  const CProductInfo& GetProductInfo() const override
  {
    static const CProductInfo s_info("Level", "1", "", "");
    return s_info;
  }
  const IProcessInfo& GetProcessInfo() const override { return m_info; }

  void Process(const ConstStreams&, Streams& output, int frames, const IParamsVariations*) override
  {
    ++processCalls;
    lastOutput = &output;
    for (int i = 0; i < output.GetCount(); ++i)
    {
      IAudioStream& stream = output.GetAt(i);
      float* data = stream.GetData();
      for (int k = 0; k < frames; ++k)
        data[k * stream.GetStride()] = kWet;
    }
  }
  bool ProcessWithoutInput(Streams& output, int frames, const IParamsVariations* variations) override
  {
    ++silentCalls;
    lastOutput = &output;
    return CBaseCoreDSPFilter::ProcessWithoutInput(output, frames, variations);
  }
  void ResetSampleCounter() override
  {
    ++counterResets;
    CBaseCoreDSPFilter::ResetSampleCounter();
  }

  int processCalls = 0;
  int silentCalls = 0;
  int counterResets = 0;
  const Streams* lastOutput = nullptr;

private:
  CProcessInfo m_info;
};

// channels host buffers of frames samples, each filled with value.
class CChannels
{
public:
  CChannels(int channels, int frames, float value)
    : m_samples(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames), value)),
      m_streams(new CAudioStream[channels]),
      m_vector(channels, m_streams, true)
  {
    for (int c = 0; c < channels; ++c)
    {
      m_streams[c].buffer = m_samples[static_cast<std::size_t>(c)].data();
      m_streams[c].length = frames;
    }
  }

  CAudioStreams& Get() { return m_vector; }
  const std::vector<float>& operator[](int channel) const { return m_samples[static_cast<std::size_t>(channel)]; }

private:
  std::vector<std::vector<float>> m_samples;
  CAudioStream* m_streams;
  CAudioStreams m_vector;
};

// Runs blocks of frames through the manager and keeps channel 0 of every
// output, one sample after the other.
class CRun
{
public:
  CRun(CFilterBypassManager& manager, CLevelFilter& filter, bool silent = false)
    : m_manager(manager), m_filter(filter), m_silent(silent)
  {
  }

  void Blocks(int count, int frames)
  {
    for (int b = 0; b < count; ++b)
    {
      CChannels input(1, frames, kDry);
      CChannels output(1, frames, kSentinel);
      if (m_silent)
        m_manager.ProcessWithoutInput(m_filter, output.Get(), frames, nullptr);
      else
        m_manager.Process(m_filter, input.Get(), output.Get(), frames, nullptr);
      samples.insert(samples.end(), output[0].begin(), output[0].end());
      wentToOutput = m_filter.lastOutput == &output.Get();
    }
  }

  std::vector<float> samples;
  // Whether the filter wrote the last block into the caller's output.
  bool wentToOutput = false;

private:
  CFilterBypassManager& m_manager;
  CLevelFilter& m_filter;
  bool m_silent;
};

// A manager at 44100 Hz with the plug-in's 10 ms ramp.
void Prepare(CFilterBypassManager& manager, float rampTime = 10.0f)
{
  manager.SetSampleRate(44100.0);
  manager.SetRampTime(rampTime);
}

TEST(CFilterBypassManager, AFullFadeEndsOnThe441stFrameAt44100HzAnd10ms)
{
  struct SCase
  {
    const char* name;
    bool silent;
    bool bypass;
  };
  const SCase cases[] = {
    {"fade out", false, true},
    {"fade in", false, false},
    {"fade out of silence", true, true},
    {"fade in of silence", true, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A tail longer than the test keeps the filter sounding on silence.
    CLevelFilter filter(1, 1, 100000);
    CFilterBypassManager manager;
    Prepare(manager);
    EXPECT_FLOAT_EQ(manager.GetIncrement(), 0.0022675735f);
    EXPECT_EQ(manager.GetMix(), 1.0f);
    if (!c.bypass)
    {
      Prepare(manager, 0.0f);
      manager.SetBypass(true);
      Prepare(manager);
      EXPECT_FLOAT_EQ(manager.GetIncrement(), -0.0022675735f);
    }
    const float dry = c.silent ? 0.0f : kDry;
    const float from = c.bypass ? kWet : dry;
    const float to = c.bypass ? dry : kWet;

    manager.SetBypass(c.bypass);
    CRun run(manager, filter, c.silent);
    const int resets = filter.counterResets;
    run.Blocks(3, 128);
    EXPECT_TRUE(manager.IsRamping());
    EXPECT_FALSE(run.wentToOutput);
    run.Blocks(1, 128);
    EXPECT_FALSE(manager.IsRamping());
    EXPECT_EQ(manager.GetMix(), c.bypass ? 0.0f : 1.0f);
    if (!c.silent)
    {
      // Every faded block with input restarts the filter's tail.
      EXPECT_EQ(filter.counterResets, resets + 4);
    }

    EXPECT_EQ(run.samples[0], from);
    for (int k = 1; k < 441; ++k)
    {
      ASSERT_TRUE(c.bypass ? run.samples[k] < run.samples[k - 1] : run.samples[k] > run.samples[k - 1]) << k;
    }
    EXPECT_NE(run.samples[440], to);
    for (int k = 441; k < 512; ++k)
    {
      ASSERT_EQ(run.samples[k], to) << k;
    }

    // After the fade: the filter on the output, or the input passed through.
    run.Blocks(1, 64);
    EXPECT_EQ(run.wentToOutput, !c.bypass);
    for (int k = 512; k < 576; ++k)
    {
      ASSERT_EQ(run.samples[k], to) << k;
    }
  }
}

TEST(CFilterBypassManager, AFadeReversedMidwayTurnsBackFromTheMixReached)
{
  CLevelFilter filter(1, 1);
  CFilterBypassManager manager;
  Prepare(manager);
  CRun run(manager, filter);
  manager.SetBypass(false);
  EXPECT_FALSE(manager.IsRamping());

  manager.SetBypass(true);
  run.Blocks(1, 100);
  // Asking again for the state being entered changes nothing.
  manager.SetBypass(true);
  EXPECT_TRUE(manager.IsRamping());
  EXPECT_LT(manager.GetIncrement(), 0.0f);
  run.Blocks(1, 100);
  EXPECT_NEAR(manager.GetMix(), 0.5465f, 1e-4f);

  manager.SetBypass(false);
  EXPECT_TRUE(manager.IsRamping());
  run.Blocks(2, 100);
  // No jump: the way back starts where the way out stopped.
  EXPECT_LT(run.samples[200], run.samples[199]);
  EXPECT_NEAR(run.samples[200], run.samples[199], 0.002f);
  EXPECT_GT(run.samples[201], run.samples[200]);
  // 200 frames out, 200 frames back.
  EXPECT_FALSE(manager.IsRamping());
  EXPECT_EQ(manager.GetMix(), 1.0f);
  EXPECT_LT(run.samples[399], kWet);
  run.Blocks(1, 1);
  EXPECT_EQ(run.samples[400], kWet);
  EXPECT_TRUE(run.wentToOutput);
}

TEST(CFilterBypassManager, ASampleRateChangeEndsAFadeWhereItWasHeading)
{
  for (bool bypass : {true, false})
  {
    SCOPED_TRACE(bypass ? "fading out" : "fading in");
    CLevelFilter filter(1, 1);
    CFilterBypassManager manager;
    Prepare(manager, 0.0f);
    manager.SetBypass(!bypass);
    Prepare(manager);
    manager.SetBypass(bypass);
    CRun run(manager, filter);
    run.Blocks(1, 100);
    ASSERT_TRUE(manager.IsRamping());

    manager.SetSampleRate(48000.0);
    EXPECT_FALSE(manager.IsRamping());
    EXPECT_EQ(manager.GetMix(), bypass ? 0.0f : 1.0f);
    run.Blocks(1, 8);
    EXPECT_EQ(run.samples.back(), bypass ? kDry : kWet);
    EXPECT_EQ(run.wentToOutput, !bypass);

    manager.SetRampTime(10.0f);
    EXPECT_FLOAT_EQ(manager.GetIncrement(), bypass ? -1.0f / 480.0f : 1.0f / 480.0f);
  }
}

TEST(CFilterBypassManager, WithoutARampTheBypassSwitchesAtOnce)
{
  struct SCase
  {
    const char* name;
    double rate;
    float rampTime;
  };
  const SCase cases[] = {
    {"ramp time 0", 44100.0, 0.0f},
    {"negative ramp time", 44100.0, -10.0f},
    {"no sample rate", 0.0, 10.0f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CLevelFilter filter(1, 1);
    CFilterBypassManager manager;
    manager.SetSampleRate(c.rate);
    manager.SetRampTime(c.rampTime);
    CRun run(manager, filter);
    for (bool bypass : {true, false, true})
    {
      manager.SetBypass(bypass);
      EXPECT_FALSE(manager.IsRamping());
      EXPECT_EQ(manager.GetMix(), bypass ? 0.0f : 1.0f);
      run.Blocks(1, 4);
      EXPECT_EQ(run.samples.back(), bypass ? kDry : kWet);
      EXPECT_EQ(run.samples[run.samples.size() - 4], bypass ? kDry : kWet);
    }
  }
}

TEST(CFilterBypassManager, AFadeStartsFromTheStateLastHeard)
{
  // Bypassed at once, then given a ramp: fading back in starts from the dry
  // signal, not from a jump to the filter's output.
  CLevelFilter filter(1, 1);
  CFilterBypassManager manager;
  Prepare(manager, 0.0f);
  manager.SetBypass(true);
  manager.SetRampTime(10.0f);
  manager.SetBypass(false);
  CRun run(manager, filter);
  run.Blocks(1, 128);
  EXPECT_EQ(run.samples[0], kDry);
  EXPECT_GT(run.samples[127], kDry);
  EXPECT_LT(run.samples[127], kWet);

  // Taking the ramp away mid-fade finishes the fade instead of freezing it.
  manager.SetRampTime(0.0f);
  EXPECT_FALSE(manager.IsRamping());
  EXPECT_EQ(manager.GetMix(), 1.0f);
  run.Blocks(1, 4);
  EXPECT_EQ(run.samples.back(), kWet);
  EXPECT_TRUE(run.wentToOutput);
}

TEST(CFilterBypassManager, WhileBypassedTheFilterRunsOnSilenceInItsOwnBuffers)
{
  CLevelFilter filter(1, 1, 256);
  CFilterBypassManager manager;
  Prepare(manager, 0.0f);
  manager.SetBypass(true);
  const CFilterBypassManagerBase::Buffers& buffers = manager.GetBuffers();

  // Silent blocks: the tail is reported though the output is silence.
  const bool expected[] = {true, true, false, false};
  for (bool sounding : expected)
  {
    CChannels output(1, 128, kSentinel);
    EXPECT_EQ(manager.ProcessWithoutInput(filter, output.Get(), 128, nullptr), sounding);
    EXPECT_EQ(filter.lastOutput, &buffers);
    EXPECT_EQ(output[0], std::vector<float>(128, 0.0f));
  }
  EXPECT_EQ(buffers.GetCount(), 1);
  EXPECT_EQ(buffers.GetAt(0).GetConstData()[0], 0.0f);

  // Blocks with input pass it through; the filter is not restarted.
  filter.ResetSampleCounter();
  const int resets = filter.counterResets;
  const int silent = filter.silentCalls;
  CRun run(manager, filter);
  run.Blocks(3, 128);
  EXPECT_EQ(run.samples, std::vector<float>(384, kDry));
  EXPECT_EQ(filter.silentCalls, silent + 3);
  EXPECT_EQ(filter.counterResets, resets);
  EXPECT_EQ(filter.GetSampleCounter(), 384);

  // Active, a silent block goes straight to the output.
  manager.SetBypass(false);
  CChannels output(1, 16, kSentinel);
  EXPECT_FALSE(manager.ProcessWithoutInput(filter, output.Get(), 16, nullptr));
  EXPECT_EQ(filter.lastOutput, &output.Get());
}

TEST(CFilterBypassManager, OnlyTheFiltersOutputChannelsAreFadedOrSilenced)
{
  // Two input pins, one output pin, two host channels each way.
  CLevelFilter filter(2, 1, 100000);
  CFilterBypassManager manager;
  Prepare(manager);
  manager.SetBypass(true);
  CChannels input(2, 64, kDry);
  CChannels output(2, 64, kSentinel);
  manager.Process(filter, input.Get(), output.Get(), 64, nullptr);
  EXPECT_EQ(manager.GetBuffers().GetCount(), 1);
  EXPECT_EQ(output[0][0], kWet);
  EXPECT_LT(output[0][63], kWet);
  EXPECT_EQ(output[1], std::vector<float>(64, kSentinel));

  manager.ProcessWithoutInput(filter, output.Get(), 64, nullptr);
  EXPECT_EQ(output[1], std::vector<float>(64, kSentinel));
  Prepare(manager);
  manager.ProcessWithoutInput(filter, output.Get(), 64, nullptr);
  EXPECT_EQ(output[0], std::vector<float>(64, 0.0f));
  EXPECT_EQ(output[1], std::vector<float>(64, kSentinel));
}

TEST(CFilterBypassManager, BlocksAllocateNothingOnceTheBuffersFitTheLongestBlock)
{
  CLevelFilter filter(2, 2, 1000);
  CFilterBypassManager manager;
  Prepare(manager);
  CChannels input(2, 256, kDry);
  CChannels output(2, 256, 0.0f);
  manager.SetBypass(true);
  manager.Process(filter, input.Get(), output.Get(), 256, nullptr);
  const auto& buffers = manager.GetBuffers();
  ASSERT_EQ(buffers.GetCount(), 2);
  const float* const grown = buffers.GetAt(1).GetConstData();

  std::size_t allocations = 0;
  {
    const CAllocationCounter counter;
    for (int round = 0; round < 4; ++round)
    {
      for (int frames : {256, 64, 200})
      {
        manager.Process(filter, input.Get(), output.Get(), frames, nullptr);
        manager.ProcessWithoutInput(filter, output.Get(), frames, nullptr);
      }
      // Fading, bypassed, fading, active.
      manager.SetBypass(round % 2 == 1);
    }
    // Bypassed from here: a block shorter than any before.
    manager.SetSampleRate(44100.0);
    manager.Process(filter, input.Get(), output.Get(), 100, nullptr);
    allocations = counter.GetCount();
  }
  EXPECT_EQ(allocations, 0u);
  // Buffers never shrink: a shorter block reuses the arrays.
  EXPECT_EQ(buffers.GetAt(1).GetConstData(), grown);
  EXPECT_EQ(buffers.GetAt(1).GetFrameCount(), 100);
}

} // namespace

namespace {

TEST(CFilterBypassManager, AReservedManagerAllocatesNothingFromItsFirstFade)
{
  CLevelFilter filter(2, 2, 1000);
  CFilterBypassManager manager;
  Prepare(manager);
  manager.Reserve(filter, 512);
  CChannels input(2, 512, kDry);
  CChannels output(2, 512, 0.0f);

  std::size_t allocations = 0;
  {
    const CAllocationCounter counter;
    manager.SetBypass(true);
    for (int frames : {512, 64, 300})
    {
      manager.Process(filter, input.Get(), output.Get(), frames, nullptr);
      manager.ProcessWithoutInput(filter, output.Get(), frames, nullptr);
    }
    allocations = counter.GetCount();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(manager.GetBuffers().GetCount(), 2);
}

} // namespace

namespace {

// The buffers follow the longest block known, announced or processed: the
// first block of each new longest length may allocate, fading or not, and
// no fade ever does.
TEST(CFilterBypassManager, OnlyTheFirstBlockOfANewLongestLengthAllocates)
{
  CLevelFilter filter(2, 2, 1000);
  CFilterBypassManager manager;
  Prepare(manager);
  manager.Reserve(filter, 256);
  CChannels input(2, 2048, kDry);
  CChannels output(2, 2048, 0.0f);

  struct SStep
  {
    int frames;
    bool switchBypass; // before the block: a fade starts
    bool silent;
    bool mayAllocate;
  };
  const SStep steps[] = {
    {256, false, false, false},  // announced
    {512, false, false, true},   // a new longest block, no fade yet
    {512, true, false, false},   // the fade at that length
    {300, false, true, false},
    {1024, false, true, true},   // a new longest silent block, bypassed
    {1024, true, true, false},   // the fade back, silent
    {1024, false, false, false}, // still fading
    {2048, true, false, true},   // a new longest block that starts a fade
    {2048, false, false, false},
  };
  for (const SStep& step : steps)
  {
    SCOPED_TRACE(::testing::Message() << step.frames << (step.switchBypass ? " switching" : "")
                                      << (step.silent ? " silent" : ""));
    if (step.switchBypass)
      manager.SetBypass(manager.IsActive());
    std::size_t allocations = 0;
    {
      const CAllocationCounter counter;
      if (step.silent)
        manager.ProcessWithoutInput(filter, output.Get(), step.frames, nullptr);
      else
        manager.Process(filter, input.Get(), output.Get(), step.frames, nullptr);
      allocations = counter.GetCount();
    }
    if (!step.mayAllocate)
    {
      EXPECT_EQ(allocations, 0u);
    }
    EXPECT_GE(manager.GetReservedFrames(), step.frames);
  }
  // A later announcement below the longest block keeps it.
  manager.Reserve(filter, 128);
  EXPECT_EQ(manager.GetReservedFrames(), 2048);
}

} // namespace
