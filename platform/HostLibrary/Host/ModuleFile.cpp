#include "platform/HostLibrary/Host/ModuleFile.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/HostLibrary/Host/CModuleImage.h"
#include "platform/HostLibrary/Host/CModuleStep.h"

namespace Tessel::Platform::HostLibrary::ModuleFile {

namespace {

// Takes a thread-local block of this thread. Declared by no header: the
// loader's own entry, which the compiler calls for a module's first use of
// its thread-local data on a thread.
struct STlsIndex
{
  unsigned long module;
  unsigned long offset;
};
extern "C" void* __tls_get_addr(STlsIndex* index);

// The module the loader is handed by name (the path it knows it by), opened
// in a step on the module at path; null (dlerror tells why) when the
// loader refuses it. The loader allocates a module's thread-local data as
// the module first uses it on a thread, not as it loads it: this thread's
// is allocated within the step, so that a size the loader cannot allocate
// ends the load, not the module's first use.
void* LoadInStep(const std::string& name, const std::string& path)
{
  const CModuleStep step(CModuleStep::EKind::kLoading, path, name);
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  std::size_t module = 0;
  if (handle != nullptr && dlinfo(handle, RTLD_DI_TLS_MODID, &module) == 0 && module != 0)
  {
    STlsIndex index{module, 0};
    __tls_get_addr(&index);
  }
  return handle;
}

// The file at path opened for reading and checked; its descriptor, or -1
// with the problem. needsOrigin tells whether the module names its own
// folder ($ORIGIN) to find what it needs.
int OpenChecked(const std::string& path, std::string& problem, bool& needsOrigin)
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
  {
    problem = std::strerror(errno);
  }
  else if (!S_ISREG(info.st_mode))
  {
    problem = "it is not a file";
  }
  else
  {
    CModuleImage image(descriptor, static_cast<uint64_t>(info.st_size));
    problem = image.Problem();
    needsOrigin = image.NeedsOrigin();
  }
  if (problem.empty())
    return descriptor;
  close(descriptor);
  return -1;
}

// The loader's last message, the name it knows the module by replaced by
// the path the user gave, and left out where it leads (the caller names the
// file): its reason alone.
std::string LoaderMessage(const std::string& name = "", const std::string& path = "")
{
  const char* error = dlerror();
  std::string message = error != nullptr ? error : "unknown error";
  for (std::size_t at = 0; !name.empty() && (at = message.find(name, at)) != std::string::npos; at += path.size())
    message.replace(at, name.size(), path);
  const std::string lead = path + ": ";
  if (!path.empty() && message.compare(0, lead.size(), lead) == 0)
    message.erase(0, lead.size());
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

// The file open on descriptor by its path, links resolved; "" when it has
// none (removed since).
std::string FilePath(int descriptor)
{
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = readlink(link.c_str(), path, sizeof(path) - 1);
  if (length <= 0 || path[0] != '/')
    return "";
  std::string resolved(path, static_cast<std::size_t>(length));
  struct stat opened;
  struct stat named;
  if (fstat(descriptor, &opened) != 0 || stat(resolved.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
      opened.st_ino != named.st_ino)
    return "";
  return resolved;
}

// Whether the module of handle was mapped from the file open on descriptor:
// the mapping that holds its dynamic section is of that file.
bool MappedFrom(void* handle, int descriptor)
{
  link_map* map = nullptr;
  struct stat opened;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || fstat(descriptor, &opened) != 0)
    return false;
  const auto address = reinterpret_cast<uintptr_t>(map->l_ld);
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (maps == nullptr)
    return false;
  bool same = false;
  unsigned long long start = 0;
  unsigned long long end = 0;
  unsigned int major = 0;
  unsigned int minor = 0;
  unsigned long long inode = 0;
  for (char line[512]; std::fgets(line, sizeof(line), maps) != nullptr;)
  {
    if (std::sscanf(line, "%llx-%llx %*s %*s %x:%x %llu", &start, &end, &major, &minor, &inode) != 5 ||
        address < start || address >= end)
      continue;
    same = major == ::major(opened.st_dev) && minor == ::minor(opened.st_dev) && inode == opened.st_ino;
    break;
  }
  std::fclose(maps);
  return same;
}

// A module that finds what it needs beside it ($ORIGIN): the loader takes
// its folder from the name it is handed, so it is handed the checked file's
// path, and what it mapped is then compared with the checked file.
CLoadedModule OpenByPath(const std::string& path, int descriptor, std::string& problem)
{
  const std::string file = FilePath(descriptor);
  if (file.empty())
  {
    close(descriptor);
    problem = "it was removed or replaced while it was loaded";
    return CLoadedModule();
  }
  void* handle = LoadInStep(file, path);
  if (handle == nullptr)
  {
    problem = LoaderMessage(file, path);
    close(descriptor);
    return CLoadedModule();
  }
  CLoadedModule module(handle, -1, path);
  const bool same = MappedFrom(handle, descriptor);
  close(descriptor);
  if (!same)
  {
    problem = "it was replaced while it was loaded";
    return CLoadedModule();
  }
  return module;
}

} // namespace

std::string Problem(const std::string& path)
{
  std::string problem;
  bool needsOrigin = false;
  const int descriptor = OpenChecked(path, problem, needsOrigin);
  if (descriptor >= 0)
    close(descriptor);
  return problem;
}

CLoadedModule Open(const std::string& path, std::string& problem)
{
  problem.clear();
  if (path.find('/') == std::string::npos)
  {
    void* handle = LoadInStep(path, path);
    if (handle == nullptr)
      problem = LoaderMessage();
    return CLoadedModule(handle, -1, path);
  }
  bool needsOrigin = false;
  const int descriptor = OpenChecked(path, problem, needsOrigin);
  if (descriptor < 0)
    return CLoadedModule();
  if (needsOrigin)
    return OpenByPath(path, descriptor, problem);
  const std::string name = CLoadedModule::DescriptorName(descriptor);
  void* handle = LoadInStep(name, path);
  if (handle == nullptr)
  {
    problem = LoaderMessage(name, path);
    close(descriptor);
    return CLoadedModule();
  }
  if (KnownBy(handle, name))
    return CLoadedModule(handle, descriptor, path);
  close(descriptor);
  return CLoadedModule(handle, -1, path);
}

} // namespace Tessel::Platform::HostLibrary::ModuleFile
