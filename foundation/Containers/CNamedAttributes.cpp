#include "foundation/Containers/CNamedAttributes.h"

#include <cstring>
#include <tuple>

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
  if (name == nullptr)
    return nullptr;
  const CMap::const_iterator found = m_values.find(std::string_view(name));
  return found != m_values.end() ? found->second.value.GetString() : nullptr;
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
  const std::string_view key(name);
  const CMap::iterator found = m_values.find(key);
  if (found != m_values.end())
  {
    found->second.value.Assign(value != nullptr ? value : "", true);
    return;
  }
  std::unique_ptr<char[]> copy(new char[key.size() + 1]);
  std::memcpy(copy.get(), name, key.size() + 1);
  const std::string_view ownedKey(copy.get(), key.size());
  m_values.emplace(std::piecewise_construct, std::forward_as_tuple(ownedKey),
                   std::forward_as_tuple(std::move(copy), value));
}

void CNamedAttributes::Remove(const char* name)
{
  if (name != nullptr)
    m_values.erase(std::string_view(name));
}

void CNamedAttributes::Clear() { m_values.clear(); }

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
