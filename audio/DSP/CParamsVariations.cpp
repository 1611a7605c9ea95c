/*
 * Keeps one values vector per order and tracks separately how many exist and how many are in use.
 */
#include "audio/DSP/CParamsVariations.h"

namespace Tessel::Audio::DSP {

CParamsVariations::CParamsVariations(int orders, int parameters)
{
  if (orders <= 0)
    return;
  m_orders = new CParamsValues*[orders];
  for (int i = 0; i < orders; ++i)
    m_orders[i] = new CParamsValues(parameters);
  m_allocatedCount = m_activeCount = orders;
}

CParamsVariations::~CParamsVariations()
{
  // Runs to the allocated count: orders beyond a lowered active count would otherwise leak.
  for (int i = 0; i < m_allocatedCount; ++i)
    delete m_orders[i];
  delete[] m_orders;
}

void CParamsVariations::SetOrder(int index, const Containers::TIConstValueVector<float>& values)
{
  // An order out of use can be filled too, before SetOrderCount brings it in.
  if (index < 0 || index >= m_allocatedCount)
    return;
  CParamsValues& target = *m_orders[index];
  const int count = target.GetCount();
  if (count <= 0 || values.GetCount() != count)
    return;
  for (int i = 0; i < count; ++i)
    target.SetValue(i, values.GetValue(i));
}

void CParamsVariations::SetOrderCount(int count)
{
  if (count < 0)
    count = 0;
  // With 4 allocated, 2 gives 2 and 9 gives 4.
  m_activeCount = count < m_allocatedCount ? count : m_allocatedCount;
}

} // namespace Tessel::Audio::DSP
