// Writes the factory preset bank that ships in the plug-in's data folder
// (data/Presets/factory.presets) from the stereo phaser's built-in presets of
// values, so that the bank and the built-in presets the plug-in falls back to
// agree. Each preset is applied to a plug-in core exactly as the fallback
// applies it and the core's state is stored as the bank's entry; the random
// preset has no fixed state and is left out.
//
//   make_factory_presets <output file>

#include <cstdio>
#include <memory>
#include <vector>

#include "audio/DSP/IFilter.h"
#include "audio/DSP/ILegacyPresets.h"
#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "audio/Plugin/CAudioPluginLegacyPresets.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/CXmlDataObject.h"

using namespace Tessel;
using Audio::Plugin::CAudioPluginInternalsBase;

namespace {

using Param = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
using DataModel::Objects::CCaptureParam;

constexpr int kValuesKind = 0;

// The plug-in's parameter objects, one per info, at their defaults, as a
// host sets them up.
class CParams : public virtual CAudioPluginInternalsBase::InputParams
{
public:
  explicit CParams(const CAudioPluginInternalsBase::ParamInfos& infos)
  {
    for (int i = 0; i < infos.GetCount(); ++i)
    {
      auto& param = *m_params.emplace_back(std::make_unique<CCaptureParam>());
      param.GetParamInfo() = infos.GetAt(i);
      param.SetValue(infos.GetAt(i).GetDefault());
    }
  }

  int GetCount() const override { return static_cast<int>(m_params.size()); }
  const Param& GetAt(int index) const override { return *m_params[index]; }
  Param& GetAt(int index) override { return *m_params[index]; }

private:
  std::vector<std::unique_ptr<CCaptureParam>> m_params;
};

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: %s <output file>\n", argc > 0 ? argv[0] : "make_factory_presets");
    return 2;
  }

  auto* filter = new PluginsFilters::CStereoPhaser();
  filter->Initialize(44100.0, nullptr, true);
  // No static settings: the bank must not depend on the user's global settings.
  CAudioPluginInternalsBase internals(filter, nullptr, 20.0, nullptr, nullptr, nullptr);
  CParams params(internals.GetInputParamInfos());
  internals.Init(&params, nullptr, nullptr);

  const Audio::DSP::ILegacyPresets& builtIn = filter->GetLegacyPresets();
  Audio::Plugin::CAudioPluginLegacyPresets presets(&internals);
  Serialization::CXmlDataObject bank("Presets", 0);
  bool written = bank.WriteInt("PresetCount", builtIn.GetValuePresetCount());
  int count = 0;
  Core::CCharString key;
  for (int i = 0; i < presets.GetCount(); ++i)
  {
    if (builtIn.GetPreset(i).GetKind() != kValuesKind)
      continue;
    presets.GetAt(i).Apply();
    Serialization::CIndexedKey::MakeItemKey("Preset", count++, key);
    written = bank.WriteObject(key, internals) && written;
  }
  internals.Shutdown();

  if (count != builtIn.GetValuePresetCount() || !written || !bank.SaveToFile(argv[1]))
  {
    std::fprintf(stderr, "make_factory_presets: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
