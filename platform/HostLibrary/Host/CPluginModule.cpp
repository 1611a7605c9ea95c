#include "platform/HostLibrary/Host/CPluginModule.h"

#include <cstdio>
#include <dlfcn.h>

#include "platform/HostLibrary/Host/ModuleFile.h"

namespace Tessel::Platform::HostLibrary {

namespace {

const char* LastLoaderError()
{
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

} // namespace

CPluginModule::CPluginModule() = default;

CPluginModule::~CPluginModule()
{
  Close();
}

bool CPluginModule::Load(const std::string& path)
{
  Close();
  std::string problem;
  void* handle = ModuleFile::Open(path, problem);
  if (handle == nullptr)
  {
    std::fprintf(stderr, "Host library: cannot open plug-in module \"%s\": %s\n", path.c_str(), problem.c_str());
    return false;
  }
  dlerror();
  void* entry = dlsym(handle, kPluginEntryName);
  if (entry == nullptr)
  {
    std::fprintf(stderr, "Host library: plug-in module \"%s\" has no entry %s: %s\n", path.c_str(), kPluginEntryName,
                 LastLoaderError());
    dlclose(handle);
    return false;
  }
  m_handle = handle;
  m_entry = reinterpret_cast<TCreateProcessGroupEntry>(entry);
  m_path = path;
  return true;
}

void CPluginModule::Close()
{
  if (m_handle != nullptr)
    dlclose(m_handle);
  m_handle = nullptr;
  m_entry = nullptr;
  m_path.clear();
}

} // namespace Tessel::Platform::HostLibrary
