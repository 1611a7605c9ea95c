#pragma once

#include <atomic>

#include "audio/Plugin/IMIDICCSetting.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/System/CMTEventProvider.h"

namespace Tessel::Audio::Plugin {

// The stored MIDI control-change mapping of one parameter. A new setting is
// disabled, on channel 0, controller 0, with min = max = 0 and the Linear
// curve. The values are atomics: the audio thread reads them while the GUI
// thread sets or reads them. The events are thread-safe providers, notified
// on the thread that made the change.
//
// Stored form, in this key order: "channel", "version" (1), "number",
// "enabled", "curve" (the curve's persistent name), "min", "max".
//
// Copies (construction and assignment) take the values only: listeners stay
// with their setting, and assignment fires no event.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ISerializable
{
public:
  static constexpr char kClassGUID[] = "{F6541269-6409-4db8-B203-22D1BA7AD106}";

  CMIDICCSetting();
  CMIDICCSetting(const CMIDICCSetting& other);
  explicit CMIDICCSetting(const IMIDICCSetting& other);
  CMIDICCSetting& operator=(const CMIDICCSetting& other);
  CMIDICCSetting& operator=(const IMIDICCSetting& other);
  ~CMIDICCSetting() override;

  bool IsEnabled() const override { return m_enabled.load(std::memory_order_relaxed); }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }
  // On a change: enabled-changed, then setting-changed.
  void SetEnabled(bool enabled) override;

  int GetChannel() const override { return m_channel.load(std::memory_order_relaxed); }
  void SetChannel(int channel) override;
  int GetNumber() const override { return m_number.load(std::memory_order_relaxed); }
  void SetNumber(int number) override;
  DataModel::Objects::EParamValueCurve GetCurve() const override { return m_curve.load(std::memory_order_relaxed); }
  // A kind outside the known ones is refused with a message on stderr.
  void SetCurve(DataModel::Objects::EParamValueCurve curve) override;
  float GetMin() const override { return m_min.load(std::memory_order_relaxed); }
  void SetMin(float min) override;
  float GetMax() const override { return m_max.load(std::memory_order_relaxed); }
  void SetMax(float max) override;
  Core::IEventProvider& GetSettingChangedEvent() override { return m_settingChangedEvent; }

  // Writes every key; false when a write failed or the curve is outside
  // 0..12 (its key is then left out).
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Reads every key present; a missing one keeps its value, a missing or
  // unknown curve name gives Linear. Then notifies as the setters would (once
  // each). False when a key was missing or the curve name unknown.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  virtual const char* GetClassGUID() const;

private:
  void CopyValues(const IMIDICCSetting& other);

  std::atomic<int> m_channel{0};
  std::atomic<int> m_number{0};
  std::atomic<bool> m_enabled{false};
  std::atomic<float> m_min{0.0f};
  std::atomic<float> m_max{0.0f};
  std::atomic<DataModel::Objects::EParamValueCurve> m_curve{DataModel::Objects::kParamValueCurveLinear};
  System::CMTEventProvider m_enabledChangedEvent;
  System::CMTEventProvider m_settingChangedEvent;
};

} // namespace Tessel::Audio::Plugin
