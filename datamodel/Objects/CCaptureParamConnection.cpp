/*
 * Keeps two parameters in step by listening to both. A value change at either end reaches
 * UpdateSecond or UpdateFirst, which hand both ends to Propagate; that converts the value with Map
 * and writes the other end, while a depth count decides whether the notification of that write may
 * run back. Gestures take a separate path through the four capture handlers, with two flags for
 * the gestures begun here. Replacing an end and resuming both go through SetEnabled, so the old
 * ends are released before new ones are used.
 */
#include "datamodel/Objects/CCaptureParamConnection.h"

#include "math/FunctionsLibrary.h"
#include "math/ResponseCurves.h"

namespace Tessel::DataModel::Objects {

CCaptureParamConnection::CCaptureParamConnection(Param* second, Param* first)
  : m_first(first),
    m_second(second),
    m_firstValueCommand(this, &CCaptureParamConnection::UpdateSecond),
    m_firstCaptureBeginCommand(this, &CCaptureParamConnection::OnFirstCaptureBegin),
    m_firstCaptureEndCommand(this, &CCaptureParamConnection::OnFirstCaptureEnd),
    m_secondValueCommand(this, &CCaptureParamConnection::UpdateFirst),
    m_secondCaptureBeginCommand(this, &CCaptureParamConnection::OnSecondCaptureBegin),
    m_secondCaptureEndCommand(this, &CCaptureParamConnection::OnSecondCaptureEnd)
{
  // The two function pointers have no initialiser and Map dereferences them unchecked, so both
  // must be set here.
  Math::GetResponseCurveFunctions(kParamValueCurveLinear, m_responseFunction, m_inverseResponseFunction);
}

CCaptureParamConnection::~CCaptureParamConnection()
{
  // The parameters' events refer to the command members, so the listeners must go before those are
  // destroyed. The ends of an enabled connection must still be alive here.
  SetEnabled(false);
}

void CCaptureParamConnection::SetParam1(Param* param)
{
  const bool enabled = m_enabled;
  // The old end is released while m_first still points to it, because ending a passed-on gesture
  // uses that pointer. The enabled flag survives a null end: there are no listeners then, and
  // setting the missing end later attaches them.
  SetEnabled(false);
  m_first = param;
  SetEnabled(enabled);
}

void CCaptureParamConnection::SetParam2(Param* param)
{
  const bool enabled = m_enabled;
  SetEnabled(false);
  m_second = param;
  SetEnabled(enabled);
}

void CCaptureParamConnection::SetEnabled(bool enabled)
{
  const bool wasEnabled = m_enabled;
  if (m_first != nullptr && m_second != nullptr)
  {
    if (enabled)
    {
      if (wasEnabled)
        return;
      // Passed on before any listener is attached, so the second end's begin notification is not
      // heard here.
      if (m_first->IsCaptured())
        OnFirstCaptureBegin();
      AddListeners(*m_first, m_firstValueCommand, m_firstCaptureBeginCommand, m_firstCaptureEndCommand);
      m_listenedFirst = m_first;
      if (!m_first->IsCaptured() && m_second->IsCaptured())
        OnSecondCaptureBegin();
      AddListeners(*m_second, m_secondValueCommand, m_secondCaptureBeginCommand, m_secondCaptureEndCommand);
      m_listenedSecond = m_second;
      m_enabled = true;
      // Recorded before UpdateSecond, so that difference mode sees a change of zero and, rounding
      // aside, leaves the second end where it is.
      m_lastFirst = m_first->GetValue();
      m_lastSecond = m_second->GetValue();
      UpdateSecond();
    }
    else
    {
      // Listeners go first, so the EndCapture calls below do not come back as notifications. The
      // names cross: OnFirstCaptureEnd ends the gesture held on the second end.
      RemoveListeners();
      if (m_secondCaptured)
        OnFirstCaptureEnd();
      if (m_firstCaptured)
        OnSecondCaptureEnd();
    }
  }
  m_enabled = enabled;
  if (enabled != wasEnabled)
    m_enabledChangedEvent.Notify();
}

void CCaptureParamConnection::SetPaused(bool paused)
{
  if (paused == m_paused)
    return;
  m_paused = paused;
  // m_paused is already cleared, so the UpdateSecond inside SetEnabled gets through Propagate.
  // Enabling afresh also records the current values, so difference mode does not replay changes
  // made during the pause.
  if (!paused && m_enabled)
  {
    SetEnabled(false);
    SetEnabled(true);
  }
}

void CCaptureParamConnection::Disconnect()
{
  SetParam1(nullptr);
  SetParam2(nullptr);
}

void CCaptureParamConnection::SetDiffMode(bool diffMode)
{
  if (diffMode == m_diffMode)
    return;
  m_diffMode = diffMode;
  if (!diffMode && m_enabled)
    UpdateSecond();
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
  if (normalized == m_normalized)
    return;
  m_normalized = normalized;
  if (m_enabled)
    UpdateSecond();
}

void CCaptureParamConnection::SetReverse(bool reverse)
{
  if (reverse == m_reverse)
    return;
  m_reverse = reverse;
  if (m_enabled)
    UpdateSecond();
  m_reverseChangedEvent.Notify();
}

void CCaptureParamConnection::SetResponseCurve(int kind)
{
  Math::GetResponseCurveFunctions(static_cast<EParamValueCurve>(kind), m_responseFunction, m_inverseResponseFunction);
  if (m_enabled)
    UpdateSecond();
}

// A gesture passes to the other end only when that end is free, and the
// connection ends only the gestures it began: the other end's own
// notification of the gesture passed to it then finds this end captured and
// does not claim it back.
void CCaptureParamConnection::OnFirstCaptureBegin()
{
  if (m_second->IsCaptured())
    return;
  m_secondCaptured = true;
  m_second->BeginCapture();
}

void CCaptureParamConnection::OnFirstCaptureEnd()
{
  if (!m_secondCaptured)
    return;
  // Cleared before the call, so a notification arriving during EndCapture cannot end the gesture
  // twice.
  m_secondCaptured = false;
  m_second->EndCapture();
}

void CCaptureParamConnection::OnSecondCaptureBegin()
{
  if (m_first->IsCaptured())
    return;
  m_firstCaptured = true;
  m_first->BeginCapture();
}

void CCaptureParamConnection::OnSecondCaptureEnd()
{
  if (!m_firstCaptured)
    return;
  m_firstCaptured = false;
  m_first->EndCapture();
}

void CCaptureParamConnection::UpdateSecond()
{
  if (m_first != nullptr && m_second != nullptr)
    Propagate(*m_first, *m_second, m_lastFirst, true);
}

void CCaptureParamConnection::UpdateFirst()
{
  if (m_first != nullptr && m_second != nullptr)
    Propagate(*m_second, *m_first, m_lastSecond, false);
}

void CCaptureParamConnection::AddListeners(Param& param, Core::ICommand& valueChanged, Core::ICommand& captureBegin,
                                           Core::ICommand& captureEnd)
{
  param.GetValueChangedEvent().AddListener(valueChanged);
  param.GetCaptureBeginEvent().AddListener(captureBegin);
  param.GetCaptureEndEvent().AddListener(captureEnd);
}

void CCaptureParamConnection::RemoveListeners()
{
  if (m_listenedFirst != nullptr)
  {
    m_listenedFirst->GetValueChangedEvent().RemoveListener(&m_firstValueCommand);
    m_listenedFirst->GetCaptureBeginEvent().RemoveListener(&m_firstCaptureBeginCommand);
    m_listenedFirst->GetCaptureEndEvent().RemoveListener(&m_firstCaptureEndCommand);
    m_listenedFirst = nullptr;
  }
  if (m_listenedSecond != nullptr)
  {
    m_listenedSecond->GetValueChangedEvent().RemoveListener(&m_secondValueCommand);
    m_listenedSecond->GetCaptureBeginEvent().RemoveListener(&m_secondCaptureBeginCommand);
    m_listenedSecond->GetCaptureEndEvent().RemoveListener(&m_secondCaptureEndCommand);
    m_listenedSecond = nullptr;
  }
}

void CCaptureParamConnection::Propagate(Param& from, Param& to, float last, bool forward)
{
  if (m_paused)
    return;
  ++m_depth;
  // A write at depth 1 makes the other end notify, which arrives here at depth 2. That call is
  // dropped unless the connection is constrained and outside difference mode.
  const bool nested = m_constrained && !m_diffMode;
  if (m_depth == 1 || nested)
  {
    // With an identity mapping, a move of "from" from 2 to 5 takes "to" from 10 to 13, keeping the
    // offset between them.
    if (m_diffMode)
      to.SetValue(to.GetValue() + Map(from, to, from.GetValue(), forward) - Map(from, to, last, forward));
    else
    {
      const float y = Map(from, to, from.GetValue(), forward);
      to.SetValue(y);
      // The end clamped what it was given: the other end takes the value
      // that maps from what was accepted.
      if (to.GetValue() != y && m_constrained && m_depth <= 1)
        Propagate(to, from, 0.0f, !forward);
    }
    // Both are refreshed, since the end just written would otherwise count this write as part of
    // its own next move.
    m_lastFirst = m_first->GetValue();
    m_lastSecond = m_second->GetValue();
  }
  --m_depth;
}

float CCaptureParamConnection::Map(Param& from, Param& to, float x, bool forward) const
{
  const Math::IFunction& function = forward ? *m_responseFunction : *m_inverseResponseFunction;
  const IConstParamInfo& fromInfo = from.GetInfo();
  const IConstParamInfo& toInfo = to.GetInfo();
  // Forth: curve, then reverse. Back: reverse undone, then the inverse curve.
  if (!m_normalized)
  {
    // Both directions mirror within the second end's range. With an identity curve and a second
    // range of 0..10, 3 goes forth as 7 and 7 comes back as 3.
    if (m_reverse && !forward)
      x = fromInfo.GetMin() + fromInfo.GetMax() - x;
    const float y = function.Evaluate(x);
    return m_reverse && forward ? toInfo.GetMin() + toInfo.GetMax() - y : y;
  }
  float n = Math::FunctionsLibrary::Normalize(x, fromInfo.GetMin(), fromInfo.GetMax());
  if (m_reverse && !forward)
    n = 1.0f - n;
  float y = function.Evaluate(n);
  if (m_reverse && forward)
    y = 1.0f - y;
  if (y > 1.0f)
    y = 1.0f;
  // Written as a negation so that NaN, which fails every comparison, also becomes 0 and lands on
  // the range's minimum.
  if (!(y >= 0.0f))
    y = 0.0f;
  return Math::FunctionsLibrary::Denormalize(y, toInfo.GetMin(), toInfo.GetMax());
}

} // namespace Tessel::DataModel::Objects
