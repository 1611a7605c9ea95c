#pragma once

#include "audio/Plugin/CAudioPluginInternalsBase.h"

namespace Tessel::Audio::Plugin {

// The plug-in core over the process-wide static settings, which it keeps
// alive while it lives (ClaimStaticSettings).
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
  // Takes ownership of the filter, the setup values and the GUI object (each
  // may be null) and copies the product info (null: none).
  CAudioPluginInternals(DSP::IFilter* filter, SetupValues* setupValues, double defaultOutputRefreshRate,
                        IPluginGUI* gui, const DataModel::Objects::CProductInfo* productInfo);
};

} // namespace Tessel::Audio::Plugin
