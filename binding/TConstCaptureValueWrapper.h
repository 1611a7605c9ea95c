#pragma once

#include <atomic>
#include <type_traits>

#include "binding/CaptureValueConversion.h"
#include "binding/TTargetMember.h"
#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel {

// The value type a capture value wrapper publishes for an info interface: a
// text for a string info, a float for every parameter info.
template <typename IConstXInfo>
using TCaptureWrapperValue =
  std::conditional_t<std::is_same_v<IConstXInfo, Objects::IConstStringInfo>, const char*, float>;

// Publishes one getter of any object (a widget, a layout cell, a parameter
// info, a MIDI setting) as a read-only model object: a float parameter
// described by a CParamInfo, or a string described by a CStringInfo. The
// target needs to implement no model interface.
//
// The wrapper stores no value: every read calls the getter and converts its
// result (see ToPublishedValue). What the target signals through its own
// value-changed, capture-begin and capture-end providers is relayed to the
// wrapper's own three providers, to which the model's listeners subscribe, so
// they stay subscribed when the target is let go. EventProvider is whatever
// provider type the target hands out (CEventProvider, CMTEventProvider, or
// IEventProvider for a target that hands out only the interface); the
// wrapper's own providers are always plain CEventProvider.
//
// The creator configures the embedded info through GetConfigurableInfo. The
// wrapper owns neither the target nor its providers, and does not notice
// their destruction: it must be disconnected before either goes (the skin
// model's DisconnectAll does it for the wrappers it holds). Disconnect is
// final and silent; from then on reads give the info's default.
//
// Threads: no lock. Reads and Disconnect run on the caller's thread; a relay
// runs on the thread on which the target notifies, and the wrapper's own
// events fire there, synchronously. With CMTEventProvider the target's
// providers keep their own lock while the relays are added, removed and
// notified. After construction nothing allocates.
template <typename Target, typename IConstXInfo, typename CXInfo, typename Value,
          typename EventProvider = Core::CEventProvider>
class TConstCaptureValueWrapper
  : public virtual TIConstCaptureObjectWrapper<TCaptureWrapperValue<IConstXInfo>, IConstXInfo>
{
  using Self = TConstCaptureValueWrapper;
  using CRelay = Core::TCommand<Self>;

public:
  using PublishedValue = TCaptureWrapperValue<IConstXInfo>;
  // A const member of Target, or of one of its bases, returning Value.
  using Getter = TTargetMember<Target, Value() const>;

  // Any of the three providers may be null: that event is then never
  // relayed. The target's capture state is not asked; nothing fires.
  TConstCaptureValueWrapper(Target* target, Getter getter, EventProvider* valueChangedEvent,
                            EventProvider* captureBeginEvent, EventProvider* captureEndEvent)
    : m_target(target),
      m_getter(getter),
      m_targetCaptureBeginEvent(captureBeginEvent),
      m_targetCaptureEndEvent(captureEndEvent),
      m_targetValueChangedEvent(valueChangedEvent),
      m_valueChangedRelay(this, &Self::OnTargetValueChanged),
      m_captureBeginRelay(this, &Self::OnTargetCaptureBegin),
      m_captureEndRelay(this, &Self::OnTargetCaptureEnd)
  {
    if (m_targetCaptureBeginEvent != nullptr)
      m_targetCaptureBeginEvent->AddListener(&m_captureBeginRelay);
    if (m_targetCaptureEndEvent != nullptr)
      m_targetCaptureEndEvent->AddListener(&m_captureEndRelay);
    if (m_targetValueChangedEvent != nullptr)
      m_targetValueChangedEvent->AddListener(&m_valueChangedRelay);
  }

  TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
  TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;

  // Silent: removes the relays from the providers still set.
  ~TConstCaptureValueWrapper() override { RemoveRelays(); }

  // Lets go of the target and its providers for good, without an event;
  // clears the capture flag. Harmless twice.
  void Disconnect() override
  {
    RemoveRelays();
    m_target = nullptr;
    m_targetCaptureBeginEvent = nullptr;
    m_targetCaptureEndEvent = nullptr;
    m_targetValueChangedEvent = nullptr;
    m_capturing = false;
  }

  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  IConstXInfo& GetInfo() override { return m_info; }
  // For the creator, to configure the info once built.
  CXInfo& GetConfigurableInfo() { return m_info; }

  // The getter's result, converted; without a target the info's default (a
  // string's default text, never null). A string getter's pointer is passed
  // on as it is, null included.
  PublishedValue GetValue() const override
  {
    if (m_target == nullptr)
      return m_info.GetDefault();
    return ToPublishedValue(m_getter(*m_target));
  }

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_capturing; }

  // The relays. Each runs when the target's provider notifies. The capture
  // relays set the flag, whatever it was, before notifying, so listeners see
  // the new state.
  void OnTargetValueChanged() { m_valueChangedEvent.Notify(); }
  void OnTargetCaptureBegin()
  {
    m_capturing = true;
    m_captureBeginEvent.Notify();
  }
  void OnTargetCaptureEnd()
  {
    m_capturing = false;
    m_captureEndEvent.Notify();
  }

protected:
  void RemoveRelays()
  {
    if (m_targetCaptureBeginEvent != nullptr)
      m_targetCaptureBeginEvent->RemoveListener(static_cast<Core::ICommand*>(&m_captureBeginRelay));
    if (m_targetCaptureEndEvent != nullptr)
      m_targetCaptureEndEvent->RemoveListener(static_cast<Core::ICommand*>(&m_captureEndRelay));
    if (m_targetValueChangedEvent != nullptr)
      m_targetValueChangedEvent->RemoveListener(static_cast<Core::ICommand*>(&m_valueChangedRelay));
  }

  CXInfo m_info;
  // Null once disconnected.
  Target* m_target;
  Getter m_getter;
  EventProvider* m_targetCaptureBeginEvent;
  EventProvider* m_targetCaptureEndEvent;
  EventProvider* m_targetValueChangedEvent;
  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  CRelay m_valueChangedRelay;
  CRelay m_captureBeginRelay;
  CRelay m_captureEndRelay;
  // Set by the relays, which run on the target's notifying thread.
  std::atomic<bool> m_capturing{false};
  static_assert(std::atomic<bool>::is_always_lock_free);
};

} // namespace Tessel::DataModel
