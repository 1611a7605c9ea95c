#include "Tessel/SkinEngine/CSkinModelServices.h"

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/ParseModelFile.h"
#include "Tessel/SkinEngine/ParsePluginModel.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

namespace {

// The models handed back are those CreateModel made; anything else is
// refused rather than misread.
CSkinModel* AsSkinModel(ISkinModel* model)
{
  return dynamic_cast<CSkinModel*>(model);
}

// Logged as an error, so that the loader drops the model, and as what ended
// the parse, told whatever the log held before it.
bool RefuseForeignModel(CoreUtilities::CMemMessageLog& log)
{
  log.LogClosing(CoreUtilities::CMemMessageLog::kError, "Cannot parse into a model these services did not create");
  return false;
}

} // namespace

ISkinModel* CSkinModelServices::CreateModel(System::ITimerProvider& timerProvider,
                                            System::IThreadInvoker& threadInvoker)
{
  return new CSkinModel(&timerProvider, &threadInvoker, nullptr);
}

void CSkinModelServices::SetMessageLog(ISkinModel& model, CoreUtilities::CMemMessageLog* log)
{
  if (CSkinModel* skinModel = AsSkinModel(&model))
    skinModel->SetMessageLog(log);
}

bool CSkinModelServices::ParseModelFile(const char* path, ISkinModel& model, CoreUtilities::CMemMessageLog& log)
{
  CSkinModel* skinModel = AsSkinModel(&model);
  if (skinModel == nullptr)
    return RefuseForeignModel(log);
  return SkinEngine::ParseModelFile(path, skinModel, &log);
}

bool CSkinModelServices::ParsePluginModel(const char* path, ISkinModel& model,
                                          const Audio::Plugin::IPluginGUIConnections& connections,
                                          CoreUtilities::CMemMessageLog& log, Core::ICommand& stateChangedCommand,
                                          Core::ICommand& flaggedStateChangedCommand, ISkinModel* sharedModel)
{
  CSkinModel* skinModel = AsSkinModel(&model);
  if (skinModel == nullptr)
    return RefuseForeignModel(log);
  return SkinEngine::ParsePluginModel(path, skinModel, &connections, &log, &stateChangedCommand,
                                      &flaggedStateChangedCommand, AsSkinModel(sharedModel));
}

} // namespace Tessel::SkinEngine
