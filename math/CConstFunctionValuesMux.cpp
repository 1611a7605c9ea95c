/*
 * Presents two borrowed curve vectors as one index range, recounting them at each call instead of
 * caching sizes.
 */
#include "math/CConstFunctionValuesMux.h"

namespace Tessel::Math {

namespace {
int CountOf(const CConstFunctionValuesMux::Functions* source)
{
  return source != nullptr ? source->GetCount() : 0;
}
} // namespace

CConstFunctionValuesMux::CConstFunctionValuesMux(const Functions* first, const Functions* second)
  : m_first(first), m_second(second)
{
}

CConstFunctionValuesMux& CConstFunctionValuesMux::SetSources(const Functions* first, const Functions* second)
{
  m_first = first;
  m_second = second;
  return *this;
}

int CConstFunctionValuesMux::GetCount() const
{
  return CountOf(m_first) + CountOf(m_second);
}

const IFunction& CConstFunctionValuesMux::GetValue(int index) const
{
  const int firstCount = CountOf(m_first);
  if (index < firstCount)
    return m_first->GetValue(index);
  // With 3 curves in the first source, index 4 becomes 1 here. An index below GetCount()
  // guarantees that the second source is not null.
  return m_second->GetValue(index - firstCount);
}

} // namespace Tessel::Math
