/*
 * Joins two borrowed vectors into one index range, finding the boundary from the first vector's
 * current count at each call.
 */
#include "audio/DSP/CConstParamsValuesMux.h"

namespace Tessel::Audio::DSP {

namespace {

int CountOf(const Containers::TIConstValueVector<float>* values)
{
  return values != nullptr ? values->GetCount() : 0;
}

} // namespace

CConstParamsValuesMux::CConstParamsValuesMux(const Values* first, const Values* second)
  : m_first(first), m_second(second)
{
}

int CConstParamsValuesMux::GetCount() const
{
  return CountOf(m_first) + CountOf(m_second);
}

float CConstParamsValuesMux::GetValue(int index) const
{
  const int firstCount = CountOf(m_first);
  // With 3 values in the first vector, index 2 reads its last value and index 3 reads value 0 of
  // the second.
  if (index < firstCount)
    return m_first->GetValue(index);
  return m_second->GetValue(index - firstCount);
}

void CConstParamsValuesMux::SetVectors(const Values* first, const Values* second)
{
  m_first = first;
  m_second = second;
}

} // namespace Tessel::Audio::DSP
