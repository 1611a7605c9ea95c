/*
 * Sizes the list of factory presets by a count checked against the bank, then ties each entry to
 * the owner and its index.
 */
#include "audio/Plugin/CAudioPluginXMLPresets.h"

#include <algorithm>
#include <cstdio>

#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/CXmlBaseDataObject.h"

namespace Tessel::Audio::Plugin {

namespace {

int PresetCountOf(CAudioPluginInternalsBase* owner)
{
  return owner != nullptr ? CAudioPluginXMLPresets::GetBoundedPresetCount(owner->GetPresetBank()) : 0;
}

} // namespace

CAudioPluginXMLPresets::CAudioPluginXMLPresets(CAudioPluginInternalsBase* owner)
  : TDynamicCollection(PresetCountOf(owner))
{
  const int count = GetCount();
  for (int i = 0; i < count; ++i)
    GetVector()[i].SetOwner(owner, i);
}

int CAudioPluginXMLPresets::GetBoundedPresetCount(const Serialization::CXmlBaseDataObject& bank)
{
  int stored = 0;
  if (!bank.ReadInt("PresetCount", stored))
    return 0;
  if (stored < 0)
  {
    std::fprintf(stderr, "Factory presets: \"PresetCount\" is %d; the bank offers no preset\n", stored);
    return 0;
  }
  // Caps the number of key lookups, however large the stored count is.
  const int limit = std::min(stored, Serialization::CStoredCount::kMaxUncounted);
  int count = 0;
  Core::CCharString key;
  for (int i = 0; i < limit; ++i)
  {
    Serialization::CIndexedKey::MakeItemKey("Preset", i, key);
    // Records the highest index found, not how many were found. With a "PresetCount" of 5 and only
    // "Preset0" and "Preset2" present, count goes from 1 to 3; the list then has 3 entries, the
    // middle one without an object.
    if (bank.HasKey(key))
      count = i + 1;
  }
  if (count != stored)
    std::fprintf(stderr, "Factory presets: \"PresetCount\" is %d but the bank holds presets up to index %d; "
                 "it offers %d\n", stored, count - 1, count);
  return count;
}

} // namespace Tessel::Audio::Plugin
