/*
 * Carries a source value to the target through a replaceable function. Update reads the source,
 * converts with Map and writes either the result or, in difference mode, the change in the result
 * since the last recorded source value. The setters alter the mapping and then call Reconfigured,
 * which asks for a transfer unless the link is modify-only.
 */
#include "datamodel/Objects/CCaptureParamLink.h"

#include "math/FunctionsLibrary.h"
#include "math/ResponseCurves.h"
#include "math/TFunction.h"

namespace Tessel::DataModel::Objects {

namespace {

const Math::IFunction* Identity()
{
  return &Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance();
}

} // namespace

CCaptureParamLink::CCaptureParamLink(ConstParam* source, Param* target)
  : TCaptureObjectLink(source, target), m_function(Identity(), 0)
{
}

CCaptureParamLink::~CCaptureParamLink() = default;

void CCaptureParamLink::SetFunction(const Math::IFunction* function, int owned)
{
  // The identity stands in for null because Map dereferences the held function without a check.
  // Flag 0 keeps the shared instance from being deleted.
  if (function == nullptr)
    m_function.Set(Identity(), 0);
  else
    m_function.Set(function, owned);
  Reconfigured();
}

void CCaptureParamLink::SetResponseCurve(int kind)
{
  const Math::IFunction* curve = nullptr;
  const Math::IFunction* inverse = nullptr;
  Math::GetResponseCurveFunctions(static_cast<EParamValueCurve>(kind), curve, inverse);
  m_function.Set(curve, 0);
  Reconfigured();
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
  if (normalized == m_normalized)
    return;
  m_normalized = normalized;
  Reconfigured();
}

void CCaptureParamLink::SetDiffMode(bool diffMode)
{
  if (diffMode == m_diffMode)
    return;
  m_diffMode = diffMode;
  // The target may have drifted while only differences were applied, so leaving the mode writes
  // the full mapped value again.
  if (!diffMode)
    Reconfigured();
}

void CCaptureParamLink::SetReverse(bool reverse)
{
  if (reverse == m_reverse)
    return;
  m_reverse = reverse;
  Reconfigured();
  m_reverseChangedEvent.Notify();
}

void CCaptureParamLink::Reconfigured()
{
  // Only a connected link writes: a disabled or paused one takes the new
  // mapping when it connects (in difference mode a transfer from a stale
  // last value would move the target by a change that never happened).
  if (!IsModifyOnly())
    OnSourceValueChanged();
}

void CCaptureParamLink::OnEnable()
{
  if (ConstParam* source = GetSource())
    m_lastSourceValue = source->GetValue();
}

void CCaptureParamLink::Update()
{
  ConstParam* source = GetSource();
  if (source == nullptr)
    return;
  const float x = source->GetValue();
  Param* target = GetTarget();
  if (target != nullptr && !(IsModifyOnly() && x == m_lastSourceValue))
  {
    // Reversal turns the direction round: with the identity, a target range of 0..10 and a source
    // going from 2 to 5, Map goes from 8 to 5 and the target moves by -3.
    if (m_diffMode)
      target->SetValue(target->GetValue() + Map(x) - Map(m_lastSourceValue));
    else
      target->SetValue(Map(x));
  }
  // Stored after the write, which still needs the old value, and also when there is no target or
  // the write was skipped.
  m_lastSourceValue = x;
}

float CCaptureParamLink::Map(float x)
{
  const Math::IFunction& function = *m_function.GetObject();
  const IConstParamInfo& to = GetTarget()->GetInfo();
  if (!m_normalized)
  {
    const float y = function.Evaluate(x);
    return m_reverse ? to.GetMin() + to.GetMax() - y : y;
  }
  const IConstParamInfo& from = GetSource()->GetInfo();
  // For example, with f(x) = x * x, a source range of 0..10 and a target range of 0..100, 5
  // becomes 0.5, then 0.25, then 0.75 if reversed, and ends as 75.
  float y = function.Evaluate(Math::FunctionsLibrary::Normalize(x, from.GetMin(), from.GetMax()));
  if (m_reverse)
    y = 1.0f - y;
  if (y > 1.0f)
    y = 1.0f;
  if (!(y >= 0.0f))
    y = 0.0f;
  return Math::FunctionsLibrary::Denormalize(y, to.GetMin(), to.GetMax());
}

} // namespace Tessel::DataModel::Objects
