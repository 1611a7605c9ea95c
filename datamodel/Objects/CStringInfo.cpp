/*
 * Stores the default text beside the inherited name and description; each change is made before
 * the event fires.
 */
#include "datamodel/Objects/CStringInfo.h"

namespace Tessel::DataModel::Objects {

CStringInfo& CStringInfo::operator=(const CStringInfo& other)
{
  // The cast selects the overload that also copies the default text.
  CopyFrom(static_cast<const IConstStringInfo&>(other));
  return *this;
}

void CStringInfo::SetDefault(const char* text)
{
  m_default.Assign(text, true);
  NotifyChange();
}

void CStringInfo::CopyFrom(const IConstStringInfo& other)
{
  CopyNameAndDescription(other);
  m_default.Assign(other.GetDefault(), true);
  NotifyChange();
}

} // namespace Tessel::DataModel::Objects
