/*
 * Allocates the array once, at construction, and fills it from an array, a vector or zeros.
 */
#include "audio/DSP/CParamsValues.h"

namespace Tessel::Audio::DSP {

CParamsValues::CParamsValues(int count, const float* initial)
{
  Allocate(count);
  for (int i = 0; i < m_count; ++i)
    m_values[i] = initial != nullptr ? initial[i] : 0.0f;
}

CParamsValues::CParamsValues(const Containers::TIConstValueVector<float>& source)
{
  Allocate(source.GetCount());
  for (int i = 0; i < m_count; ++i)
    m_values[i] = source.GetValue(i);
}

// The cast selects the vector constructor; without it this one would delegate to itself.
CParamsValues::CParamsValues(const CParamsValues& other)
  : CParamsValues(static_cast<const Containers::TIConstValueVector<float>&>(other))
{
}

CParamsValues::~CParamsValues()
{
  delete[] m_values;
}

void CParamsValues::Allocate(int count)
{
  // Keeps the null array and count 0, so the callers' fill loops do nothing.
  if (count <= 0)
    return;
  m_values = new float[count];
  m_count = count;
}

} // namespace Tessel::Audio::DSP
