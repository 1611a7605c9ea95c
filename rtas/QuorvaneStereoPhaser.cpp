// The plug-in module of Quorvane's Stereo Phaser: the only place that names
// the product. The host library's C entry (linked into this module) calls
// CProcessGroup::CreateProcessGroup below; everything else in the adaptor is
// generic and takes the filter (made by CreatePluginFilter), the editor
// object (made by CreatePluginGUI) and the product info that this file hands
// over.

#include <memory>

#include "Tessel/SkinEngine/CSkinModelServices.h"
#include "audio/DSP/CProcessInfo.h"
#include "audio/DSP/IFilter.h"
#include "audio/Plugin/CAudioPluginDllFilePaths.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "audio/Plugin/IPluginGUI.h"
#include "audio/Plugin/TAudioPluginConfig.h"
#include "datamodel/Objects/CProductInfo.h"
#include "platform/HostLibrary/CProcessGroup.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/CreatePluginFilter.h"
#include "rtas/CreatePluginGUI.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"

namespace {

using Tessel::Audio::DSP::CProcessInfo;
using Tessel::Audio::DSP::IFilter;
using Tessel::Audio::Plugin::CAudioPluginModel;
using Tessel::Audio::Plugin::IPluginGUI;
using Tessel::DataModel::Objects::CProductInfo;
using Tessel::Platform::HostLibrary::CProcess;
using TesselExt::RTASPlugin::CRTASEffectProcess;
using TesselExt::RTASPlugin::CRTASProcessGroup;

// Filters are initialised at this rate until the host tells its own.
constexpr double kInitialSampleRate = 44100.0;
constexpr int32_t kNamesVersion = 1;

const CProductInfo s_productInfo("Quorvane's Stereo Phaser", "2.51", "Copyright (c) Quorvane",
                                 "https://quorvane.example/stereo-phaser");

uint32_t GetPluginID()
{
  return Tessel::Platform::HostLibrary::FourCharCode("7w23");
}

bool HasMonoVariant()
{
  return false;
}

double GetRefreshConstant()
{
  return 20.0;
}

const CProductInfo* GetPluginProductInfo()
{
  return &s_productInfo;
}

CProcess* CreateEffectInstance();

// The plug-in's files: the data folder next to this module (named after it,
// followed by " data") and the per-user folder named after it. The address
// of this module's own code tells the loader which module that is.
class CPluginFilePaths : public Tessel::Audio::Plugin::CAudioPluginDllFilePaths
{
public:
  CPluginFilePaths() : CAudioPluginDllFilePaths(reinterpret_cast<const void*>(&CreateEffectInstance)) {}
};

// The process-wide settings of this plug-in's instances, over its own files.
// Shared: the module's claim ends with its statics, each instance holds one
// of its own, and the last one gone takes the settings with it, so that an
// instance a host destroys after the module's statics still finds them.
const std::shared_ptr<Tessel::Audio::Plugin::IStaticSettings>& GetPluginStaticSettings()
{
  static const std::shared_ptr<Tessel::Audio::Plugin::IStaticSettings> s_settings =
    std::make_shared<Tessel::Audio::Plugin::TAudioPluginConfig<CPluginFilePaths>>();
  return s_settings;
}

CProcess* CreateEffectProcess(IFilter* filter, CRTASEffectProcess::SetupValues* setupValues, double refreshRate,
                              IPluginGUI* gui, const CProductInfo* productInfo)
{
  filter->Initialize(kInitialSampleRate, setupValues, true);
  return new CRTASEffectProcess(filter, setupValues, refreshRate, gui, productInfo, GetPluginStaticSettings());
}

CProcess* CreateEffectInstance()
{
  IFilter* filter = CreatePluginFilter();
  IPluginGUI* gui = CreatePluginGUI();
  return CreateEffectProcess(filter, nullptr, GetRefreshConstant(), gui, GetPluginProductInfo());
}

// The channel layout every group registers: the pins of a filter
// initialised once, kept until the process ends.
const CProcessInfo* BuildSharedProcessInfo()
{
  const std::unique_ptr<IFilter> filter(CreatePluginFilter());
  filter->Initialize(kInitialSampleRate, nullptr, true);
  static const CProcessInfo s_processInfo(filter->GetProcessInfo());
  return &s_processInfo;
}

// The model language that reads the plug-in's model files, handed to the
// plug-in model before the first instance exists. It lives as long as the
// module is loaded; the plug-in model that uses it is this module's own copy.
class CModelServicesInstaller
{
public:
  CModelServicesInstaller() { CAudioPluginModel::SetModelServices(&m_services); }
  ~CModelServicesInstaller()
  {
    if (CAudioPluginModel::GetModelServices() == &m_services)
      CAudioPluginModel::SetModelServices(nullptr);
  }
  CModelServicesInstaller(const CModelServicesInstaller&) = delete;
  CModelServicesInstaller& operator=(const CModelServicesInstaller&) = delete;

private:
  Tessel::SkinEngine::CSkinModelServices m_services;
};

void InstallModelServices()
{
  static CModelServicesInstaller s_installer;
}

} // namespace

namespace Tessel::Platform::HostLibrary {

CProcessGroup* CProcessGroup::CreateProcessGroup()
{
  // Every instance is created through the group.
  InstallModelServices();
  static const CProcessInfo* const s_processInfo = BuildSharedProcessInfo();
  auto* group = new CRTASProcessGroup(GetPluginID(), &CreateEffectInstance, *GetPluginProductInfo(), *s_processInfo,
                                      kNamesVersion);
  group->SetMonoVariant(HasMonoVariant());
  return group;
}

} // namespace Tessel::Platform::HostLibrary
