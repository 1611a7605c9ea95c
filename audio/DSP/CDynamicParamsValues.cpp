/*
 * Builds and copies resizable parameter values; the vector is the whole state, so assignment only
 * passes it on.
 */
#include "audio/DSP/CDynamicParamsValues.h"

namespace Tessel::Audio::DSP {

CDynamicParamsValues::CDynamicParamsValues(int count, const float* initial)
{
  if (count <= 0)
    return;
  m_values.SetSize(count, true);
  // The size has to be set before this, since the copy writes count floats straight into the
  // vector's array.
  if (initial != nullptr)
    Core::TMemoryCopier<float>::Copy(m_values.GetData(), initial, count);
}

CDynamicParamsValues::CDynamicParamsValues(const CDynamicParamsValues& other)
  : Containers::IConstCount(), Containers::TIConstValueVector<float>(), Containers::TIValueVector<float>(),
    m_values(other.m_values)
{
}

CDynamicParamsValues& CDynamicParamsValues::operator=(const CDynamicParamsValues& other)
{
  m_values = other.m_values;
  return *this;
}

} // namespace Tessel::Audio::DSP
