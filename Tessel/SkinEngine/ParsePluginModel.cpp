#include "Tessel/SkinEngine/ParsePluginModel.h"

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ExposeModelObjects.h"
#include "Tessel/SkinEngine/PublishPluginModelToSkin.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

bool ParsePluginModel(const char* path, CSkinModel* model, const Audio::Plugin::IPluginGUIConnections* connections,
                      CoreUtilities::CMemMessageLog* log, Core::ICommand* changeCommand,
                      Core::ICommand* flaggedChangeCommand, CSkinModel* sharedModel)
{
  if (model == nullptr)
    return false;
  CSkinParser parser(log);
  CSkinModelFactory factory(log, &parser, model, nullptr);
  if (!factory.PreParse(path))
  {
    // A file that cannot be read may leave no error of its own (a parse
    // refused by a handler): the loader must still see the failure, and the
    // user too, after however many errors.
    if (log != nullptr)
      log->LogClosing(CoreUtilities::CMemMessageLog::kError, "Fatal error: model parsing failed");
    return false;
  }
  PublishPluginModelToSkin(connections, model, &factory.GetExposure(), changeCommand, flaggedChangeCommand, nullptr,
                           nullptr);
  if (sharedModel != nullptr)
    ExposeModelObjects(model, sharedModel, &factory.GetExposure());
  return factory.Parse(path, true);
}

} // namespace Tessel::SkinEngine
