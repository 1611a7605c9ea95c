/*
 * Applies a filter's built-in preset to the input parameters of the owning plug-in. GetPreset
 * resolves the owner, its filter and the index afresh for both GetName and Apply, so no preset
 * pointer is kept between calls. Parameter 0 is handled apart from the rest, which shifts the
 * others by one: preset value i - 1 belongs to parameter i.
 */
#include "audio/Plugin/CAudioPluginLegacyPreset.h"

#include "audio/DSP/Algorithm/CRandomGenerator.h"
#include "audio/DSP/IFilter.h"
#include "audio/DSP/ILegacyPresets.h"
#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"

namespace Tessel::Audio::Plugin {

namespace {

enum EKind
{
  kValues = 0,
  kRandom = 1
};

// The preset's value for filter parameter i; a short preset reads 0.
float ValueAt(const Containers::TIConstValueVector<float>& values, int i)
{
  return i < values.GetCount() ? values.GetValue(i) : 0.0f;
}

} // namespace

void CAudioPluginLegacyPreset::SetOwner(CAudioPluginInternalsBase* owner, int index)
{
  m_owner = owner;
  m_index = index;
}

const DSP::ILegacyPreset* CAudioPluginLegacyPreset::GetPreset() const
{
  const DSP::IFilter* filter = m_owner != nullptr ? m_owner->GetFilter() : nullptr;
  if (filter == nullptr)
    return nullptr;
  const DSP::ILegacyPresets& presets = filter->GetLegacyPresets();
  if (m_index < 0 || m_index >= presets.GetPresetCount())
    return nullptr;
  return &presets.GetPreset(m_index);
}

const char* CAudioPluginLegacyPreset::GetName() const
{
  const DSP::ILegacyPreset* preset = GetPreset();
  const char* name = preset != nullptr ? preset->GetName() : nullptr;
  return name != nullptr ? name : "";
}

void CAudioPluginLegacyPreset::Apply()
{
  const DSP::ILegacyPreset* preset = GetPreset();
  if (preset == nullptr)
    return;
  // Without input parameters the values are skipped, but the program name is still set below.
  if (CAudioPluginInternalsBase::InputParams* params = m_owner->GetInputParams();
      params != nullptr && params->GetCount() > 0)
  {
    const int count = params->GetCount();
    params->GetAt(0).SetValue(0.0f);
    const Containers::TIConstValueVector<float>& values = preset->GetValues();
    switch (preset->GetKind())
    {
    case kValues:
      // With 4 parameters and the values {0.5, 2}, parameter 1 gets 0.5, parameter 2 gets 2 and
      // parameter 3, past the end of the values, gets 0.
      for (int i = 1; i < count; ++i)
        params->GetAt(i).SetValue(ValueAt(values, i - 1));
      break;
    case kRandom:
    {
      DSP::Algorithm::CRandomGenerator random;
      for (int i = 1; i < count; ++i)
      {
        // The value serves only as a flag here, so a parameter past the end of a short preset
        // keeps its current value.
        if (ValueAt(values, i - 1) == 0.0f)
          continue;
        const DataModel::Objects::IConstParamInfo& info = params->GetAt(i).GetInfo();
        params->GetAt(i).SetValue(random.GetFloat(info.GetMin(), info.GetMax()));
      }
      break;
    }
    default:
      break;
    }
  }
  m_owner->SetProgramName(preset->GetName());
}

} // namespace Tessel::Audio::Plugin
