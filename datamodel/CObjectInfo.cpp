/*
 * Holds the two texts and fires the change event after each write to them. Both assignments end in
 * CopyFrom, which writes both texts through a silent helper and then notifies once, so no listener
 * sees a new name beside an old description.
 */
#include "datamodel/CObjectInfo.h"

namespace Tessel::DataModel {

CObjectInfo::CObjectInfo(const char* name, const char* description)
  : m_name(name), m_description(description)
{
}

CObjectInfo::CObjectInfo(const CObjectInfo& other)
  : IConstObjectInfo(), IObjectInfo(), m_name(other.m_name), m_description(other.m_description)
{
}

CObjectInfo& CObjectInfo::operator=(const IConstObjectInfo& other)
{
  CopyFrom(other);
  return *this;
}

// The overload above is not a copy assignment operator to the language; without this one the
// compiler's implicit version would be chosen, bypassing CopyFrom.
CObjectInfo& CObjectInfo::operator=(const CObjectInfo& other)
{
  CopyFrom(other);
  return *this;
}

const char* CObjectInfo::GetName() const { return m_name.GetString(); }

const char* CObjectInfo::GetDescription() const { return m_description.GetString(); }

Core::IEventProvider& CObjectInfo::GetChangeEvent() { return m_changeEvent; }

// The strings copy a text out of their own buffer before freeing it, so
// SetName(GetName()) is safe.
void CObjectInfo::SetName(const char* name)
{
  m_name.Assign(name, true);
  NotifyChange();
}

void CObjectInfo::SetDescription(const char* description)
{
  m_description.Assign(description, true);
  NotifyChange();
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& other)
{
  CopyNameAndDescription(other);
  NotifyChange();
}

void CObjectInfo::CopyNameAndDescription(const IConstObjectInfo& other)
{
  m_name.Assign(other.GetName(), true);
  m_description.Assign(other.GetDescription(), true);
}

} // namespace Tessel::DataModel
