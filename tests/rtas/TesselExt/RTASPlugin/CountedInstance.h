#pragma once

// Fixtures of the audio thread's tests: an effect process that counts the
// locks and allocations of its own render call, and an instance of it over
// the stereo phaser or the meter, hosted as a host starts one.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "audio/DSP/CProcessInfo.h"
#include "audio/Plugin/IStaticSettings.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/Core/ICommand.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"
#include "tests/audio/DSP/CMonoMeterFilter.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"

namespace TesselExt::RTASPlugin::Testing {

// The meter, whose outputs publish, with a curve that never changes: a
// block then has no curve to hand over under the curve lock.
class CSteadyCurveMeter : public Tessel::Audio::DSP::Testing::CMonoMeterFilter
{
public:
  void UpdateOutputCurves() override {}
};

// Counts what the plug-in's own render call does on the audio thread; what
// the host does around it (queueing MIDI, taking what was sent) is the
// host's business.
class CCountedEffectProcess final : public CRTASEffectProcess
{
public:
  using CRTASEffectProcess::CRTASEffectProcess;

  void RenderAudio(float** inputs, float** outputs, int32_t frames) override
  {
    const Tessel::Testing::CLockCounter locks;
    const Tessel::Testing::CAllocationCounter allocations;
    CRTASEffectProcess::RenderAudio(inputs, outputs, frames);
    lockCount += locks.GetCount();
    allocationCount += allocations.GetCount();
  }

  // Written on the audio thread, read once it has been joined.
  std::size_t lockCount = 0;
  std::size_t allocationCount = 0;
};

// A listener as the editor's timer proxies have: it takes note, nothing else.
class CNoteCommand : public Tessel::Core::ICommand
{
public:
  void Execute() override { count.fetch_add(1, std::memory_order_relaxed); }
  std::atomic<int> count{0};
};

namespace CountedInstance {

inline const Tessel::DataModel::Objects::CProductInfo s_product("Fixture Phaser", "1.0", "", "");
inline Tessel::Audio::Plugin::IStaticSettings* s_settings = nullptr;
inline bool s_meter = false;

inline Tessel::Platform::HostLibrary::CProcess* Create()
{
  Tessel::Audio::DSP::IFilter* filter = s_meter ? static_cast<Tessel::Audio::DSP::IFilter*>(new CSteadyCurveMeter)
                                                : new PluginsFilters::CStereoPhaser;
  filter->Initialize(44100.0, nullptr, true);
  return new CCountedEffectProcess(filter, nullptr, 20.0, nullptr, &s_product, s_settings);
}

inline Tessel::Platform::HostLibrary::CProcessGroup* CreateGroup()
{
  const int channels = s_meter ? 1 : 2;
  return new CRTASProcessGroup(Tessel::Platform::HostLibrary::FourCharCode("fxph"), &Create, s_product,
                               Tessel::Audio::DSP::CProcessInfo(channels, channels), 1);
}

} // namespace CountedInstance

// An instance of the counted process over the meter or the phaser, started
// as a host starts one (its rate, then a reset); null when it did not start.
inline Tessel::Platform::HostLibrary::CHostedProcess*
StartCountedInstance(std::unique_ptr<Tessel::Platform::HostLibrary::CPluginHost>& host,
                     Tessel::Audio::Plugin::IStaticSettings* settings, bool meter)
{
  CountedInstance::s_settings = settings;
  CountedInstance::s_meter = meter;
  host = Tessel::Platform::HostLibrary::CPluginHost::Create(&CountedInstance::CreateGroup);
  Tessel::Platform::HostLibrary::CHostedProcess* instance = host != nullptr ? host->CreateInstance(0) : nullptr;
  if (instance == nullptr || !instance->SetSampleRate(44100) || !instance->ResetToDefaults())
    return nullptr;
  return instance;
}

} // namespace TesselExt::RTASPlugin::Testing
