#pragma once

#include "audio/Plugin/IAudioPluginModelServices.h"

namespace Tessel::SkinEngine {

// The model language as the plug-in model needs it: models are CSkinModels,
// filled by ParseModelFile (the shared model) and ParsePluginModel (the
// instance model). A plug-in module hands one to
// CAudioPluginModel::SetModelServices before its first instance and keeps it
// while the module is loaded.
//
// Every model it is given must be one it created. Stateless: one object
// serves every instance.
//
// Threads: each operation runs on the thread of the models it touches (the
// message-loop thread of the plug-in models).
class CSkinModelServices : public virtual Audio::Plugin::IAudioPluginModelServices
{
public:
  ISkinModel* CreateModel(System::ITimerProvider& timerProvider, System::IThreadInvoker& threadInvoker) override;
  void SetMessageLog(ISkinModel& model, CoreUtilities::CMemMessageLog* log) override;
  bool ParseModelFile(const char* path, ISkinModel& model, CoreUtilities::CMemMessageLog& log) override;
  bool ParsePluginModel(const char* path, ISkinModel& model,
                        const Audio::Plugin::IPluginGUIConnections& connections, CoreUtilities::CMemMessageLog& log,
                        Core::ICommand& stateChangedCommand, Core::ICommand& flaggedStateChangedCommand,
                        ISkinModel* sharedModel) override;
};

} // namespace Tessel::SkinEngine
