#pragma once

#include "audio/Plugin/CAudioPluginLegacyPreset.h"
#include "audio/Plugin/IPreset.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/CStepGrowthStrategy.h"
#include "foundation/Core/TNCDynamicVector.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

namespace Tessel::Audio::Plugin {

class CAudioPluginInternalsBase;

// The owner's filter's built-in presets, one entry per preset of its list,
// offered when no factory preset bank could be read. Indexes are not
// checked.
class CAudioPluginLegacyPresets
  : public CoreUtilities::TDynamicCollection<CAudioPluginLegacyPreset, IPreset, Containers::TIVector<IPreset>,
                                             Core::TNCDynamicVector<CAudioPluginLegacyPreset, Core::CStepGrowthStrategy>>
{
public:
  // The owner (not owned; null or without a filter: no presets) must
  // outlive the collection.
  explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase* owner);
};

} // namespace Tessel::Audio::Plugin
