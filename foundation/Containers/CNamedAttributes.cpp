#include "foundation/Containers/CNamedAttributes.h"

#include <memory>

#include "foundation/Containers/CFirstAdapt.h"
#include "foundation/Containers/CSecondAdapt.h"
#include "foundation/Containers/TStdConstValueIterator.h"

namespace Tessel::Containers {

namespace {

// Sized for the attributes of one element without rehashing.
constexpr std::size_t kBucketHint = 100;

} // namespace

CNamedAttributes::CNamedAttributes() : m_values(kBucketHint) {}

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& source) : m_values(kBucketHint)
{
  CopyValues(source);
}

CNamedAttributes::CNamedAttributes(const CNamedAttributes& source)
  : IConstNamedAttributes(), INamedAttributes(), m_values(source.m_values)
{
}

CNamedAttributes& CNamedAttributes::operator=(const CNamedAttributes& source)
{
  m_values = source.m_values;
  return *this;
}

CNamedAttributes::~CNamedAttributes() = default;

const char* CNamedAttributes::GetValue(const char* name) const
{
  if (name == nullptr)
    return nullptr;
  const CMap::const_iterator found = m_values.find(Core::CCharString(name));
  return found != m_values.end() ? found->second.GetString() : nullptr;
}

TIConstValueIterator<const char*>* CNamedAttributes::GetNameIterator() const
{
  return new TStdConstValueIterator<CMap, CFirstAdapt, const char*>(m_values);
}

TIConstValueIterator<const char*>* CNamedAttributes::GetValueIterator() const
{
  return new TStdConstValueIterator<CMap, CSecondAdapt, const char*>(m_values);
}

void CNamedAttributes::SetValue(const char* name, const char* value)
{
  if (name == nullptr)
    return;
  m_values[Core::CCharString(name)].Assign(value != nullptr ? value : "", true);
}

void CNamedAttributes::Remove(const char* name)
{
  if (name != nullptr)
    m_values.erase(Core::CCharString(name));
}

void CNamedAttributes::Clear()
{
  m_values.clear();
}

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
