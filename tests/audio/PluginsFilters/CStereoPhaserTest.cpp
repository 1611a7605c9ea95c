#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CAudioStreamToStreams.h"
#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CEmptyStream.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CParamsVariations.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CProductInfo.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;
using PluginsFilters::CPhaser;
using PluginsFilters::CStereoPhaser;

namespace {

// The template's path, one channel after the other, that the pair loop of
// CStereoPhaser must match bit for bit.
using CChannelByChannel = TStereoModulationFilter<CPhaser>;

constexpr int kCount = CPhaser::kParamCount;
constexpr int kStereo = 8;

using CChanges = std::initializer_list<std::pair<int, float>>;

// A swept, mostly wet phaser whose LFO moves fast enough to tell phases
// apart within a few hundred samples, with some values changed.
CParamsValues Values(float stereoOrPhase, CChanges changes = {})
{
  const float values[kCount] = {0.f, 50.f, 100.f, 30.f, 6.f, 90.f, 20.f, 0.f, stereoOrPhase};
  CParamsValues result(kCount, values);
  for (const auto& change : changes)
    result.SetValue(change.first, change.second);
  return result;
}

// A decaying, slightly irregular signal: the same into both channels.
std::vector<float> Signal(int frames)
{
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int k = 0; k < frames; ++k)
    samples[static_cast<std::size_t>(k)] = std::sin(0.05f * static_cast<float>(k * k % 997)) * 0.5f;
  return samples;
}

struct SStereoOutput
{
  std::vector<float> left;
  std::vector<float> right;
};

SStereoOutput RunStereo(CStereoPhaser& phaser, const std::vector<float>& signal, const IParamsVariations* variations)
{
  const int frames = static_cast<int>(signal.size());
  std::vector<float> left = signal;
  std::vector<float> right = signal;
  CAudioStream* streams = new CAudioStream[2];
  streams[0].buffer = left.data();
  streams[0].length = frames;
  streams[1].buffer = right.data();
  streams[1].length = frames;
  CAudioStreams io(2, streams, true);
  // In place, as a host may hand the same buffers both ways.
  phaser.Process(io, io, frames, variations);
  return {left, right};
}

std::vector<float> RunMono(CPhaser& phaser, std::vector<float> samples, const IParamsVariations* variations)
{
  const int frames = static_cast<int>(samples.size());
  CAudioStream stream(samples.data(), frames);
  CAudioStreamToStreams io(&stream, false);
  phaser.Process(io, io, frames, variations);
  return samples;
}

// The mono phasers a stereo phaser must match: phase -Stereo/4 on the left,
// +Stereo/4 on the right.
struct SReference
{
  SReference()
  {
    left.Initialize(44100.0, nullptr, true);
    right.Initialize(44100.0, nullptr, true);
  }
  CPhaser left;
  CPhaser right;
};

TEST(CStereoPhaserTest, DescribesItselfWithStereoInPlaceOfPhase)
{
  const CStereoPhaser phaser;
  const IFilter::ParamInfos& infos = phaser.GetInputParamInfos();
  const char* names[kCount] = {"Gain", "Dry", "Wet", "Feedback", "Stages", "Depth", "Rate", "Shape", "Stereo"};
  ASSERT_EQ(infos.GetCount(), kCount);
  for (int i = 0; i < kCount; ++i)
    EXPECT_STREQ(infos.GetAt(i).GetName(), names[i]);
  EXPECT_EQ(infos.GetAt(kStereo).GetDefault(), 100.f);
  EXPECT_EQ(infos.GetAt(kStereo).GetMax(), 100.f);
  EXPECT_STREQ(infos.GetAt(kStereo).GetDescription(), "Stereo effect proportion");
  EXPECT_EQ(infos.GetAt(CPhaser::kStages).GetMax(), 32.f);

  EXPECT_STREQ(phaser.GetProductInfo().GetName(), "Stereo Phaser");
  EXPECT_STREQ(phaser.GetProductInfo().GetVersion(), "1");
  EXPECT_STREQ(phaser.GetProductInfo().GetDescription(), "Classic Stereo Phaser Effect");
  EXPECT_EQ(phaser.GetProcessInfo().GetInputPins().GetCount(), 2);
  EXPECT_EQ(phaser.GetProcessInfo().GetOutputPins().GetCount(), 2);
  EXPECT_EQ(phaser.GetOutputParamInfos().GetCount(), 0);
  EXPECT_EQ(phaser.GetCurveInfos().GetCount(), 0);
  EXPECT_EQ(phaser.GetOutputValues().GetCount(), 0);
  EXPECT_EQ(phaser.GetOutputCurves().GetCount(), 0);
  EXPECT_EQ(const_cast<CStereoPhaser&>(phaser).GetDirtyFlags().GetCount(), 0);
  EXPECT_EQ(const_cast<CStereoPhaser&>(phaser).GetOutputDataSync(), nullptr);
  EXPECT_EQ(phaser.GetTailLength(), 0);
  EXPECT_EQ(phaser.GetLatency(), 0);
}

TEST(CStereoPhaserTest, HasItsOwnPresetsWithStereoValues)
{
  struct SPreset
  {
    const char* name;
    int kind;
    float values[kCount];
  };
  const SPreset presets[] = {
    {"Crunch", 0, {-3, 28, -84, -47, 28, 82, 0.1f, 0, 100}},
    {"Vibe", 0, {-3, 50, 67, 39, 32, 30, 5, 0, 80}},
    {"Mod", 0, {-3, 100, -60, 50, 8, 83, 8, 1, 90}},
    {"Treble", 0, {-3, 0, 80, -80, 5, 79, 0.24f, 0, 20}},
    {"Voice", 0, {-3, 57, -43, -27, 22, 18, 10, 0, 50}},
    {"Deep Phase", 0, {-3, 96, -100, -84, 23, 72, 0.48f, 1, 100}},
    {"Bath", 0, {-3, 0, -60, 80, 20, 74, 0.1f, 0, 80}},
    {"No Effect", 0, {0, 100, 0, 0, 0, 0, 0, 0, 0}},
    // Randomises everything but the gain, "Stereo" included.
    {"Random", 1, {0, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  const CStereoPhaser phaser;
  const ILegacyPresets& list = phaser.GetLegacyPresets();
  ASSERT_EQ(list.GetPresetCount(), 9);
  EXPECT_NE(&list, &CPhaser().GetLegacyPresets());
  for (int p = 0; p < 9; ++p)
  {
    SCOPED_TRACE(presets[p].name);
    const ILegacyPreset& preset = list.GetPreset(p);
    EXPECT_STREQ(preset.GetName(), presets[p].name);
    EXPECT_STREQ(preset.GetDescription(), "");
    EXPECT_EQ(preset.GetKind(), presets[p].kind);
    ASSERT_EQ(preset.GetValues().GetCount(), kCount);
    for (int i = 0; i < kCount; ++i)
      EXPECT_EQ(preset.GetValues().GetValue(i), presets[p].values[i]) << i;
  }
}

TEST(CStereoPhaserTest, ChannelsRunTheLFOPhasesMinusAndPlusAQuarterOfStereo)
{
  const std::vector<float> signal = Signal(512);
  for (float stereo : {100.f, 50.f, 0.f, 20.f})
  {
    for (bool throughVariations : {false, true})
    {
      SCOPED_TRACE(std::to_string(stereo) + (throughVariations ? " from the block" : " from SetParams"));
      CStereoPhaser phaser;
      phaser.Initialize(44100.0, nullptr, true);
      SReference reference;
      CParamsVariations block(1, kCount);
      CParamsVariations leftBlock(1, kCount);
      CParamsVariations rightBlock(1, kCount);
      if (throughVariations)
      {
        block.SetOrder(0, Values(stereo));
        leftBlock.SetOrder(0, Values(stereo * -0.25f));
        rightBlock.SetOrder(0, Values(stereo * 0.25f));
      }
      else
      {
        phaser.SetParams(Values(stereo));
        reference.left.SetParams(Values(stereo * -0.25f));
        reference.right.SetParams(Values(stereo * 0.25f));
      }

      const SStereoOutput output = RunStereo(phaser, signal, throughVariations ? &block : nullptr);
      // Offsets of -1024 and +1024 table points at 100 %: half a cycle apart.
      EXPECT_FLOAT_EQ(phaser.GetLeftFilter().GetCurrentLFO().GetOffset(), -1024.f * stereo / 100.f);
      EXPECT_FLOAT_EQ(phaser.GetRightFilter().GetCurrentLFO().GetOffset(), 1024.f * stereo / 100.f);
      // From the very first sample.
      EXPECT_EQ(output.left, RunMono(reference.left, signal, throughVariations ? &leftBlock : nullptr));
      EXPECT_EQ(output.right, RunMono(reference.right, signal, throughVariations ? &rightBlock : nullptr));
      if (stereo == 0.f)
      {
        EXPECT_EQ(output.left, output.right);
      }
      else
      {
        EXPECT_NE(output.left[1], output.right[1]);
      }
    }
  }
}

TEST(CStereoPhaserTest, ARampOfStereoTurnsThePhasesApartInOppositeDirections)
{
  const std::vector<float> signal = Signal(256);
  CStereoPhaser phaser;
  phaser.Initialize(44100.0, nullptr, true);
  SReference reference;

  // Stereo from 0 to 100 over the block, Depth from 90 to 40 on both sides.
  const float stereoStep = 100.f / 256.f;
  const float depthStep = -50.f / 256.f;
  CParamsVariations block(2, kCount);
  block.SetOrder(0, Values(0.f));
  block.GetOrderValues(1).SetValue(kStereo, stereoStep);
  block.GetOrderValues(1).SetValue(CPhaser::kDepth, depthStep);
  CParamsVariations sides[2] = {CParamsVariations(2, kCount), CParamsVariations(2, kCount)};
  const float factors[2] = {-0.25f, 0.25f};
  for (int side = 0; side < 2; ++side)
  {
    sides[side].SetOrder(0, Values(0.f));
    sides[side].GetOrderValues(1).SetValue(CPhaser::kPhase, stereoStep * factors[side]);
    sides[side].GetOrderValues(1).SetValue(CPhaser::kDepth, depthStep);
  }

  const SStereoOutput output = RunStereo(phaser, signal, &block);
  EXPECT_EQ(output.left, RunMono(reference.left, signal, &sides[0]));
  EXPECT_EQ(output.right, RunMono(reference.right, signal, &sides[1]));
  EXPECT_EQ(output.left[0], output.right[0]);
  EXPECT_NE(output.left[255], output.right[255]);
}

TEST(CStereoPhaserTest, SilentBlocksClearBothChannelsAndMoveBothLFOs)
{
  CStereoPhaser phaser;
  phaser.Initialize(44100.0, nullptr, true);
  CParamsVariations block(1, kCount);
  block.SetOrder(0, Values(50.f));
  std::vector<float> left(128, 3.f);
  std::vector<float> right(128, 3.f);
  CAudioStream* streams = new CAudioStream[2];
  streams[0].buffer = left.data();
  streams[0].length = 128;
  streams[1].buffer = right.data();
  streams[1].length = 128;
  CAudioStreams output(2, streams, true);

  EXPECT_FALSE(phaser.ProcessWithoutInput(output, 128, &block));
  EXPECT_EQ(left, std::vector<float>(128, 0.f));
  EXPECT_EQ(right, std::vector<float>(128, 0.f));
  // The block's first values reached each side with its own phase.
  EXPECT_EQ(phaser.GetLeftFilter().GetCurrentLFO().GetOffset(), -512.f);
  EXPECT_EQ(phaser.GetRightFilter().GetCurrentLFO().GetOffset(), 512.f);
  EXPECT_EQ(phaser.GetLeftFilter().GetCurrentLFO().GetPhase(), phaser.GetRightFilter().GetCurrentLFO().GetPhase());
  EXPECT_NE(phaser.GetLeftFilter().GetCurrentLFO().GetPhase(), 0.0);
}

TEST(CStereoPhaserTest, ACloneIsAnIndependentStereoPhaser)
{
  auto phaser = std::make_unique<CStereoPhaser>();
  phaser->Initialize(44100.0, nullptr, true);
  const std::unique_ptr<IFilter> clone(phaser->Clone());
  phaser.reset();
  auto* stereo = dynamic_cast<CStereoPhaser*>(clone.get());
  ASSERT_NE(stereo, nullptr);
  EXPECT_STREQ(clone->GetInputParamInfos().GetAt(kStereo).GetName(), "Stereo");
  EXPECT_STREQ(clone->GetProductInfo().GetName(), "Stereo Phaser");

  clone->SetParams(Values(100.f));
  SReference reference;
  reference.left.SetParams(Values(-25.f));
  reference.right.SetParams(Values(25.f));
  const std::vector<float> signal = Signal(128);
  const SStereoOutput output = RunStereo(*stereo, signal, nullptr);
  EXPECT_EQ(output.left, RunMono(reference.left, signal, nullptr));
  EXPECT_EQ(output.right, RunMono(reference.right, signal, nullptr));
}

// Where a stereo block's samples live: buffers per channel, and the two
// input and two output streams over them.
class CStereoLayout
{
public:
  enum EKind
  {
    kSeparate,        // each channel its own input and output buffer
    kInPlace,         // each channel one buffer, read and written
    kHostDummies,     // the right channel the host adaptor's silent dummies (stride 0)
    kInterleaved,     // one buffer, left and right frames alternating, in place
    kLeftFeedsRight,  // the left output is the right input
    kOneOutput,       // both outputs one buffer
    kNoRightData,     // the right input has no data (reads silence)
    kUnwritableLeft,  // the left output cannot be written
    kMono,            // one input and one output stream
  };

  CStereoLayout(EKind kind, const std::vector<float>& left, const std::vector<float>& right)
    : m_frames(static_cast<int>(left.size()))
  {
    const std::size_t frames = left.size();
    m_buffers[0] = left;
    m_buffers[1] = right;
    m_buffers[2].assign(frames, -7.f);
    m_buffers[3].assign(frames, -7.f);
    if (kind == kInterleaved)
    {
      m_buffers[0].resize(2 * frames);
      for (std::size_t n = 0; n < frames; ++n)
      {
        m_buffers[0][2 * n] = left[n];
        m_buffers[0][2 * n + 1] = right[n];
      }
    }
    if (kind == kHostDummies)
      m_buffers[1].assign(1, 0.f);

    // Per kind, the left input, left output, right input and right output:
    // buffer (-1: no data), stride and offset. Buffers 0 and 1 hold the
    // inputs, 2 and 3 are for the outputs.
    const SBinding bindings[][4] = {
      {{0, 1}, {2, 1}, {1, 1}, {3, 1}},          // kSeparate
      {{0, 1}, {0, 1}, {1, 1}, {1, 1}},          // kInPlace
      {{0, 1}, {2, 1}, {1, 0}, {3, 0}},          // kHostDummies
      {{0, 2}, {0, 2}, {0, 2, 1}, {0, 2, 1}},    // kInterleaved
      {{0, 1}, {2, 1}, {2, 1}, {3, 1}},          // kLeftFeedsRight
      {{0, 1}, {2, 1}, {1, 1}, {2, 1}},          // kOneOutput
      {{0, 1}, {2, 1}, {-1, 1}, {3, 1}},         // kNoRightData
      {{0, 1}, {-1, 1}, {1, 1}, {3, 1}},         // kUnwritableLeft
      {{0, 1}, {2, 1}, {-1, 1}, {-1, 1}},        // kMono (one stream each)
    };
    const int count = kind == kMono ? 1 : 2;
    m_inputs = std::make_unique<CAudioStreams>(count, new CAudioStream[2], true);
    m_outputs = std::make_unique<CAudioStreams>(count, new CAudioStream[2], true);
    for (int channel = 0; channel < count; ++channel)
    {
      Bind(dynamic_cast<CAudioStream&>(m_inputs->GetAt(channel)), bindings[kind][2 * channel]);
      Bind(dynamic_cast<CAudioStream&>(m_outputs->GetAt(channel)), bindings[kind][2 * channel + 1]);
    }
  }

  void Process(IFilter& filter, const IParamsVariations* variations)
  {
    filter.Process(*m_inputs, *m_outputs, m_frames, variations);
  }
  void ProcessWithoutInput(IFilter& filter, const IParamsVariations* variations)
  {
    filter.ProcessWithoutInput(*m_outputs, m_frames, variations);
  }
  bool ProcessesAsAPair() { return CStereoPhaser::ProcessesAsAPair(*m_inputs, *m_outputs, m_frames); }

  // Every frame each output stream holds after the block.
  std::vector<float> Output(int channel)
  {
    std::vector<float> samples;
    if (channel >= m_outputs->GetCount())
      return samples;
    IAudioStream& stream = m_outputs->GetAt(channel);
    const float* data = stream.GetConstData();
    for (int n = 0; data != nullptr && n < m_frames; ++n)
      samples.push_back(data[n * stream.GetStride()]);
    return samples;
  }

private:
  struct SBinding
  {
    int buffer;
    int stride;
    int offset = 0;
  };

  void Bind(CAudioStream& stream, const SBinding& binding)
  {
    if (binding.buffer < 0)
      return;
    std::vector<float>& buffer = m_buffers[binding.buffer];
    stream.buffer = buffer.data();
    stream.length = static_cast<int>(buffer.size());
    stream.stride = binding.stride;
    stream.offset = binding.offset;
  }

  int m_frames;
  std::vector<float> m_buffers[4];
  std::unique_ptr<CAudioStreams> m_inputs;
  std::unique_ptr<CAudioStreams> m_outputs;
};

// The first sample whose bits differ (so -0 differs from +0), or -1.
int FirstDifference(const std::vector<float>& a, const std::vector<float>& b)
{
  if (a.size() != b.size())
    return 0;
  for (std::size_t n = 0; n < a.size(); ++n)
    if (std::memcmp(&a[n], &b[n], sizeof(float)) != 0)
      return static_cast<int>(n);
  return -1;
}

// Bursts and runs of exact silence, so that tails decay towards denormals.
std::vector<float> Bursts(int frames, int seed)
{
  std::vector<float> samples(static_cast<std::size_t>(frames), 0.f);
  for (int k = 0; k < frames; ++k)
    if ((k + seed) % 300 < 120)
      samples[static_cast<std::size_t>(k)] = std::sin(0.07f * static_cast<float>((k * (seed + 3)) % 911)) * 0.8f;
  return samples;
}

// One block of a script: its frames, its variation orders (0: none) and
// whether it is a silent block.
struct SBlockStep
{
  int frames;
  int orders;
  bool silent;
};

// Every block size from 1 up, every ramp order and silent blocks between.
const SBlockStep kScript[] = {
  {7, 0, false},  {64, 1, false},  {1, 2, false},  {1, 0, false},   {64, 1, true},   {33, 3, false},
  {1, 3, false},  {256, 2, false}, {5, 0, true},   {2, 2, false},   {128, 2, false}, {16, 2, true},
  {200, 3, false}, {3, 1, false},  {300, 0, false}, {1, 1, true},   {97, 2, false},
};

TEST(CStereoPhaserPairLoop, GivesTheChannelByChannelSamplesBitForBit)
{
  const struct
  {
    const char* what;
    float values[kCount];
    // Before every block without variations, the left phaser alone is
    // given three stages more than the right one (the pair loop then runs
    // stages of one channel alone).
    bool apart;
    // The right phaser alone runs at another sample rate, so its LFO
    // increments are its own even where its ramps match the left one's.
    bool ratesApart = false;
  } settings[] = {
    {"Crunch", {-3.f, 28.f, -84.f, -47.f, 28.f, 82.f, 0.1f, 0.f, 100.f}, false},
    {"Vibe, 32 stages", {-3.f, 50.f, 67.f, 39.f, 32.f, 30.f, 5.f, 0.f, 80.f}, false},
    {"Mod, triangle", {-3.f, 100.f, -60.f, 50.f, 8.f, 83.f, 8.f, 1.f, 90.f}, false},
    {"no stage, full negative feedback", {0.f, 0.f, 100.f, -100.f, 0.f, 70.f, 2.f, 0.f, 100.f}, false},
    {"2.25 stages, stereo 0", {6.f, 50.f, 50.f, 30.f, 2.25f, 90.f, 20.f, 0.f, 0.f}, false},
    {"31.5 stages, triangle", {0.f, 50.f, -100.f, 90.f, 31.5f, 100.f, 0.4f, 1.f, 50.f}, false},
    {"beyond the ranges", {30.f, 120.f, 100.f, 20.f, -0.5f, 110.f, 25.f, 0.5f, 130.f}, false},
    {"depth 0, 40 stages", {-20.f, 0.f, 100.f, 0.f, 40.f, 0.f, 0.f, 0.f, 100.f}, false},
    {"channels set apart", {0.f, 30.f, 80.f, 60.f, 12.5f, 80.f, 1.f, 0.f, 100.f}, true},
    {"right channel at 48 kHz", {-3.f, 50.f, 70.f, 40.f, 6.f, 80.f, 3.f, 0.f, 100.f}, false, true},
  };
  // Per sample, in parameter units: stages cross whole counts, the shape
  // reaches the triangle or leaves it, "Stereo" turns the phases.
  const float increments[kCount] = {0.01f, -0.05f, 0.3f, -0.05f, 0.013f, -0.1f, 0.01f, 1.f / 128.f, -0.25f};
  const float secondIncrements[kCount] = {0.f, 0.f, 0.001f, 0.f, 0.0001f, 0.0005f, 0.0001f, 0.f, 0.001f};

  for (const auto& setting : settings)
  {
    for (bool inPlace : {false, true})
    {
      SCOPED_TRACE(std::string(setting.what) + (inPlace ? ", in place" : ", separate buffers"));
      CStereoPhaser pair;
      CChannelByChannel reference;
      pair.Initialize(44100.0, nullptr, true);
      reference.Initialize(44100.0, nullptr, true);
      if (setting.ratesApart)
      {
        pair.GetRightFilter().Initialize(48000.0, nullptr, true);
        reference.GetRightFilter().Initialize(48000.0, nullptr, true);
      }
      int at = 0;
      for (const SBlockStep& step : kScript)
      {
        SCOPED_TRACE("block at frame " + std::to_string(at) + " of " + std::to_string(step.frames));
        CParamsVariations variations(step.orders, kCount);
        if (step.orders > 0)
          variations.SetOrder(0, CParamsValues(kCount, setting.values));
        if (step.orders > 1)
          variations.SetOrder(1, CParamsValues(kCount, increments));
        if (step.orders > 2)
          variations.SetOrder(2, CParamsValues(kCount, secondIncrements));
        const IParamsVariations* given = step.orders > 0 ? &variations : nullptr;
        if (setting.apart && given == nullptr)
        {
          CParamsValues more(kCount, setting.values);
          more.SetValue(CPhaser::kStages, setting.values[CPhaser::kStages] + 3.f);
          pair.GetLeftFilter().SetParams(more);
          reference.GetLeftFilter().SetParams(more);
        }

        const CStereoLayout::EKind kind = inPlace ? CStereoLayout::kInPlace : CStereoLayout::kSeparate;
        CStereoLayout pairBlock(kind, Bursts(step.frames, at), Bursts(step.frames, at + 77));
        CStereoLayout referenceBlock(kind, Bursts(step.frames, at), Bursts(step.frames, at + 77));
        ASSERT_TRUE(pairBlock.ProcessesAsAPair());
        if (step.silent)
        {
          pairBlock.ProcessWithoutInput(pair, given);
          referenceBlock.ProcessWithoutInput(reference, given);
        }
        else
        {
          pairBlock.Process(pair, given);
          referenceBlock.Process(reference, given);
        }
        for (int channel = 0; channel < 2; ++channel)
          ASSERT_EQ(FirstDifference(pairBlock.Output(channel), referenceBlock.Output(channel)), -1)
            << "channel " << channel;
        at += step.frames;
      }
    }
  }
}

// Every layout gives the samples of the channel-by-channel path; the pair
// loop takes only those where each channel has buffers of its own.
TEST(CStereoPhaserPairLoop, OtherLayoutsTakeTheChannelByChannelPath)
{
  const struct
  {
    CStereoLayout::EKind kind;
    const char* what;
    bool pair;
  } layouts[] = {
    {CStereoLayout::kSeparate, "separate buffers", true},
    {CStereoLayout::kInPlace, "in place", true},
    {CStereoLayout::kHostDummies, "the host's silent dummies for the right channel", true},
    {CStereoLayout::kInterleaved, "interleaved in place", false},
    {CStereoLayout::kLeftFeedsRight, "the left output is the right input", false},
    {CStereoLayout::kOneOutput, "both outputs one buffer", false},
    {CStereoLayout::kNoRightData, "a right input without data", false},
    {CStereoLayout::kUnwritableLeft, "an unwritable left output", false},
    {CStereoLayout::kMono, "one channel", false},
  };
  CParamsVariations ramp(2, kCount);
  ramp.SetOrder(0, Values(100.f, {{CPhaser::kFeedback, 60.f}}));
  ramp.GetOrderValues(1).SetValue(kStereo, -0.2f);
  ramp.GetOrderValues(1).SetValue(CPhaser::kStages, 0.01f);

  for (const auto& layout : layouts)
  {
    SCOPED_TRACE(layout.what);
    CStereoPhaser pair;
    CChannelByChannel reference;
    pair.Initialize(44100.0, nullptr, true);
    reference.Initialize(44100.0, nullptr, true);
    for (int block = 0; block < 3; ++block)
    {
      CStereoLayout pairBlock(layout.kind, Bursts(200, block), Bursts(200, block + 50));
      CStereoLayout referenceBlock(layout.kind, Bursts(200, block), Bursts(200, block + 50));
      EXPECT_EQ(pairBlock.ProcessesAsAPair(), layout.pair);
      pairBlock.Process(pair, block == 1 ? nullptr : &ramp);
      referenceBlock.Process(reference, block == 1 ? nullptr : &ramp);
      for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ(FirstDifference(pairBlock.Output(channel), referenceBlock.Output(channel)), -1)
          << "block " << block << ", channel " << channel;
    }
  }
}

// Dry 0 and Wet 100: each output is its chain output times the 0 dB factor,
// normal or +0 exactly when the chain is. The input after the impulse is -0,
// which shows the sign of the chain: -0 + v is -0 only when v is.
TEST(CStereoPhaserPairLoop, DecayingTailsFlushToPlusZero)
{
  CStereoPhaser pair;
  pair.Initialize(44100.0, nullptr, true);
  // The LFO stands still at c = -0.5 on the left and +0.5 on the right.
  pair.SetParams(Values(100.f, {{CPhaser::kDry, 0.f}, {CPhaser::kFeedback, -60.f}, {CPhaser::kStages, 3.f},
                                {CPhaser::kDepth, 50.f}, {CPhaser::kRate, 0.f}}));
  std::vector<float> input(512, -0.f);
  input[0] = 1.f;
  int zeros[2] = {0, 0};
  for (int block = 0; block < 8; ++block)
  {
    CStereoLayout layout(CStereoLayout::kSeparate, input, input);
    ASSERT_TRUE(layout.ProcessesAsAPair());
    layout.Process(pair, nullptr);
    for (int channel = 0; channel < 2; ++channel)
    {
      const std::vector<float> output = layout.Output(channel);
      for (std::size_t n = 0; n < output.size(); ++n)
      {
        std::uint32_t bits;
        std::memcpy(&bits, &output[n], sizeof bits);
        ASSERT_TRUE(bits == 0 || std::fabs(output[n]) >= std::numeric_limits<float>::min())
          << "channel " << channel << ", block " << block << ", sample " << n << ": " << output[n];
        zeros[channel] = bits == 0 ? zeros[channel] + 1 : 0;
      }
    }
    input[0] = -0.f;
  }
  // The tails ended in +0 and stayed there.
  EXPECT_GT(zeros[0], 1000);
  EXPECT_GT(zeros[1], 1000);
}

// A NaN or an infinity costs the block it arrives in, on its own channel
// only; the next block sounds as after a clear of that channel's memories.
TEST(CStereoPhaserPairLoop, ANonFiniteInputCostsOnlyItsBlock)
{
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (float value : bad)
  {
    for (CStereoLayout::EKind kind : {CStereoLayout::kSeparate, CStereoLayout::kInterleaved})
    {
      SCOPED_TRACE(std::to_string(value) + (kind == CStereoLayout::kSeparate ? ", pair loop" : ", channel by channel"));
      CStereoPhaser phaser;
      CStereoPhaser reference;
      // Heard only dry: the chain's NaN would still reach the output.
      for (CStereoPhaser* filter : {&phaser, &reference})
      {
        filter->Initialize(44100.0, nullptr, true);
        filter->SetParams(Values(100.f, {{CPhaser::kDry, 100.f}, {CPhaser::kWet, 0.f}}));
      }
      std::vector<float> left = Signal(256);
      const std::vector<float> right = Signal(256);
      CStereoLayout referenceFirst(kind, left, right);
      referenceFirst.Process(reference, nullptr);
      reference.GetLeftFilter().ResetState(0);
      left[100] = value;
      CStereoLayout first(kind, left, right);
      first.Process(phaser, nullptr);
      EXPECT_EQ(FirstDifference(first.Output(1), referenceFirst.Output(1)), -1);

      CStereoLayout second(kind, Signal(256), Signal(256));
      CStereoLayout referenceSecond(kind, Signal(256), Signal(256));
      second.Process(phaser, nullptr);
      referenceSecond.Process(reference, nullptr);
      for (int channel = 0; channel < 2; ++channel)
      {
        EXPECT_EQ(FirstDifference(second.Output(channel), referenceSecond.Output(channel)), -1) << channel;
        EXPECT_TRUE(std::isfinite(second.Output(channel)[255])) << channel;
      }
    }
  }
}

TEST(CStereoPhaserTest, BlocksAllocateNothing)
{
  CStereoPhaser phaser;
  phaser.Initialize(44100.0, nullptr, true);
  CParamsVariations ramp(2, kCount);
  ramp.SetOrder(0, Values(100.f));
  ramp.GetOrderValues(1).SetValue(kStereo, -0.1f);
  CParamsVariations constant(1, kCount);
  constant.SetOrder(0, Values(70.f));
  std::vector<float> left = Signal(256);
  std::vector<float> right = Signal(256);
  CAudioStream* streams = new CAudioStream[2];
  streams[0].buffer = left.data();
  streams[0].length = 256;
  streams[1].buffer = right.data();
  streams[1].length = 256;
  CAudioStreams io(2, streams, true);
  ASSERT_TRUE(CStereoPhaser::ProcessesAsAPair(io, io, 256));

  std::size_t allocations = 0;
  {
    const Tessel::Testing::CAllocationCounter counter;
    for (int i = 0; i < 4; ++i)
    {
      phaser.Process(io, io, 256, &ramp);
      phaser.Process(io, io, 256, &constant);
      phaser.Process(io, io, 256, nullptr);
      phaser.ProcessWithoutInput(io, 256, &ramp);
      phaser.ProcessWithoutInput(io, 256, nullptr);
    }
    allocations = counter.GetCount();
  }
  EXPECT_EQ(allocations, 0u);
}

} // namespace
