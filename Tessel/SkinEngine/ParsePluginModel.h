#pragma once

namespace Tessel::Audio::Plugin {
class IPluginGUIConnections;
} // namespace Tessel::Audio::Plugin

namespace Tessel::Core {
class ICommand;
} // namespace Tessel::Core

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::SkinEngine {

class CSkinModel;

// Fills a plug-in instance's model from its model file. After the pre-parse
// pass, the plug-in objects that the file names are published into the model
// (their changes run the two commands, either may be null) and the shared
// model's objects that it names are exposed under the shared model's
// identifier and a dot; then the file is parsed. Every message goes to the
// log. False when a pass failed.
bool ParsePluginModel(const char* path, CSkinModel* model, const Audio::Plugin::IPluginGUIConnections* connections,
                      CoreUtilities::CMemMessageLog* log, Core::ICommand* stateChangedCommand,
                      Core::ICommand* flaggedStateChangedCommand, CSkinModel* sharedModel);

} // namespace Tessel::SkinEngine
