/*
 * Builds the list of a filter's built-in presets: the filter's preset count, taken once at
 * construction, sizes the base collection, and the constructor body then gives each entry the
 * owner and its own position as index.
 */
#include "audio/Plugin/CAudioPluginLegacyPresets.h"

#include "audio/DSP/IFilter.h"
#include "audio/DSP/ILegacyPresets.h"
#include "audio/Plugin/CAudioPluginInternalsBase.h"

namespace Tessel::Audio::Plugin {

namespace {

int PresetCountOf(CAudioPluginInternalsBase* owner)
{
  const DSP::IFilter* filter = owner != nullptr ? owner->GetFilter() : nullptr;
  return filter != nullptr ? filter->GetLegacyPresets().GetPresetCount() : 0;
}

} // namespace

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase* owner)
  : TDynamicCollection(PresetCountOf(owner))
{
  const int count = GetCount();
  for (int i = 0; i < count; ++i)
    GetVector()[i].SetOwner(owner, i);
}

} // namespace Tessel::Audio::Plugin
