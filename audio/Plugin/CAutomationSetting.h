#pragma once

#include <atomic>

#include "audio/Plugin/IAutomationSetting.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/System/CMTEventProvider.h"

namespace Tessel::Audio::Plugin {

// The stored automation-output flag of one output parameter; a new setting
// is enabled. The flag is an atomic: the audio thread reads it while the GUI
// thread may set it. Stored form: "version" (1), then "enabled". Copies take
// the flag only, never the listeners; assignment fires no event.
class CAutomationSetting : public virtual IAutomationSetting, public virtual Serialization::ISerializable
{
public:
  CAutomationSetting() = default;
  CAutomationSetting(const CAutomationSetting& other);
  explicit CAutomationSetting(const IAutomationSetting& other);
  CAutomationSetting& operator=(const CAutomationSetting& other);
  CAutomationSetting& operator=(const IAutomationSetting& other);
  ~CAutomationSetting() override;

  bool IsEnabled() const override { return m_enabled.load(std::memory_order_relaxed); }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
  // On a change: enabled-changed, then setting-changed.
  void SetEnabled(bool enabled) override;
  Core::IEventProvider& GetSettingChangedEvent() override { return m_settingChangedEvent; }

  // False when a write failed.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // A missing "enabled" keeps the flag. Notifies as SetEnabled would. False
  // when a key was missing.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  std::atomic<bool> m_enabled{true};
  System::CMTEventProvider m_enabledChangedEvent;
  System::CMTEventProvider m_settingChangedEvent;
};

} // namespace Tessel::Audio::Plugin
