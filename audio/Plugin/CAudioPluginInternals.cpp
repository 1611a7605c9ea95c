/*
 * Forwards the constructor arguments to the base and adds the claim from ClaimStaticSettings, so
 * the base holds shared ownership of the settings instead of a borrowed pointer.
 */
#include "audio/Plugin/CAudioPluginInternals.h"

#include "audio/Plugin/GetStaticSettings.h"

namespace Tessel::Audio::Plugin {

CAudioPluginInternals::CAudioPluginInternals(DSP::IFilter* filter, SetupValues* setupValues,
                                             double defaultOutputRefreshRate, IPluginGUI* gui,
                                             const DataModel::Objects::CProductInfo* productInfo)
  : CAudioPluginInternalsBase(filter, setupValues, defaultOutputRefreshRate, gui, productInfo, ClaimStaticSettings())
{
}

} // namespace Tessel::Audio::Plugin
