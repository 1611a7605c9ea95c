/*
 * Stores the fields of a control change in relaxed atomics and fires the changed event only when a
 * stored value differs, or when SetMessage is forced.
 */
#include "audio/Plugin/CMIDICCMessage.h"

namespace Tessel::Audio::Plugin {

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

bool Store(std::atomic<int>& field, int value)
{
  if (field.load(kRelaxed) == value)
    return false;
  field.store(value, kRelaxed);
  return true;
}

} // namespace

CMIDICCMessage::~CMIDICCMessage() = default;

void CMIDICCMessage::SetChannel(int channel)
{
  if (Store(m_channel, channel))
    m_changedEvent.Notify();
}

void CMIDICCMessage::SetNumber(int number)
{
  if (Store(m_number, number))
    m_changedEvent.Notify();
}

void CMIDICCMessage::SetValue(int value)
{
  if (Store(m_value, value))
    m_changedEvent.Notify();
}

void CMIDICCMessage::SetMessage(const IConstMIDICCMessage& source, bool force)
{
  const int value = source.GetValue();
  const int channel = source.GetChannel();
  const int number = source.GetNumber();
  bool changed = Store(m_value, value);
  // Store stands before the || so that it runs even when an earlier field has already changed.
  changed = Store(m_channel, channel) || changed;
  changed = Store(m_number, number) || changed;
  // The single event comes after all three stores; force reports a repeated, identical message
  // too.
  if (changed || force)
    m_changedEvent.Notify();
}

} // namespace Tessel::Audio::Plugin
