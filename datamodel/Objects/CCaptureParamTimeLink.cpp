/*
 * Glides a target to its source's value: Start fixes both ends of the glide and Step writes a
 * point between them.
 */
#include "datamodel/Objects/CCaptureParamTimeLink.h"

#include <algorithm>

namespace Tessel::DataModel::Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider* timerProvider, ConstParam* source, Param* target)
  : TCaptureObjectTimeLink(timerProvider, source, target)
{
}

bool CCaptureParamTimeLink::Start()
{
  ConstParam* source = GetSource();
  Param* target = GetTarget();
  if (source == nullptr || target == nullptr)
    return false;
  const IConstParamInfo& range = target->GetInfo();
  m_startValue = target->GetValue();
  // Clamped because Step tests for arrival by equality, which a target held to its range could not
  // meet otherwise.
  m_endValue = std::max(std::min(source->GetValue(), range.GetMax()), range.GetMin());
  return m_endValue != m_startValue;
}

bool CCaptureParamTimeLink::Step(double fraction)
{
  Param* target = GetTarget();
  if (target == nullptr)
    return true;
  if (target->GetValue() == m_endValue)
    return false;
  // Computed from the stored start, so uneven steps add up no error: from 2 to 10, a fraction of
  // 0.25 gives 4.
  target->SetValue(m_startValue + static_cast<float>(fraction) * (m_endValue - m_startValue));
  return true;
}

} // namespace Tessel::DataModel::Objects
