#include "platform/gfx/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/gfx/Log.h"
#include "platform/gfx/TextSystem.h"

namespace Tessel::Platform::Gfx {

namespace {

// The files registered so far, by real path, so that another spelling of
// the same file is not added again. Lives until exit, as the registrations.
std::set<std::string>& RegisteredFiles()
{
  static auto* files = new std::set<std::string>;
  return *files;
}

// Whether fontconfig finds at least one face in the file.
bool HoldsAFont(const char* path)
{
  int count = 0;
  FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path), 0, nullptr, &count);
  if (pattern == nullptr)
    return false;
  FcPatternDestroy(pattern);
  return true;
}

} // namespace

bool FontRegisterFile(const char* path)
{
  if (IsNull(path, "FontRegisterFile", "path"))
    return false;
  char resolved[PATH_MAX];
  if (realpath(path, resolved) == nullptr)
  {
    LogMessage("FontRegisterFile: no file \"%s\"", path);
    return false;
  }
  std::lock_guard<std::recursive_mutex> lock(TextLock());
  if (RegisteredFiles().count(resolved) != 0)
    return true;
  if (!HoldsAFont(resolved))
  {
    LogMessage("FontRegisterFile: \"%s\" holds no font", path);
    return false;
  }
  // The configuration the shared font map reads, once its start-up is done.
  FcConfig* config = TextFontConfig();
  if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(resolved)))
  {
    LogMessage("FontRegisterFile: fontconfig refused \"%s\"", path);
    return false;
  }
  RegisteredFiles().insert(resolved);
  TextFontsChanged();
  return true;
}

} // namespace Tessel::Platform::Gfx
