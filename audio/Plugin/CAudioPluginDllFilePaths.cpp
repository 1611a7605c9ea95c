/*
 * Builds the six file paths of a plug-in once, in the constructor, by joining fixed names onto two
 * folders looked up from a code address. Five paths start from the data folder and the settings
 * path from the user folder. The results land in the base class's strings, which its getters then
 * hand out.
 */
#include "audio/Plugin/CAudioPluginDllFilePaths.h"

#include <memory>

#include "audio/Plugin/PluginDataFolders.h"
#include "foundation/CoreUtilities/CFilePath.h"

namespace Tessel::Audio::Plugin {

using CoreUtilities::CFilePath;

namespace {

// folder/first[/second]; empty for an unknown (empty) folder.
void Join(Core::CCharString& path, const char* folder, const char* first, const char* second = nullptr)
{
  // Leaving early keeps an unknown folder from producing a relative path such as
  // Model/model.model.
  if (folder == nullptr || folder[0] == 0)
    return;
  CFilePath joined(folder);
  joined.Append(first);
  joined.Append(second);
  path.Attach(joined.Detach());
}

} // namespace

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(const void* pluginCode)
{
  const std::unique_ptr<char[]> dataFolder(GetPluginDataFolder(pluginCode));
  const std::unique_ptr<char[]> userFolder(GetUserDataFolder(kMakerName, pluginCode));
  const char* d = dataFolder.get();
  Join(m_modelPath, d, "Model", "model.model");
  Join(m_sharedModelPath, d, "Model", "shared.model");
  Join(m_manualPath, d, "manual.pdf");
  Join(m_defaultSkinPath, d, "Skins", "default.xml");
  Join(m_factoryPresetsPath, d, "Presets", "factory.presets");
  Join(m_globalSettingsPath, userFolder.get(), "global.pref");
}

} // namespace Tessel::Audio::Plugin
