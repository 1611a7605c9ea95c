#pragma once

// Fixtures of the preset tests: a filter with built-in presets of the test's
// choosing, parameter objects that take any value and count how often they
// are set (so that what a preset hands them shows unclamped), and a plug-in
// core with such parameters, without static settings (no global settings,
// no files).

#include <memory>
#include <string>
#include <vector>

#include "audio/DSP/CBaseCoreDSPFilter.h"
#include "audio/DSP/CLegacyPreset.h"
#include "audio/DSP/CLegacyPresets.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/CProcessInfo.h"
#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"
#include "foundation/Core/CCapture.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Serialization/CXmlDataObject.h"

namespace Tessel::Audio::Plugin::Testing {

// One built-in preset as the tests write it.
struct SPresetRecipe
{
  int kind;
  const char* name;
  std::vector<float> values;
};

// Three parameters with distinct ranges: "Gain" -10..10 (default 0), "Mix"
// 0..100 (default 50), "Shape" 0..1 (default 0); the given presets.
class CPresetFilter : public DSP::CBaseCoreDSPFilter
{
public:
  explicit CPresetFilter(const std::vector<SPresetRecipe>& presets = {})
  {
    auto& inputs = m_inputParamInfos.GetVector();
    inputs.SetSize(3, false);
    inputs[0] = DataModel::Objects::CParamInfo(2, -10.f, 10.f, 0.f, "Gain", "dB");
    inputs[1] = DataModel::Objects::CParamInfo(2, 0.f, 100.f, 50.f, "Mix", "%");
    inputs[2] = DataModel::Objects::CParamInfo(1, 0.f, 1.f, 0.f, "Shape");

    std::vector<DSP::CLegacyPreset> built;
    for (const SPresetRecipe& recipe : presets)
    {
      const DSP::CParamsValues values(static_cast<int>(recipe.values.size()), recipe.values.data());
      built.emplace_back(recipe.kind, values, recipe.name, "");
    }
    m_presets = std::make_shared<DSP::CLegacyPresets>(static_cast<int>(built.size()), built.data());
  }

  IFilter* Clone() const override { return new CPresetFilter(*this); }
  const DataModel::Objects::CProductInfo& GetProductInfo() const override
  {
    static const DataModel::Objects::CProductInfo info("Preset Filter", "1", "", "");
    return info;
  }
  const DSP::IProcessInfo& GetProcessInfo() const override
  {
    static const DSP::CProcessInfo info(1, 1);
    return info;
  }
  const DSP::ILegacyPresets& GetLegacyPresets() const override { return *m_presets; }
  void Process(const ConstStreams&, Streams&, int, const DSP::IParamsVariations*) override {}

private:
  std::shared_ptr<DSP::CLegacyPresets> m_presets;
};

class CRecordingParams : public virtual CAudioPluginInternalsBase::InputParams
{
public:
  using Element = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;

  explicit CRecordingParams(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos)
  {
    for (int i = 0; i < infos.GetCount(); ++i)
      m_params.push_back(std::make_unique<CRawParam>(infos.GetAt(i)));
  }

  int GetCount() const override { return static_cast<int>(m_params.size()); }
  const Element& GetAt(int index) const override { return *m_params[index]; }
  Element& GetAt(int index) override { return *m_params[index]; }
  CRawParam& Param(int index) { return *m_params[index]; }

  std::vector<float> Values() const
  {
    std::vector<float> values;
    for (const auto& param : m_params)
      values.push_back(param->GetValue());
    return values;
  }
  int SetCount() const
  {
    int count = 0;
    for (const auto& param : m_params)
      count += param->setCount;
    return count;
  }

private:
  std::vector<std::unique_ptr<CRawParam>> m_params;
};

// A plug-in core over the filter (owned) with recording parameter objects,
// initialised as a host adaptor does unless told otherwise.
struct SPlugin
{
  explicit SPlugin(DSP::IFilter* filter, bool init = true)
    : internals(filter, nullptr, 20.0, nullptr, nullptr, nullptr), params(internals.GetInputParamInfos())
  {
    if (init)
      internals.Init(&params, nullptr, nullptr);
  }
  ~SPlugin() { internals.Shutdown(); }

  // Replaces the core's preset bank by the text; false when it does not parse.
  bool LoadBank(const std::string& text)
  {
    return internals.GetPresetBank().LoadFromBuffer(text.data(), static_cast<int>(text.size()));
  }

  // The whole plug-in state as XML text.
  std::string StateText() const
  {
    Serialization::CXmlDataObject document("Preset", 0);
    internals.Serialize(document);
    char* text = nullptr;
    document.ToString(text);
    const std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
  }

  CAudioPluginInternalsBase internals;
  CRecordingParams params;
};

} // namespace Tessel::Audio::Plugin::Testing
