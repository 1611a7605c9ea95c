#include "foundation/CoreUtilities/CCodeModule.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace Tessel::CoreUtilities {

namespace {

std::unique_ptr<char[]> Copy(const char* text)
{
  if (text == nullptr)
    return nullptr;
  const size_t n = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new char[n]);
  std::memcpy(copy.get(), text, n);
  return copy;
}

// What the symbolic link at path names; null when it is none.
std::unique_ptr<char[]> LinkTarget(const char* path)
{
  std::string buffer(256, '\0');
  while (true)
  {
    const ssize_t n = readlink(path, buffer.data(), buffer.size());
    if (n < 0)
      return nullptr;
    if (static_cast<size_t>(n) < buffer.size())
    {
      buffer.resize(static_cast<size_t>(n));
      return Copy(buffer.c_str());
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The running executable's file; null when the system does not tell.
std::unique_ptr<char[]> ExecutablePath()
{
  return LinkTarget("/proc/self/exe");
}

// Whether text, from at on, starts with prefix; at is then past it.
bool Skip(const char*& at, const char* prefix)
{
  const size_t n = std::strlen(prefix);
  if (std::strncmp(at, prefix, n) != 0)
    return false;
  at += n;
  return true;
}

bool SkipDigits(const char*& at)
{
  const char* start = at;
  while (*at >= '0' && *at <= '9')
    ++at;
  return at != start;
}

// Whether name is a descriptor's: /proc/<process or self>/fd/<number>.
bool IsDescriptorName(const char* name)
{
  const char* at = name;
  return Skip(at, "/proc/") && (Skip(at, "self") || SkipDigits(at)) && Skip(at, "/fd/") && SkipDigits(at) &&
         *at == 0;
}

// The module's file as the loader names it. A host that checks a module's
// file before loading it hands the loader the descriptor it checked the
// file on, and keeps that open while the module is loaded: the loader then
// knows the module by the descriptor's name, and its file is the one open
// on it (a module's data lies beside its file, named after it).
std::unique_ptr<char[]> FileOfLoaderName(const char* name)
{
  if (IsDescriptorName(name))
    if (std::unique_ptr<char[]> file = LinkTarget(name); file && file[0] == '/')
      return file;
  return Copy(name);
}

struct STestPath
{
  std::mutex lock;
  std::unique_ptr<char[]> path;
};

STestPath& TestPath()
{
  static STestPath testPath;
  return testPath;
}

// An address inside this module: a function of internal linkage is never
// stood in for by a stub in another module.
void OwnCodeMarker() {}

} // namespace

CCodeModule::CCodeModule(const void* address) : m_base(address)
{
  Dl_info info;
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0)
  {
    m_base = info.dli_fbase;
    // For the executable itself the loader names argv[0], which may be
    // relative or just a name: its file comes from the kernel instead.
    if (map != nullptr && map->l_name != nullptr && map->l_name[0] == 0)
      m_path = ExecutablePath();
    else
      m_path = FileOfLoaderName(info.dli_fname);
  }
  else
  {
    m_path = ExecutablePath();
  }

  STestPath& testPath = TestPath();
  std::lock_guard<std::mutex> guard(testPath.lock);
  if (testPath.path)
    m_path = Copy(testPath.path.get());
}

CCodeModule::CCodeModule(const CCodeModule& other) : m_base(other.m_base), m_path(Copy(other.m_path.get())) {}

CCodeModule& CCodeModule::operator=(const CCodeModule& other)
{
  if (this != &other)
  {
    m_base = other.m_base;
    m_path = Copy(other.m_path.get());
  }
  return *this;
}

CCodeModule CCodeModule::GetModuleOf(const void* address)
{
  if (address == nullptr)
    address = reinterpret_cast<const void*>(&OwnCodeMarker);
  Dl_info info;
  const void* base = dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
  return CCodeModule(base);
}

const char* CCodeModule::GetFileName() const
{
  const char* path = GetPath();
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

void CCodeModule::SetPathForTesting(const char* path)
{
  STestPath& testPath = TestPath();
  std::lock_guard<std::mutex> guard(testPath.lock);
  testPath.path = Copy(path);
}

} // namespace Tessel::CoreUtilities
