/*
 * Keeps one control-change mapping in independent atomics and tells listeners about changes. Each
 * setter goes through Store, which reports whether the value differed, so setting the same value
 * again fires nothing. CopyValues bypasses Store and stays silent, while DeSerialize collects the
 * differences and notifies at the end. The curve is written by name and looked up by name on
 * reading, so its number must stay inside the name table; SetCurve, CopyValues and DeSerialize all
 * keep to that.
 */
#include "audio/Plugin/CMIDICCSetting.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Audio::Plugin {

using DataModel::Objects::EParamValueCurve;
using DataModel::Objects::kParamValueCurveCount;
using DataModel::Objects::kParamValueCurveLinear;
using DataModel::Objects::ParamValueCurveNames;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                std::atomic<float>::is_always_lock_free && std::atomic<EParamValueCurve>::is_always_lock_free,
              "the audio thread reads the values without a lock");

namespace {

// Created as itself only: nothing asks for it through an interface GUID.
const Runtime::TObjectRegistration<CMIDICCSetting> s_registration;

constexpr auto kRelaxed = std::memory_order_relaxed;

// The kind whose persistent name is exactly name; false when none is.
bool FindCurve(const char* name, EParamValueCurve& curve)
{
  // strcmp must not be given a null pointer.
  if (name == nullptr)
    return false;
  // A name's position in the table is the kind's enum value, so table and enum must keep the same
  // order.
  for (int i = 0; i < kParamValueCurveCount; ++i)
  {
    if (std::strcmp(name, ParamValueCurveNames[i]) == 0)
    {
      curve = static_cast<EParamValueCurve>(i);
      return true;
    }
  }
  return false;
}

bool IsKnownCurve(EParamValueCurve curve)
{
  return curve >= 0 && curve < kParamValueCurveCount;
}

// Stores value in field; true when it differed (floats compared exactly).
template <typename T>
bool Store(std::atomic<T>& field, T value)
{
  // NaN never equals itself, so storing NaN over NaN still counts as a change, while -0.0 over 0.0
  // does not.
  if (field.load(kRelaxed) == value)
    return false;
  field.store(value, kRelaxed);
  return true;
}

} // namespace

CMIDICCSetting::CMIDICCSetting() = default;

// Names the virtual bases so that they are default-constructed, and leaves the two event members
// at their defaults, which keeps the other setting's listeners out of the copy.
CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other)
  : Core::IConstEnable(), Core::IEnable(), IMIDICCSetting(), Serialization::ISerialize(),
    Serialization::IDeSerialize(), Serialization::ISerializable()
{
  CopyValues(other);
}

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& other)
{
  CopyValues(other);
}

CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& other)
{
  // The cast selects the overload for the interface; without it this operator would call itself
  // forever.
  return *this = static_cast<const IMIDICCSetting&>(other);
}

CMIDICCSetting& CMIDICCSetting::operator=(const IMIDICCSetting& other)
{
  CopyValues(other);
  return *this;
}

CMIDICCSetting::~CMIDICCSetting() = default;

void CMIDICCSetting::CopyValues(const IMIDICCSetting& other)
{
  m_channel.store(other.GetChannel(), kRelaxed);
  m_number.store(other.GetNumber(), kRelaxed);
  m_enabled.store(other.IsEnabled(), kRelaxed);
  // Another implementation may hold any number: an unknown kind behaves as
  // Linear, and is stored as that so that the copy stays writable.
  m_curve.store(IsKnownCurve(other.GetCurve()) ? other.GetCurve() : kParamValueCurveLinear, kRelaxed);
  m_min.store(other.GetMin(), kRelaxed);
  m_max.store(other.GetMax(), kRelaxed);
}

void CMIDICCSetting::SetEnabled(bool enabled)
{
  if (!Store(m_enabled, enabled))
    return;
  // The new value is already stored here, so listeners of either event read it.
  m_enabledChangedEvent.Notify();
  m_settingChangedEvent.Notify();
}

void CMIDICCSetting::SetChannel(int channel)
{
  if (Store(m_channel, channel))
    m_settingChangedEvent.Notify();
}

void CMIDICCSetting::SetNumber(int number)
{
  if (Store(m_number, number))
    m_settingChangedEvent.Notify();
}

void CMIDICCSetting::SetCurve(EParamValueCurve curve)
{
  // A kind that has no stored name would make the setting, and the state
  // holding it, unwritable.
  if (!IsKnownCurve(curve))
  {
    std::fprintf(stderr, "MIDI CC setting: curve kind %d is none of the %d kinds; the curve is left as it was\n",
                 static_cast<int>(curve), kParamValueCurveCount);
    return;
  }
  if (Store(m_curve, curve))
    m_settingChangedEvent.Notify();
}

// Min and max are stored independently: neither setter compares it with the other, so max may lie
// below min.
void CMIDICCSetting::SetMin(float min)
{
  if (Store(m_min, min))
    m_settingChangedEvent.Notify();
}

void CMIDICCSetting::SetMax(float max)
{
  if (Store(m_max, max))
    m_settingChangedEvent.Notify();
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
  static constexpr int kVersion = 1;
  // Every key is written even after a failure.
  bool ok = stream.WriteInt("channel", GetChannel());
  ok = stream.WriteInt("version", kVersion) && ok;
  ok = stream.WriteInt("number", GetNumber()) && ok;
  ok = stream.WriteBool("enabled", IsEnabled()) && ok;
  // Read once into a local, so the range check and the table index use the same value even if
  // another thread sets the curve in between.
  const int curve = GetCurve();
  if (curve >= 0 && curve < kParamValueCurveCount)
    ok = stream.WriteString("curve", ParamValueCurveNames[curve]) && ok;
  else
    ok = false;
  ok = stream.WriteFloat("min", GetMin()) && ok;
  ok = stream.WriteFloat("max", GetMax()) && ok;
  return ok;
}

bool CMIDICCSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
  int version = 0;
  // A missing version makes the result false, but the other keys are still read and applied.
  bool ok = stream.ReadInt("version", version);

  // Each local starts with the current value, which is what gets stored back when its key is
  // missing.
  int channel = GetChannel();
  ok = stream.ReadInt("channel", channel) && ok;
  int number = GetNumber();
  ok = stream.ReadInt("number", number) && ok;
  bool enabled = IsEnabled();
  ok = stream.ReadBool("enabled", enabled) && ok;

  // Starts at Linear and not at the current curve, so a missing or unknown name resets the kind.
  EParamValueCurve curve = kParamValueCurveLinear;
  char* name = nullptr;
  if (stream.ReadString("curve", name))
  {
    // The string read becomes ours as an array; the unique_ptr frees it at the end of this block.
    const std::unique_ptr<char[]> owned(name);
    ok = FindCurve(name, curve) && ok;
  }
  else
  {
    ok = false;
  }

  float min = GetMin();
  ok = stream.ReadFloat("min", min) && ok;
  float max = GetMax();
  ok = stream.ReadFloat("max", max) && ok;

  // All fields are stored before any event fires, so a listener sees the complete new setting and
  // not a half-read one.
  bool changed = Store(m_channel, channel);
  changed = Store(m_number, number) || changed;
  // Kept apart from changed because this field also has an event of its own.
  const bool enabledChanged = Store(m_enabled, enabled);
  changed = Store(m_curve, curve) || changed;
  changed = Store(m_min, min) || changed;
  changed = Store(m_max, max) || changed;

  if (enabledChanged)
    m_enabledChangedEvent.Notify();
  // One event covers all fields: a new channel, number and min together notify once.
  if (changed || enabledChanged)
    m_settingChangedEvent.Notify();
  return ok;
}

const char* CMIDICCSetting::GetClassGUID() const
{
  return kClassGUID;
}

} // namespace Tessel::Audio::Plugin
