/*
 * Runs the two phaser channels of a stereo block and supplies the product information and built-in
 * presets. Process first checks the streams' addresses: if the channels can be interleaved frame
 * by frame, each phaser begins its block from the shared channel variations, left before right,
 * and one loop then runs both. Otherwise the template's own Process takes the block. The address
 * check works on whole byte ranges, and the product and preset objects are built once and shared
 * by all instances.
 */
#include "audio/PluginsFilters/CStereoPhaser.h"

#include <algorithm>
#include <cstdint>

#include "audio/DSP/CLegacyPresets.h"
#include "audio/DSP/CParamsValues.h"
#include "datamodel/Objects/CProductInfo.h"

namespace PluginsFilters {

using Tessel::Audio::DSP::CLegacyPreset;
using Tessel::Audio::DSP::CLegacyPresets;
using Tessel::Audio::DSP::CParamsValues;
using Tessel::Audio::DSP::IAudioStream;
using Tessel::Audio::DSP::ILegacyPresets;
using Tessel::Audio::DSP::IParamsVariations;
using Tessel::DataModel::Objects::CProductInfo;

namespace {

// The addresses a stream's frames span, first to last byte, as integers (the
// buffers of two streams are unrelated objects).
struct SSpan
{
  // Needs frames of at least 1, since frames - 1 gives the last frame.
  SSpan(const float* data, int stride, int frames)
  {
    // Unsigned, so that a negative stride wraps round to the right address.
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t step = static_cast<std::uintptr_t>(static_cast<std::intptr_t>(stride)) * sizeof(float);
    // Stride 2 and 4 frames from address 1000: step 8, last 1024, high 1027. With stride -1, last
    // is 988, so the span is 988 to 1003.
    const std::uintptr_t last = first + step * static_cast<std::uintptr_t>(frames - 1);
    low = std::min(first, last);
    high = std::max(first, last) + sizeof(float) - 1;
  }
  // Both ends are inclusive, so spans that merely touch, one ending at 1027 and the next starting
  // at 1028, do not overlap.
  bool Overlaps(const SSpan& other) const { return low <= other.high && other.low <= high; }

  std::uintptr_t low;
  std::uintptr_t high;
};

// Orders stays 0 here; Process fills it in from what BeginBlock returns.
CPhaser::SChannel Channel(CPhaser& phaser, const IAudioStream& input, IAudioStream& output)
{
  return {&phaser, 0, input.GetConstData(), input.GetStride(), output.GetData(), output.GetStride()};
}

} // namespace

// IFilter is a virtual base, so this most derived class has to construct it itself.
CStereoPhaser::CStereoPhaser(const CStereoPhaser& other)
  : IFilter(), Tessel::Audio::DSP::TStereoModulationFilter<CPhaser>(other)
{
}

CStereoPhaser::~CStereoPhaser() = default;

Tessel::Audio::DSP::IFilter* CStereoPhaser::Clone() const { return new CStereoPhaser(*this); }

// A channel's output may lie on its own input, which is why those two are not compared.
// Interleaved channels in one buffer share no sample, yet their spans overlap, so they give false
// and take the template's path.
bool CStereoPhaser::ProcessesAsAPair(const ConstStreams& input, Streams& output, int frames)
{
  if (input.GetCount() < 2 || output.GetCount() < 2)
    return false;
  const IAudioStream& leftIn = input.GetAt(0);
  const IAudioStream& rightIn = input.GetAt(1);
  const float* leftOut = output.GetAt(0).GetData();
  const float* rightOut = output.GetAt(1).GetData();
  if (leftIn.GetConstData() == nullptr || rightIn.GetConstData() == nullptr || leftOut == nullptr ||
      rightOut == nullptr)
    return false;
  // Nothing will be read or written, and the spans below could not be formed.
  if (frames <= 0)
    return true;
  const SSpan leftWrites(leftOut, output.GetAt(0).GetStride(), frames);
  const SSpan rightWrites(rightOut, output.GetAt(1).GetStride(), frames);
  return !leftWrites.Overlaps(rightWrites) &&
         !leftWrites.Overlaps(SSpan(rightIn.GetConstData(), rightIn.GetStride(), frames)) &&
         !rightWrites.Overlaps(SSpan(leftIn.GetConstData(), leftIn.GetStride(), frames));
}

void CStereoPhaser::Process(const ConstStreams& input, Streams& output, int frames,
                            const IParamsVariations* variations)
{
  if (!ProcessesAsAPair(input, output, frames))
  {
    // The qualified name makes this a non-virtual call; a plain Process would call this function
    // again without end.
    TStereoModulationFilter::Process(input, output, frames, variations);
    return;
  }
  // The template's steps, each channel's block read with its own phase.
  CPhaser::SChannel left = Channel(GetLeftFilter(), input.GetAt(0), output.GetAt(0));
  CPhaser::SChannel right = Channel(GetRightFilter(), input.GetAt(1), output.GetAt(1));
  CopyVariations(variations, kLeftPhase);
  left.orders = GetLeftFilter().BeginBlock(&GetChannelVariations());
  // Both BeginBlock calls read the same variations object, so the left one must be done before the
  // phases are set for the right.
  SetPhases(variations, kRightPhase);
  right.orders = GetRightFilter().BeginBlock(&GetChannelVariations());
  CPhaser::ProcessPair(left, right, frames);
}

const CProductInfo& CStereoPhaser::GetProductInfo() const
{
  static const CProductInfo s_info("Stereo Phaser", "1", "Copyright (c) Quorvane", "Classic Stereo Phaser Effect");
  return s_info;
}

const ILegacyPresets& CStereoPhaser::GetLegacyPresets() const
{
  // Values in parameter units. The random preset's values are flags: 1 = the
  // parameter gets a random value, 0 = it keeps its own.
  constexpr int kCount = CPhaser::kParamCount;
  // Columns follow CPhaser's parameter order, with Stereo in the place of Phase. In the last row
  // only Gain has flag 0, so it alone keeps its value.
  static const float s_values[][kCount] = {
    // Gain  Dry   Wet    Feedb. Stages Depth Rate   Shape Stereo
    {-3.f, 28.f, -84.f, -47.f, 28.f, 82.f, 0.1f, 0.f, 100.f},
    {-3.f, 50.f, 67.f, 39.f, 32.f, 30.f, 5.f, 0.f, 80.f},
    {-3.f, 100.f, -60.f, 50.f, 8.f, 83.f, 8.f, 1.f, 90.f},
    {-3.f, 0.f, 80.f, -80.f, 5.f, 79.f, 0.24f, 0.f, 20.f},
    {-3.f, 57.f, -43.f, -27.f, 22.f, 18.f, 10.f, 0.f, 50.f},
    {-3.f, 96.f, -100.f, -84.f, 23.f, 72.f, 0.48f, 1.f, 100.f},
    {-3.f, 0.f, -60.f, 80.f, 20.f, 74.f, 0.1f, 0.f, 80.f},
    {0.f, 100.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f},
    {0.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f},
  };
  // Each entry picks its row by index, so reordering the rows means renumbering here. The leading
  // 1 marks the one preset whose row holds flags.
  static const CLegacyPreset s_presets[] = {
    CLegacyPreset(0, CParamsValues(kCount, s_values[0]), "Crunch", ""),
    CLegacyPreset(0, CParamsValues(kCount, s_values[1]), "Vibe", ""),
    CLegacyPreset(0, CParamsValues(kCount, s_values[2]), "Mod", ""),
    CLegacyPreset(0, CParamsValues(kCount, s_values[3]), "Treble", ""),
    CLegacyPreset(0, CParamsValues(kCount, s_values[4]), "Voice", ""),
    CLegacyPreset(0, CParamsValues(kCount, s_values[5]), "Deep Phase", ""),
    CLegacyPreset(0, CParamsValues(kCount, s_values[6]), "Bath", ""),
    CLegacyPreset(0, CParamsValues(kCount, s_values[7]), "No Effect", ""),
    CLegacyPreset(1, CParamsValues(kCount, s_values[8]), "Random", ""),
  };
  // The count, now 9, comes from the array's size and follows when a preset is added.
  static const CLegacyPresets s_list(static_cast<int>(sizeof s_presets / sizeof s_presets[0]), s_presets);
  return s_list;
}

} // namespace PluginsFilters
