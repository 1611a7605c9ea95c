#include "platform/HostLibrary/Host/CLoadedModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <utility>

#include "platform/HostLibrary/Host/CModuleStep.h"

namespace Tessel::Platform::HostLibrary {

CLoadedModule::CLoadedModule(void* handle, int descriptor, const std::string& path)
  : m_handle(handle), m_descriptor(descriptor), m_path(path)
{
  CModuleStep::NoteLoaded(m_handle);
}

CLoadedModule::~CLoadedModule()
{
  Close();
}

CLoadedModule::CLoadedModule(CLoadedModule&& other) noexcept
  : m_handle(std::exchange(other.m_handle, nullptr)), m_descriptor(std::exchange(other.m_descriptor, -1)),
    m_path(std::move(other.m_path))
{
}

CLoadedModule& CLoadedModule::operator=(CLoadedModule&& other) noexcept
{
  if (this != &other)
  {
    Close();
    m_handle = std::exchange(other.m_handle, nullptr);
    m_descriptor = std::exchange(other.m_descriptor, -1);
    m_path = std::move(other.m_path);
  }
  return *this;
}

// The process's own number rather than "self": a debugger or a symbolizer
// reading the loader's list of modules from another process finds the file
// by the name too.
std::string CLoadedModule::DescriptorName(int descriptor)
{
  return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(descriptor);
}

void* CLoadedModule::Find(const char* name) const
{
  if (m_handle == nullptr)
    return nullptr;
  const CModuleStep step(CModuleStep::EKind::kLookingUp, m_path, LoaderName());
  void* address = dlsym(m_handle, name);
  // The loader's words name the module by its descriptor: the caller says
  // what is missing.
  dlerror();
  return address;
}

void CLoadedModule::Close()
{
  if (m_handle == nullptr && m_descriptor < 0)
    return;
  const CModuleStep step(CModuleStep::EKind::kClosing, m_path, LoaderName());
  if (m_handle != nullptr)
  {
    dlclose(m_handle);
    CModuleStep::NoteClosed();
  }
  m_handle = nullptr;
  if (m_descriptor < 0)
    return;
  // Asked not to load, the loader answers a module it still has by that
  // name (or from that file): then the descriptor stays open, for the rest
  // of the process.
  void* kept = dlopen(DescriptorName(m_descriptor).c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
  if (kept != nullptr)
    dlclose(kept);
  else
    close(m_descriptor);
  dlerror();
  m_descriptor = -1;
}

std::string CLoadedModule::LoaderName() const
{
  return m_descriptor >= 0 ? DescriptorName(m_descriptor) : m_path;
}

void CLoadedModule::KeepForever()
{
  m_handle = nullptr;
  m_descriptor = -1;
}

} // namespace Tessel::Platform::HostLibrary
