/*
 * Brings a plug-in from a file path to an instance ready for a command. The calls have a fixed
 * order, Load, OpenInstance, SetUpControls, because each uses the pointer that the one before it
 * stored. The object owns the host, while the instance is a plain pointer obtained from that host.
 * SetUpControls turns the user's texts into control values through CInstanceControls and hands
 * automation back as ramps.
 */
#include "tools/tessel_host/CLoadedPlugin.h"

#include <cstdio>
#include <filesystem>

#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CModuleStep.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/HostLibrary/Host/ModuleFile.h"
#include "tools/tessel_host/CInstanceControls.h"
#include "tools/tessel_host/HostFiles.h"
#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/ModuleWatcher.h"
#include "tools/tessel_host/SRenderOptions.h"
#include "tools/tessel_host/StandardOutput.h"

using namespace Tessel::Platform::HostLibrary;

namespace {

void ReportUnloadable(const std::string& path, const std::string& problem)
{
  std::fprintf(stderr, "tessel_host: cannot load the plug-in \"%s\": %s\n", path.c_str(), problem.c_str());
}

} // namespace

// Defined here because the header only declares CPluginHost, and the unique_ptr member needs the
// complete type to destroy it.
CLoadedPlugin::CLoadedPlugin() = default;

// What the command printed reaches its file or pipe before the module's
// finalisers run: a fault there loses none of it.
CLoadedPlugin::~CLoadedPlugin()
{
  StandardOutput::Flush();
}

bool CLoadedPlugin::CheckModuleFile(const std::string& path)
{
  const std::string problem = ModuleFile::Problem(path);
  if (!problem.empty())
    ReportUnloadable(path, problem);
  return problem.empty();
}

bool CLoadedPlugin::Load(const std::string& path)
{
  namespace fs = std::filesystem;
  m_path = path;
  // The watcher and the module's name are set before the load, since a module's own code can
  // already run while it is being loaded.
  ModuleWatcher::Start();
  CModuleStep::NameModule("the plug-in \"" + path + "\"");
  std::string problem;
  // The loader searches its library path only for names without a slash, so "echo.so" becomes
  // "./echo.so" and "lib/echo.so" stays as it is.
  m_host = CPluginHost::Load(path.find('/') == std::string::npos ? "./" + path : path, problem);
  if (m_host == nullptr)
  {
    ReportUnloadable(path, problem);
    return false;
  }
  // The module looks for its data beside its own file, links resolved (the
  // loader knows it by the file it was handed), so the note looks there too.
  std::error_code error;
  fs::path module = fs::canonical(path, error);
  if (error)
    module = path;
  // For a module at /opt/fx/Echo.so this is "/opt/fx/Echo data". A missing folder leads to the
  // note alone, and the load still succeeds.
  const fs::path data = module.parent_path() / (module.stem().string() + " data");
  if (!fs::is_directory(data, error))
    std::fprintf(stderr,
                 "tessel_host: note: the plug-in's data folder \"%s\" is missing: it runs without the files it "
                 "holds (models, factory presets)\n",
                 data.c_str());
  return true;
}

bool CLoadedPlugin::OpenInstance(int32_t rate)
{
  m_instance = m_host->CreateInstance(0);
  if (m_instance == nullptr)
  {
    std::fprintf(stderr, "tessel_host: the plug-in \"%s\" made no instance of effect type 0\n", m_path.c_str());
    return false;
  }
  // The rate goes in first, so that the reset already runs at it; if the rate is refused, the
  // reset is not tried.
  if (!m_instance->SetSampleRate(rate) || !m_instance->ResetToDefaults())
  {
    std::fprintf(stderr, "tessel_host: the plug-in \"%s\" refused its set-up\n", m_path.c_str());
    return false;
  }
  return true;
}

int CLoadedPlugin::SetUpControls(const SRenderOptions& options, std::vector<SRamp>& ramps)
{
  // The state is restored before the settings, so that a control set on the command line overrides
  // the state's value; in the other order the state would undo it.
  if (!options.loadState.empty() && !LoadState(options.loadState))
    return HostLimits::kExitFailure;
  const CInstanceControls controls(*m_instance);
  for (const SControlSetting& setting : options.settings)
  {
    // Find gives 0 for no control, and the test below stops there, so ReadValue is never asked
    // about control 0.
    const int32_t number = controls.Find(setting.control);
    int32_t value = 0;
    if (number == 0 || !controls.ReadValue(number, setting.value, value))
      return HostLimits::kExitUsage;
    if (!m_instance->SetControlValue(number, value))
      return HostLimits::kExitFailure;
  }
  for (const SAutomation& automation : options.automations)
  {
    const int32_t number = controls.Find(automation.control);
    int32_t from = 0;
    int32_t to = 0;
    if (number == 0 || !controls.ReadValue(number, automation.from, from) ||
        !controls.ReadValue(number, automation.to, to))
      return HostLimits::kExitUsage;
    // The ramp's ends are control values, not the numbers in the user's units. The control is
    // moved to the start at once, replacing what a setting above may have given it.
    ramps.push_back({number, static_cast<double>(from), static_cast<double>(to)});
    m_instance->SetControlValue(number, from);
  }
  return 0;
}

bool CLoadedPlugin::LoadState(const std::string& path)
{
  std::vector<uint8_t> chunk;
  if (!HostFiles::ReadStateFile(path, chunk))
    return false;
  // Taken before SetChunk, as the evidence for the second comparison below.
  std::vector<uint8_t> before;
  const std::vector<uint32_t> types = m_instance->GetChunkTypes();
  const bool haveBefore = !types.empty() && m_instance->GetChunk(types.front(), before);
  if (!m_instance->SetChunk(chunk))
  {
    std::fprintf(stderr, "tessel_host: the plug-in refused the state in \"%s\"\n", path.c_str());
    return false;
  }
  bool equal = false;
  // This test must come first: a file that holds the very state the plug-in is already in also
  // equals the one before, yet it counts as loaded.
  if (m_instance->CompareChunk(chunk, equal) && equal)
    return true;
  // Without a chunk from before there is nothing to compare with, and the load counts as done.
  if (haveBefore && m_instance->CompareChunk(before, equal) && equal)
  {
    std::fprintf(stderr, "tessel_host: the plug-in could not read the state in \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}
