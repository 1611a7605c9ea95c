#include "audio/Plugin/GetStaticSettings.h"

#include "audio/Plugin/CAudioPluginDllFilePaths.h"
#include "audio/Plugin/TAudioPluginConfig.h"

namespace Tessel::Audio::Plugin {

IStaticSettings& GetStaticSettings()
{
  static TAudioPluginConfig<CAudioPluginDllFilePaths> settings;
  return settings;
}

} // namespace Tessel::Audio::Plugin
