/*
 * Builds the plug-in's folder paths from the path of the module holding a given code address and
 * from the user's preferences folder. The data folder is only named, whereas the user folder is
 * also created, through MakeFolderChain. Temporary strings are freed by their holders, and Detach
 * hands a finished path to the caller.
 */
#include "audio/Plugin/PluginDataFolders.h"

#include <memory>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCodeModule.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/CoreUtilities/UserPreferencesFolder.h"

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

} // namespace

char* GetPluginDataFolder(const void* pluginCode)
{
  const CFilePath module = PluginModulePath(pluginCode);
  CCharString folder;
  // Leaves before the suffix is added, or an unknown module would no longer give an empty result.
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
  // The qualifier is needed: unqualified, the name would find this function and recurse.
  return CoreUtilities::GetUserPreferencesFolder();
}

char* GetUserDataFolder(const char* maker, const void* pluginCode)
{
  const std::unique_ptr<char[]> preferences(GetUserPreferencesFolder());
  if (preferences == nullptr)
    return nullptr;
  const std::unique_ptr<char[]> name(PluginModulePath(pluginCode).GetFileNameWithoutExtension());
  // Tested before the chain is built, so that no folder is created for a nameless module.
  if (name[0] == 0)
    return nullptr;
  return MakeFolderChain(preferences.get(), maker, name.get());
}

char* MakeFolderChain(const char* base, const char* first, const char* second)
{
  if (base == nullptr || base[0] == 0)
    return nullptr;
  CFilePath folder(base);
  // Parents come first, as each folder must exist before one can be created inside it.
  CFilePath::CreateDirectory(folder.GetString());
  folder.Append(first);
  CFilePath::CreateDirectory(folder.GetString());
  folder.Append(second);
  CFilePath::CreateDirectory(folder.GetString());
  return folder.Detach();
}

} // namespace Tessel::Audio::Plugin
