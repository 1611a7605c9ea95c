#include "platform/HostLibrary/Host/CLoadedModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <utility>

namespace Tessel::Platform::HostLibrary {

CLoadedModule::CLoadedModule(void* handle, int descriptor) : m_handle(handle), m_descriptor(descriptor) {}

CLoadedModule::~CLoadedModule()
{
  Close();
}

CLoadedModule::CLoadedModule(CLoadedModule&& other) noexcept
  : m_handle(std::exchange(other.m_handle, nullptr)), m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

CLoadedModule& CLoadedModule::operator=(CLoadedModule&& other) noexcept
{
  if (this != &other)
  {
    Close();
    m_handle = std::exchange(other.m_handle, nullptr);
    m_descriptor = std::exchange(other.m_descriptor, -1);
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

void CLoadedModule::Close()
{
  if (m_handle != nullptr)
    dlclose(m_handle);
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

void CLoadedModule::KeepForever()
{
  m_handle = nullptr;
  m_descriptor = -1;
}

} // namespace Tessel::Platform::HostLibrary
