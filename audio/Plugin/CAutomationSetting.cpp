/*
 * Holds an on/off flag, stores it and tells listeners when it changes. SetEnabled is the path that
 * notifies, and DeSerialize goes through it; construction and assignment write the flag directly.
 */
#include "audio/Plugin/CAutomationSetting.h"

#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Audio::Plugin {

CAutomationSetting::CAutomationSetting(const CAutomationSetting& other)
  : Core::IConstEnable(), Core::IEnable(), IAutomationSetting(), Serialization::ISerialize(),
    Serialization::IDeSerialize(), Serialization::ISerializable(), m_enabled(other.IsEnabled())
{
}

CAutomationSetting::CAutomationSetting(const IAutomationSetting& other) : m_enabled(other.IsEnabled()) {}

CAutomationSetting& CAutomationSetting::operator=(const CAutomationSetting& other)
{
  // The cast selects the interface overload; without it this operator would call itself.
  return *this = static_cast<const IAutomationSetting&>(other);
}

CAutomationSetting& CAutomationSetting::operator=(const IAutomationSetting& other)
{
  m_enabled.store(other.IsEnabled(), std::memory_order_relaxed);
  return *this;
}

CAutomationSetting::~CAutomationSetting() = default;

void CAutomationSetting::SetEnabled(bool enabled)
{
  if (enabled == IsEnabled())
    return;
  m_enabled.store(enabled, std::memory_order_relaxed);
  // The flag is stored before either event, so listeners already read the new value.
  m_enabledChangedEvent.Notify();
  m_settingChangedEvent.Notify();
}

bool CAutomationSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
  static constexpr int kVersion = 1;
  bool ok = stream.WriteInt("version", kVersion);
  // The write stands left of && so that it is still made after a failed one.
  ok = stream.WriteBool("enabled", IsEnabled()) && ok;
  return ok;
}

bool CAutomationSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
  int version = 0;
  bool ok = stream.ReadInt("version", version);
  // Starting from the current flag makes a missing key no change, so SetEnabled then returns
  // without notifying.
  bool enabled = IsEnabled();
  ok = stream.ReadBool("enabled", enabled) && ok;
  SetEnabled(enabled);
  return ok;
}

} // namespace Tessel::Audio::Plugin
