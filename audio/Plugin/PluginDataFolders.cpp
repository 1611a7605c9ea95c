#include "audio/Plugin/PluginDataFolders.h"

#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCodeModule.h"
#include "foundation/CoreUtilities/CFilePath.h"

namespace Tessel::Audio::Plugin {

using Core::CCharString;
using CoreUtilities::CCodeModule;
using CoreUtilities::CFilePath;

namespace {

// An address inside this library: a function of internal linkage is never
// stood in for by a stub in another module.
void AudioLibraryMarker() {}

CFilePath PluginModulePath(const void* pluginCode)
{
  if (pluginCode == nullptr)
    pluginCode = reinterpret_cast<const void*>(&AudioLibraryMarker);
  return CFilePath(CCodeModule::GetModuleOf(pluginCode).GetPath());
}

bool IsAbsolute(const char* path)
{
  return path != nullptr && path[0] == '/';
}

// The home folder: $HOME, else the user's entry in the password database.
CCharString HomeFolder()
{
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home))
    return CCharString(home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      IsAbsolute(found->pw_dir))
    return CCharString(found->pw_dir);
  return CCharString();
}

} // namespace

char* GetPluginDataFolder(const void* pluginCode)
{
  const CFilePath module = PluginModulePath(pluginCode);
  CCharString folder;
  if (module.GetString()[0] == 0)
    return folder.Duplicate();
  folder.Attach(module.GetDirectory());
  const std::unique_ptr<char[]> name(module.GetFileNameWithoutExtension());
  folder.Append(name.get());
  folder.Append(" data");
  return folder.Detach();
}

char* GetUserPreferencesFolder()
{
  // Relative values are invalid by the XDG rules and ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (IsAbsolute(config))
  {
    CCharString folder(config);
    return folder.Detach();
  }
  const CCharString home = HomeFolder();
  if (home.GetLength() == 0)
    return nullptr;
  CFilePath folder(home);
  folder.Append(".config");
  return folder.Detach();
}

char* GetUserDataFolder(const char* maker, const void* pluginCode)
{
  const std::unique_ptr<char[]> preferences(GetUserPreferencesFolder());
  if (preferences == nullptr)
    return nullptr;
  const std::unique_ptr<char[]> name(PluginModulePath(pluginCode).GetFileNameWithoutExtension());
  if (name[0] == 0)
    return nullptr;
  return MakeFolderChain(preferences.get(), maker, name.get());
}

char* MakeFolderChain(const char* base, const char* first, const char* second)
{
  if (base == nullptr || base[0] == 0)
    return nullptr;
  CFilePath folder(base);
  CFilePath::CreateDirectory(folder.GetString());
  folder.Append(first);
  CFilePath::CreateDirectory(folder.GetString());
  folder.Append(second);
  CFilePath::CreateDirectory(folder.GetString());
  return folder.Detach();
}

} // namespace Tessel::Audio::Plugin
