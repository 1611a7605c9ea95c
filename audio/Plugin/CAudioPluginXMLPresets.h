#pragma once

#include "audio/Plugin/CAudioPluginXMLPreset.h"
#include "audio/Plugin/IPreset.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/CStepGrowthStrategy.h"
#include "foundation/Core/TNCDynamicVector.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

namespace Tessel::Serialization {
class CXmlBaseDataObject;
} // namespace Tessel::Serialization

namespace Tessel::Audio::Plugin {

class CAudioPluginInternalsBase;

// The presets of the owner's factory preset bank:
//
//   "PresetCount"            N
//   "Preset0".."Preset<N-1>" one plug-in state each, named by its "progName"
//
// Only the count is read here; names and states are read from the bank when
// asked for. Indexes are not checked.
class CAudioPluginXMLPresets
  : public CoreUtilities::TDynamicCollection<CAudioPluginXMLPreset, IPreset, Containers::TIVector<IPreset>,
                                             Core::TNCDynamicVector<CAudioPluginXMLPreset, Core::CStepGrowthStrategy>>
{
public:
  // The owner (not owned; null: no presets) must outlive the collection.
  explicit CAudioPluginXMLPresets(CAudioPluginInternalsBase* owner);

  // The number of presets a bank offers: its "PresetCount" (0 when missing),
  // bounded by the presets it holds. A bank comes from a file: a negative
  // count gives none, and a count past the last preset object present (or
  // past CStoredCount::kMaxUncounted) ends after that object, so neither a
  // damaged count nor a hostile one sizes anything beyond the file.
  // Objects missing below the last one keep their places. Logged when the
  // count is corrected.
  static int GetBoundedPresetCount(const Serialization::CXmlBaseDataObject& bank);
};

} // namespace Tessel::Audio::Plugin
