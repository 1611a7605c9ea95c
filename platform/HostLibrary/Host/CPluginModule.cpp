/*
 * Keeps one opened module with its entry and path. Load closes the old module first and sets the
 * members after both the opening and the entry lookup succeed, so a failure leaves no entry or
 * path behind.
 */
#include "platform/HostLibrary/Host/CPluginModule.h"

#include <utility>

#include "platform/HostLibrary/Host/ModuleFile.h"

namespace Tessel::Platform::HostLibrary {

CPluginModule::CPluginModule() = default;

CPluginModule::~CPluginModule()
{
  Close();
}

bool CPluginModule::Load(const std::string& path, std::string& problem)
{
  Close();
  CLoadedModule module = ModuleFile::Open(path, problem);
  if (!module.IsLoaded())
    return false;
  void* entry = module.Find(kPluginEntryName);
  if (entry == nullptr)
  {
    problem = std::string("it has no entry ") + kPluginEntryName + ": it is not a plug-in module";
    return false;
  }
  m_module = std::move(module);
  m_entry = reinterpret_cast<TCreateProcessGroupEntry>(entry);
  m_path = path;
  return true;
}

void CPluginModule::Close()
{
  // Also reached with nothing loaded, by a first Load.
  m_module.Close();
  m_entry = nullptr;
  m_path.clear();
}

} // namespace Tessel::Platform::HostLibrary
