#pragma once

#include "audio/Plugin/IStaticSettings.h"

namespace Tessel::Audio::Plugin {

// The process-wide TAudioPluginConfig<CAudioPluginDllFilePaths>: built by
// the first call (computing the file paths and creating the per-user
// folder), destroyed at process exit.
IStaticSettings& GetStaticSettings();

} // namespace Tessel::Audio::Plugin
