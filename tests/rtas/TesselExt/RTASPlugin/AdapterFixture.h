#pragma once

// A small effect process over the adapters and plug-in controls, hosted by
// the host library as a real plug-in is: five input parameters of every kind
// (continuous, integer, boolean, an empty range, the second two-state kind)
// and one output parameter. As an effect process does, it forwards the host's
// control changes to the adapters before the library keeps them.

#include <cstdint>
#include <memory>

#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "foundation/Core/ICommand.h"
#include "foundation/CoreUtilities/TCollection.h"
#include "platform/HostLibrary/CEffectProcessRTAS.h"
#include "platform/HostLibrary/CEffectTypeRTAS.h"
#include "platform/HostLibrary/CProcessGroup.h"
#include "platform/HostLibrary/ChannelFormats.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "rtas/TesselExt/RTASPlugin/CConstRTASParamsAdapter.h"
#include "rtas/TesselExt/RTASPlugin/CRTASParamsAdapter.h"
#include "rtas/TesselExt/RTASPlugin/CRTASPluginControl.h"
#include "rtas/TesselExt/RTASPlugin/FillParamAdapters.h"

namespace TesselExt::RTASPlugin::Testing {

using Tessel::DataModel::Objects::CParamInfo;
using Tessel::DataModel::Objects::IConstParamInfo;
namespace HostLibrary = Tessel::Platform::HostLibrary;

enum : int32_t
{
  kGainControl = 1, // continuous, -20 to 20, default 0, "%+.1f dB"
  kStagesControl,   // integer, 0 to 32, default 4
  kShapeControl,    // boolean, "Sine;Triangle"
  kFixedControl,    // continuous, 5 to 5
  kToggleControl,   // the second two-state kind, default 1
  kLevelControl,    // the output, 0 to 1
};
constexpr int kInputCount = 5;
constexpr int kOutputCount = 1;

using CParamInfos = Tessel::CoreUtilities::TCollection<CParamInfo, IConstParamInfo>;

inline const CParamInfo* FixtureInputInfos()
{
  using Tessel::DataModel::Objects::CEnumToText;
  using Tessel::DataModel::Objects::CParamValueToText;
  static const CParamInfo s_infos[kInputCount] = {
    CParamInfo(2, -20.f, 20.f, 0.f, "Gain", "dB", "", new CParamValueToText("%+.1f", false, "{value} dB")),
    CParamInfo(1, 0.f, 32.f, 4.f, "Stages", "", ""),
    CParamInfo(0, 0.f, 1.f, 0.f, "Shape", "", "", new CEnumToText("Sine;Triangle", 0)),
    CParamInfo(2, 5.f, 5.f, 5.f, "Fixed", "", ""),
    CParamInfo(3, 0.f, 1.f, 1.f, "Toggle", "", ""),
  };
  return s_infos;
}

inline const CParamInfo* FixtureOutputInfos()
{
  static const CParamInfo s_infos[kOutputCount] = {CParamInfo(2, 0.f, 1.f, 0.f, "Level", "", "")};
  return s_infos;
}

class CAdapterFixtureProcess final : public HostLibrary::CEffectProcessRTAS
{
public:
  CAdapterFixtureProcess()
  {
    FillParamAdapters(m_inputs.GetVector(), this, &m_inputInfos, 1);
    FillParamAdapters(m_outputs.GetVector(), this, &m_outputInfos, kInputCount + 1);
  }

  void SetUpControls() override
  {
    for (int i = 0; i < kInputCount; ++i)
      AddControl(new CRTASPluginControl(m_inputInfos.GetAt(i), i + 1, false));
    for (int i = 0; i < kOutputCount; ++i)
      AddControl(new CRTASPluginControl(m_outputInfos.GetAt(i), kInputCount + 1 + i, true));
  }

  int32_t SetControlValue(int32_t number, int32_t value) override
  {
    if (number >= 1 && number <= kInputCount)
      m_inputs.GetAdapter(number - 1).SetFromControlValue(value);
    else if (number > kInputCount && number <= kInputCount + kOutputCount)
      m_outputs.GetAdapter(number - kInputCount - 1).SetFromControlValue(value);
    return CEffectProcess::SetControlValue(number, value);
  }

  void RenderAudio(float**, float**, int32_t) override {}

  CRTASParamAdapter& Input(int32_t control) { return m_inputs.GetAdapter(control - 1); }
  CRTASParamAdapter& Output() { return m_outputs.GetAdapter(0); }
  CRTASParamsAdapter& Inputs() { return m_inputs; }
  CConstRTASParamsAdapter& Outputs() { return m_outputs; }

private:
  CParamInfos m_inputInfos{kInputCount, FixtureInputInfos()};
  CParamInfos m_outputInfos{kOutputCount, FixtureOutputInfos()};
  CRTASParamsAdapter m_inputs;
  CConstRTASParamsAdapter m_outputs;
};

class CAdapterFixtureGroup : public HostLibrary::CProcessGroup
{
public:
  static HostLibrary::CProcessGroup* Create() { return new CAdapterFixtureGroup; }

  void CreateEffectTypes() override
  {
    auto* type = new HostLibrary::CEffectTypeRTAS(0, 1, 0);
    type->SetChannelFormats(HostLibrary::kChannelFormatMono, HostLibrary::kChannelFormatMono);
    type->AttachCreator([] { return static_cast<HostLibrary::CProcess*>(new CAdapterFixtureProcess); }, 0);
    AddEffectType(type);
  }
};

// One hosted instance of the fixture process.
struct SAdapterFixture
{
  SAdapterFixture()
    : host(HostLibrary::CPluginHost::Create(&CAdapterFixtureGroup::Create)), instance(host->CreateInstance(0)),
      process(dynamic_cast<CAdapterFixtureProcess&>(instance->GetProcess()))
  {
  }

  std::unique_ptr<HostLibrary::CPluginHost> host;
  HostLibrary::CHostedProcess* instance;
  CAdapterFixtureProcess& process;
};

// A listener that counts its runs.
class CCountingCommand : public Tessel::Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

} // namespace TesselExt::RTASPlugin::Testing
