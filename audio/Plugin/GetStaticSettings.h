#pragma once

#include <memory>

#include "audio/Plugin/IStaticSettings.h"

namespace Tessel::Audio::Plugin {

// The process-wide TAudioPluginConfig<CAudioPluginDllFilePaths>: built by
// the first call (computing the file paths and creating the per-user
// folder), destroyed at process exit, or after it, with the last claim on it
// (ClaimStaticSettings) that an instance still holds then.
IStaticSettings& GetStaticSettings();

// A claim that keeps the process-wide static settings alive as long as it
// lives. A plug-in instance holds one, so that a host that destroys its
// instances from an exit handler (which runs after the static objects built
// later than its registration are gone) does not take the settings away
// from under the instances' destructors.
std::shared_ptr<IStaticSettings> ClaimStaticSettings();

} // namespace Tessel::Audio::Plugin
