#include "foundation/Containers/CNamedAttributes.h"

#include <memory>

#include "foundation/Containers/CFirstAdapt.h"
#include "foundation/Containers/CSecondAdapt.h"
#include "foundation/Containers/TStdConstValueIterator.h"

namespace Tessel::Containers {

CNamedAttributes::CNamedAttributes() = default;

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& source) { CopyValues(source); }

CNamedAttributes::CNamedAttributes(const CNamedAttributes& source)
  : IConstNamedAttributes(), INamedAttributes()
{
  CopyValues(source);
}

CNamedAttributes& CNamedAttributes::operator=(const CNamedAttributes& source)
{
  if (&source != this)
  {
    Clear();
    CopyValues(source);
  }
  return *this;
}

CNamedAttributes::~CNamedAttributes() = default;

const char* CNamedAttributes::GetValue(const char* name) const
{
  const Core::CCharString* value = m_values.Find(name);
  return value != nullptr ? value->GetString() : nullptr;
}

TIConstValueIterator<const char*>* CNamedAttributes::GetNameIterator() const
{
  return new TStdConstValueIterator<CMap::CMap, CFirstAdapt, const char*>(m_values.GetMap());
}

TIConstValueIterator<const char*>* CNamedAttributes::GetValueIterator() const
{
  return new TStdConstValueIterator<CMap::CMap, CSecondAdapt, const char*>(m_values.GetMap());
}

void CNamedAttributes::SetValue(const char* name, const char* value)
{
  if (name == nullptr)
    return;
  const std::pair<Core::CCharString*, bool> entry = m_values.TryEmplace(name, value);
  if (!entry.second)
    entry.first->Assign(value != nullptr ? value : "", true);
}

void CNamedAttributes::Remove(const char* name) { m_values.Erase(name); }

void CNamedAttributes::Clear() { m_values.Clear(); }

void CNamedAttributes::CopyValues(const IConstNamedAttributes& source)
{
  if (&source == this)
    return;
  const std::unique_ptr<TIConstValueIterator<const char*>> names(source.GetNameIterator());
  const std::unique_ptr<TIConstValueIterator<const char*>> values(source.GetValueIterator());
  if (names == nullptr || values == nullptr)
    return;
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd() && !values->IsAtEnd();
       names->GoToNext(), values->GoToNext())
    SetValue(names->GetValue(), values->GetValue());
}

} // namespace Tessel::Containers
