#pragma once

#include "binding/TConstCaptureValueWrapper.h"
#include "datamodel/TICaptureObjectWrapper.h"

namespace Tessel::DataModel {

// Publishes one property of any object as an editable float parameter: the
// read-only wrapper of the same target and getter, plus a setter taking
// SetterValue (float, int, bool, or an enumeration or its int) and, for a
// target that knows user gestures, begin- and end-capture member functions.
//
// SetValue passes every value to the setter, converted (see ToSetterValue),
// without comparing, clamping or looking at the capture state; limiting is
// the target's business. The wrapper announces the change itself only when
// the target has no value-changed provider; otherwise the target's own event
// comes back through the relay.
//
// The capture state is one flag, not a count. When the target has a
// capture-begin provider and a begin member was given, the wrapper leaves the
// flag and the notifications to the relays, so it is captured only once the
// target says so; in every other case BeginCapture and EndCapture keep the
// flag themselves and notify only when it changes. Whether capture members
// were given is judged by begin alone: callers give both or neither.
//
// After Disconnect no target member runs any more: SetValue only notifies and
// the capture operations work on the flag alone.
//
// Threads: as the read-only wrapper; the operations call the target on the
// caller's thread. Nothing allocates after construction.
template <typename Target, typename IConstXInfo, typename CXInfo, typename Value, typename SetterValue,
          typename EventProvider = Core::CEventProvider>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<Target, IConstXInfo, CXInfo, Value, EventProvider>,
                             public virtual TICaptureObjectWrapper<float, IConstXInfo>
{
  using Base = TConstCaptureValueWrapper<Target, IConstXInfo, CXInfo, Value, EventProvider>;
  static_assert(std::is_same_v<TCaptureWrapperValue<IConstXInfo>, float>,
                "a read-write wrapper publishes a parameter, never a string");

public:
  using typename Base::Getter;
  // Members of Target, or of one of its bases.
  using Setter = TTargetMember<Target, void(SetterValue)>;
  using CaptureMember = TTargetMember<Target, void()>;

  // The setter is required; begin and end may be null, the providers too.
  TCaptureValueWrapper(Target* target, Getter getter, Setter setter, CaptureMember begin, CaptureMember end,
                       EventProvider* valueChangedEvent, EventProvider* captureBeginEvent,
                       EventProvider* captureEndEvent)
    : Base(target, getter, valueChangedEvent, captureBeginEvent, captureEndEvent),
      m_setter(setter),
      m_begin(begin),
      m_end(end)
  {
  }

  void SetValue(float value) override
  {
    if (Target* const target = this->m_target)
      m_setter(*target, ToSetterValue<SetterValue>(value));
    if (this->m_targetValueChangedEvent == nullptr)
      this->m_valueChangedEvent.Notify();
  }

  void BeginCapture() override
  {
    Target* const target = this->m_target;
    if (m_begin.IsSet() && target != nullptr)
      m_begin(*target);
    if (m_begin.IsSet() && this->m_targetCaptureBeginEvent != nullptr)
      return; // the relay follows the target's own event
    if (this->m_capturing)
      return;
    this->m_capturing = true;
    this->m_captureBeginEvent.Notify();
  }

  void EndCapture() override
  {
    Target* const target = this->m_target;
    if (m_end.IsSet() && target != nullptr)
      m_end(*target);
    if (m_begin.IsSet() && this->m_targetCaptureEndEvent != nullptr)
      return; // the relay follows the target's own event
    if (!this->m_capturing)
      return;
    this->m_capturing = false;
    this->m_captureEndEvent.Notify();
  }

private:
  Setter m_setter;
  CaptureMember m_begin;
  CaptureMember m_end;
};

} // namespace Tessel::DataModel
