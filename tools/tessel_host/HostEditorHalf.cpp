/*
 * Locates the editor module beside the running program and loads it once for the whole process.
 * Path builds the file name that both Check and Load use; Check only looks for a problem with the
 * file, while Load opens the module, calls its entry and keeps the table in a static for later
 * calls.
 */
#include "tools/tessel_host/HostEditorHalf.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/HostLibrary/Host/CModuleStep.h"
#include "platform/HostLibrary/Host/ModuleFile.h"
#include "tools/tessel_host/ModuleWatcher.h"

namespace ModuleFile = Tessel::Platform::HostLibrary::ModuleFile;

using Tessel::Platform::Cocoa::FEditorHalfEntry;
using Tessel::Platform::Cocoa::SEditorHalf;

namespace HostEditorHalf {

namespace {

void ReportUnloadable(const std::string& path, const std::string& problem)
{
  std::fprintf(stderr,
               "tessel_host: cannot load the host's editor module \"%s\" (the editor command needs it beside "
               "the host): %s\n",
               path.c_str(), problem.c_str());
}

} // namespace

std::string Path()
{
  char self[PATH_MAX];
  // readlink adds no terminating zero, so the string below is built from the length it returns.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (length <= 0)
  {
    std::fprintf(stderr, "tessel_host: cannot find its own program file: %s\n", std::strerror(errno));
    return "";
  }
  std::string path(self, static_cast<std::size_t>(length));
  // Keeps the folder with its slash: in "/opt/t/host" the last slash is at 6, and erasing from 7
  // leaves "/opt/t/".
  path.erase(path.rfind('/') + 1);
  return path + SEditorHalf::kFileName;
}

bool Check()
{
  const std::string path = Path();
  if (path.empty())
    return false;
  const std::string problem = ModuleFile::Problem(path);
  if (!problem.empty())
    ReportUnloadable(path, problem);
  return problem.empty();
}

const SEditorHalf* Load()
{
  static const SEditorHalf* s_half = nullptr;
  // Only a success is remembered: after a failure the next call tries again.
  if (s_half != nullptr)
    return s_half;
  const std::string path = Path();
  if (path.empty())
    return nullptr;
  ModuleWatcher::Start();
  Tessel::Platform::HostLibrary::CModuleStep::NameModule("the host's editor module \"" + path + "\"");
  std::string problem;
  Tessel::Platform::HostLibrary::CLoadedModule module = ModuleFile::Open(path, problem);
  if (!module.IsLoaded())
  {
    ReportUnloadable(path, problem);
    return nullptr;
  }
  auto entry = reinterpret_cast<FEditorHalfEntry>(module.Find(SEditorHalf::kEntryName));
  {
    // The braces end this step as soon as the entry returns, so it covers nothing but that call.
    const Tessel::Platform::HostLibrary::CModuleStep step(Tessel::Platform::HostLibrary::CModuleStep::EKind::kCallingEntry,
                                                          path);
    s_half = entry != nullptr ? entry() : nullptr;
  }
  // A missing entry and one that answers null end up here alike. On success the module must stay
  // loaded, because the static goes on pointing at the table it gave.
  if (s_half == nullptr)
    ReportUnloadable(path, "it has no entry");
  else
    module.KeepForever();
  return s_half;
}

} // namespace HostEditorHalf
