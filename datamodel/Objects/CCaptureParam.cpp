#include "datamodel/Objects/CCaptureParam.h"

namespace Tessel::DataModel::Objects {

void CCaptureParam::SetValue(float value)
{
  // Neither less nor greater: equal, or unordered because of a NaN.
  if (!(value < m_value || value > m_value))
    return;
  if (value > m_info.GetMax())
    value = m_info.GetMax();
  else if (value < m_info.GetMin())
    value = m_info.GetMin();
  m_value = value;
  m_valueChangedEvent.Notify();
  m_valueSetEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
