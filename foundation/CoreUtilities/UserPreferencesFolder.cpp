/*
 * Finds the settings folder by trying the environment first and the password database last,
 * accepting only absolute paths at each step, and returns a string the caller owns.
 */
#include "foundation/CoreUtilities/UserPreferencesFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CFilePath.h"

namespace Tessel::CoreUtilities {

namespace {

bool IsAbsolute(const char* path)
{
  return path != nullptr && path[0] == '/';
}

Core::CCharString HomeFolder()
{
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home))
    return Core::CCharString(home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit, hence the fallback size. The buffer holds the strings
  // that entry points to, so pw_dir is copied out before it goes.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry;
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry; only found tells the two apart.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      IsAbsolute(found->pw_dir))
    return Core::CCharString(found->pw_dir);
  return Core::CCharString();
}

} // namespace

char* GetUserPreferencesFolder()
{
  // Relative values are invalid by the XDG rules and ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (IsAbsolute(config))
  {
    Core::CCharString folder(config);
    return folder.Detach();
  }
  const Core::CCharString home = HomeFolder();
  if (home.GetLength() == 0)
    return nullptr;
  CFilePath folder(home);
  folder.Append(".config");
  return folder.Detach();
}

} // namespace Tessel::CoreUtilities
