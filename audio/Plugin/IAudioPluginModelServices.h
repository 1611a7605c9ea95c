#pragma once

namespace Tessel::Core {
class ICommand;
} // namespace Tessel::Core

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::System {
class ITimerProvider;
class IThreadInvoker;
} // namespace Tessel::System

namespace Tessel::SkinEngine {
class ISkinModel;
} // namespace Tessel::SkinEngine

namespace Tessel::Audio::Plugin {

class IPluginGUIConnections;

// What the plug-in model needs of the model language. The skin engine sits
// above the audio library, so it hands an implementation to the plug-in model
// at run time (CAudioPluginModel::SetModelServices). Every operation runs on
// the thread of the models it touches.
class IAudioPluginModelServices
{
public:
  // A new, empty model without a message log, owned by the caller: its
  // objects' timers run on the provider and its objects live on the
  // invoker's thread.
  virtual SkinEngine::ISkinModel* CreateModel(System::ITimerProvider& timerProvider,
                                              System::IThreadInvoker& threadInvoker) = 0;
  // Where the model's lookup and parse errors go from now on; null for
  // nowhere.
  virtual void SetMessageLog(SkinEngine::ISkinModel& model, CoreUtilities::CMemMessageLog* log) = 0;
  // Fills the model from a model file; every message goes to the log. False
  // when parsing failed.
  virtual bool ParseModelFile(const char* path, SkinEngine::ISkinModel& model,
                              CoreUtilities::CMemMessageLog& log) = 0;
  // Fills an instance model from its model file, with the plug-in objects
  // that the file names published into it (their changes run the two
  // commands) and the shared model's objects (when there is one) exposed in
  // it. Every message goes to the log. False when parsing failed.
  virtual bool ParsePluginModel(const char* path, SkinEngine::ISkinModel& model,
                                const IPluginGUIConnections& connections, CoreUtilities::CMemMessageLog& log,
                                Core::ICommand& stateChangedCommand, Core::ICommand& flaggedStateChangedCommand,
                                SkinEngine::ISkinModel* sharedModel) = 0;
  virtual ~IAudioPluginModelServices() = default;
};

} // namespace Tessel::Audio::Plugin
