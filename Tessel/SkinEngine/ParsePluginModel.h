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

// Fills a plug-in instance's model, created empty by the caller, from its
// model file, in the order that lets the file use what it names: the
// pre-parse declares every name the file refers to; the plug-in's objects
// among them are published (their changes run the two commands, each may be
// null, neither owned); the shared model's exposed objects among them (when
// there is a shared model) appear as its id, "." and their name; then the
// parse builds and links the file's own objects.
//
// Every message goes to the log. False when a pass failed; a failing
// pre-parse leaves "Fatal error: model parsing failed" as its last error, so
// that a caller that judges the load by its error entries never keeps a model
// whose file could not be read. What was added before a failure stays in the
// model: the caller drops the model or keeps it.
//
// Threads: the model's thread, the shared model's as well. Nothing is locked.
bool ParsePluginModel(const char* path, CSkinModel* model, const Audio::Plugin::IPluginGUIConnections* connections,
                      CoreUtilities::CMemMessageLog* log, Core::ICommand* changeCommand,
                      Core::ICommand* flaggedChangeCommand, CSkinModel* sharedModel);

} // namespace Tessel::SkinEngine
