#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/tessel_host/SRamp.h"

namespace Tessel::Platform::HostLibrary {
class CHostedProcess;
class CPluginHost;
} // namespace Tessel::Platform::HostLibrary

struct SRenderOptions;

// A plug-in module loaded and its first effect type made an instance, as a
// host sets one up, then given the state and controls a command asks for.
//
// Threads: the main thread, which is to the plug-in the host's main thread:
// the module is loaded, the instance set up and both released there.
class CLoadedPlugin
{
public:
  CLoadedPlugin();
  ~CLoadedPlugin();
  CLoadedPlugin(const CLoadedPlugin&) = delete;
  CLoadedPlugin& operator=(const CLoadedPlugin&) = delete;

  // Loads the module at the path, watched (ModuleWatcher: a module that
  // ends the process as it loads or closes is told in one line): a bare
  // name is a file in the current folder, never a library found on the
  // search path. A module without its data folder runs on its built-in
  // fallbacks, which is noted. False (reported in one line, naming the file
  // and the reason) when the file is missing, damaged (see ModuleFile.h),
  // refused by the loader or is not a plug-in module.
  bool Load(const std::string& path);

  // Whether the path names a file that Load could try: false (reported as
  // Load reports it) when it is missing, a folder, no regular file or
  // damaged as far as it is checked before it is loaded. For a check before
  // work that needs no module, such as starting a display.
  static bool CheckModuleFile(const std::string& path);

  // The module's first effect type as an instance that a host has set up:
  // its rate set, then reset. False (reported) when any step fails.
  bool OpenInstance(int32_t rate);

  // The state to load, then the controls to set, then the automated
  // controls at their start; 0, or the exit status of the first that fails
  // (reported): a control or value the plug-in does not have is a usage
  // error, as every malformed option is, whenever it is read.
  int SetUpControls(const SRenderOptions& options, std::vector<SRamp>& ramps);

  Tessel::Platform::HostLibrary::CPluginHost& GetHost() const { return *m_host; }
  Tessel::Platform::HostLibrary::CHostedProcess& GetInstance() const { return *m_instance; }

private:
  // Restores a chunk saved by --save-state. A chunk the plug-in did not take
  // (its state then equals the one before) is an error; one it took with
  // adjustments (an older or edited state) is not.
  bool LoadState(const std::string& path);

  std::string m_path;
  std::unique_ptr<Tessel::Platform::HostLibrary::CPluginHost> m_host;
  Tessel::Platform::HostLibrary::CHostedProcess* m_instance = nullptr;
};
