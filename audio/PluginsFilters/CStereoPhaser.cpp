#include "audio/PluginsFilters/CStereoPhaser.h"

#include "audio/DSP/CLegacyPresets.h"
#include "audio/DSP/CParamsValues.h"
#include "datamodel/Objects/CProductInfo.h"

namespace PluginsFilters {

using Tessel::Audio::DSP::CLegacyPreset;
using Tessel::Audio::DSP::CLegacyPresets;
using Tessel::Audio::DSP::CParamsValues;
using Tessel::Audio::DSP::ILegacyPresets;
using Tessel::DataModel::Objects::CProductInfo;

CStereoPhaser::CStereoPhaser(const CStereoPhaser& other)
  : IFilter(), Tessel::Audio::DSP::TStereoModulationFilter<CPhaser>(other)
{
}

CStereoPhaser::~CStereoPhaser() = default;

Tessel::Audio::DSP::IFilter* CStereoPhaser::Clone() const { return new CStereoPhaser(*this); }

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
  static const CLegacyPresets s_list(static_cast<int>(sizeof s_presets / sizeof s_presets[0]), s_presets);
  return s_list;
}

} // namespace PluginsFilters
