#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CAudioStreamToStreams.h"
#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CParamsVariations.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CProductInfo.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;
using PluginsFilters::CPhaser;
using PluginsFilters::CStereoPhaser;

namespace {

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
