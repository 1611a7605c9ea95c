#pragma once

#include <string>

#include "platform/HostLibrary/Host/CLoadedModule.h"
#include "platform/HostLibrary/PluginEntry.h"

namespace Tessel::Platform::HostLibrary {

// A plug-in module opened by the loader (ModuleFile::Open: a file cut
// short or damaged is refused), and its C entry point. Closing it (destruction)
// unloads the code: everything the module made must be gone by then.
class CPluginModule
{
public:
  CPluginModule();
  ~CPluginModule();
  CPluginModule(const CPluginModule&) = delete;
  CPluginModule& operator=(const CPluginModule&) = delete;

  // Opens the module at path and finds its entry; false when either fails,
  // leaving nothing open, with the reason in problem as a clause to follow
  // the module's name ("it has no entry TesselCreateProcessGroup: it is not
  // a plug-in module", or ModuleFile::Open's).
  bool Load(const std::string& path, std::string& problem);
  bool IsLoaded() const { return m_module.IsLoaded(); }
  TCreateProcessGroupEntry GetEntry() const { return m_entry; }
  const std::string& GetPath() const { return m_path; }

private:
  void Close();

  CLoadedModule m_module;
  TCreateProcessGroupEntry m_entry = nullptr;
  std::string m_path;
};

} // namespace Tessel::Platform::HostLibrary
