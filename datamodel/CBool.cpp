/*
 * Stores the flag before notifying, so listeners read the new value.
 */
#include "datamodel/CBool.h"

namespace Tessel::DataModel {

void CBool::SetValue(bool value)
{
  if (value == m_value)
    return;
  m_value = value;
  m_changeEvent.Notify();
}

} // namespace Tessel::DataModel
