#include "platform/HostLibrary/Host/CPluginModule.h"

#include <cstdio>
#include <dlfcn.h>
#include <utility>

#include "platform/HostLibrary/Host/ModuleFile.h"

namespace Tessel::Platform::HostLibrary {

CPluginModule::CPluginModule() = default;

CPluginModule::~CPluginModule()
{
  Close();
}

bool CPluginModule::Load(const std::string& path)
{
  Close();
  std::string problem;
  CLoadedModule module = ModuleFile::Open(path, problem);
  if (!module.IsLoaded())
  {
    std::fprintf(stderr, "Host library: cannot open plug-in module \"%s\": %s\n", path.c_str(), problem.c_str());
    return false;
  }
  void* entry = dlsym(module.GetHandle(), kPluginEntryName);
  if (entry == nullptr)
  {
    // Said without the loader's words, which name the module by its
    // descriptor.
    dlerror();
    std::fprintf(stderr, "Host library: plug-in module \"%s\" has no entry %s\n", path.c_str(), kPluginEntryName);
    return false;
  }
  m_module = std::move(module);
  m_entry = reinterpret_cast<TCreateProcessGroupEntry>(entry);
  m_path = path;
  return true;
}

void CPluginModule::Close()
{
  m_module.Close();
  m_entry = nullptr;
  m_path.clear();
}

} // namespace Tessel::Platform::HostLibrary
