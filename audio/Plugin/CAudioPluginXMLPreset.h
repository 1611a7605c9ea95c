#pragma once

#include "audio/Plugin/IPreset.h"
#include "foundation/Core/CCharString.h"

namespace Tessel::Audio::Plugin {

class CAudioPluginInternalsBase;

// One preset of the factory preset bank: the plug-in state stored under
// "Preset<index>" in the owner's bank. Nothing is copied out of the bank;
// the name is read again at each GetName.
class CAudioPluginXMLPreset : public virtual IPreset
{
public:
  // Without an owner the name is empty and Apply does nothing.
  CAudioPluginXMLPreset() = default;
  CAudioPluginXMLPreset(const CAudioPluginXMLPreset&) = default;
  CAudioPluginXMLPreset& operator=(const CAudioPluginXMLPreset&) = default;

  // The owner (not owned) must outlive the preset.
  void SetOwner(CAudioPluginInternalsBase* owner, int index);
  int GetIndex() const { return m_index; }

  // The stored "progName"; when the preset's object or its name is missing,
  // the last name read (empty until one was).
  const char* GetName() const override;
  // Restores the stored state into the owner; a missing object changes
  // nothing.
  void Apply() override;

private:
  CAudioPluginInternalsBase* m_owner = nullptr;
  int m_index = 0;
  mutable Core::CCharString m_name;
};

} // namespace Tessel::Audio::Plugin
