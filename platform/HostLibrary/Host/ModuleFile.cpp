#include "platform/HostLibrary/Host/ModuleFile.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/HostLibrary/Host/CModuleImage.h"

namespace Tessel::Platform::HostLibrary::ModuleFile {

namespace {

// The file at path opened for reading and checked; its descriptor, or -1
// with the problem.
int OpenChecked(const std::string& path, std::string& problem)
{
  // A device or a pipe is not opened at all (opening one may block or act).
  struct stat info;
  if (stat(path.c_str(), &info) != 0)
  {
    problem = std::strerror(errno);
    return -1;
  }
  if (S_ISDIR(info.st_mode))
  {
    problem = "it is a folder";
    return -1;
  }
  if (!S_ISREG(info.st_mode))
  {
    problem = "it is not a file";
    return -1;
  }
  // Not blocking, should a pipe have taken the file's place since; the
  // file opened is the one checked.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0)
  {
    problem = std::strerror(errno);
    return -1;
  }
  if (fstat(descriptor, &info) != 0)
    problem = std::strerror(errno);
  else if (!S_ISREG(info.st_mode))
    problem = "it is not a file";
  else
    problem = CModuleImage(descriptor, static_cast<uint64_t>(info.st_size)).Problem();
  if (problem.empty())
    return descriptor;
  close(descriptor);
  return -1;
}

// The loader's last message, the descriptor's name it gives replaced by
// the path the user gave.
std::string LoaderMessage(const std::string& name = "", const std::string& path = "")
{
  const char* error = dlerror();
  std::string message = error != nullptr ? error : "unknown error";
  for (std::size_t at = 0; !name.empty() && (at = message.find(name, at)) != std::string::npos; at += path.size())
    message.replace(at, name.size(), path);
  return message;
}

// Whether the loader knows the module of handle by name: not when it had
// loaded the same file before by another name (an earlier descriptor's or
// a path), which it answers instead.
bool KnownBy(void* handle, const std::string& name)
{
  link_map* map = nullptr;
  return dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr &&
         name == map->l_name;
}

} // namespace

std::string Problem(const std::string& path)
{
  std::string problem;
  const int descriptor = OpenChecked(path, problem);
  if (descriptor >= 0)
    close(descriptor);
  return problem;
}

CLoadedModule Open(const std::string& path, std::string& problem)
{
  problem.clear();
  if (path.find('/') == std::string::npos)
  {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
      problem = LoaderMessage();
    return CLoadedModule(handle, -1);
  }
  const int descriptor = OpenChecked(path, problem);
  if (descriptor < 0)
    return CLoadedModule();
  const std::string name = CLoadedModule::DescriptorName(descriptor);
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
  {
    problem = LoaderMessage(name, path);
    close(descriptor);
    return CLoadedModule();
  }
  if (KnownBy(handle, name))
    return CLoadedModule(handle, descriptor);
  close(descriptor);
  return CLoadedModule(handle, -1);
}

} // namespace Tessel::Platform::HostLibrary::ModuleFile
