#include "datamodel/Objects/CCaptureParam.h"

namespace Tessel::DataModel::Objects {

void CCaptureParam::SetValue(float value)
{
  // Neither less nor greater: equal, or unordered because of a NaN.
  if (!(value < m_value || value > m_value))
    return;
  // Clamped to the span between the two bounds, in whichever order they
  // stand, so that a value set again (a state read back) stays as it was.
  const float min = m_info.GetMin();
  const float max = m_info.GetMax();
  const float low = min <= max ? min : max;
  const float high = min <= max ? max : min;
  if (value > high)
    value = high;
  else if (value < low)
    value = low;
  m_value = value;
  m_valueChangedEvent.Notify();
  m_valueSetEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
