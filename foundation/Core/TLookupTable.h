#pragma once

#include "foundation/Containers/IConstCount.h"
#include "foundation/Core/CStepGrowthStrategy.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TMemoryCopier.h"

namespace Tessel::Core {

// A function sampled at evenly spaced points over [minimum, maximum] and read
// back through an interpolator (TLinearInterpolator): a cheap stand-in for a
// costly function such as a power. Arguments outside the range (and NaN) read
// the nearest end. A guard point after the last one holds f(maximum), so that
// an interpolated read at the maximum stays inside the table.
//
// The table is built once and then only read; it is safe to read from any
// number of threads. minimum must not exceed maximum.
template <typename T, typename TInterpolator>
class TLookupTable : public virtual Containers::IConstCount
{
public:
  // count points (at least 1): point j holds f(minimum + (maximum - minimum)
  // * (1 / (count - 1)) * j), computed in T.
  template <typename TFunction>
  TLookupTable(int count, T minimum, T maximum, TFunction function)
    : m_points(CStepGrowthStrategy(1)), m_minimum(minimum), m_maximum(maximum)
  {
    m_count = count > 1 ? count : 1;
    m_points.SetSize(m_count + 1, false);
    const T step = m_count > 1 ? (maximum - minimum) * (T(1) / static_cast<T>(m_count - 1)) : T(0);
    for (int j = 0; j < m_count; ++j)
      m_points[j] = function(minimum + step * static_cast<T>(j));
    m_points[m_count] = function(maximum);
    Refresh();
  }

  TLookupTable(const TLookupTable&) = delete;
  TLookupTable& operator=(const TLookupTable&) = delete;

  int GetCount() const override { return m_count; }

  // Changes the number of points without computing the new ones: the points
  // kept keep their values, new ones read 0. Nothing in the framework resizes
  // a table after building it.
  virtual void SetCount(int count)
  {
    const int newCount = count > 1 ? count : 1;
    const int oldSize = m_points.GetCount();
    m_points.SetSize(newCount + 1, false);
    for (int j = oldSize; j <= newCount; ++j)
      m_points[j] = T(0);
    m_count = newCount;
    Refresh();
  }

  // f(x), interpolated between the two points around x.
  T GetValue(T x) const
  {
    if (!(x > m_minimum))
      x = m_minimum;
    else if (x > m_maximum)
      x = m_maximum;
    return TInterpolator::Interpolate(m_first, (x - m_minimum) * m_scale);
  }

  T GetMinimum() const { return m_minimum; }
  T GetMaximum() const { return m_maximum; }
  // Point j, 0 <= j <= GetCount() (the last is the guard point).
  T GetPoint(int j) const { return m_points[j]; }

private:
  void Refresh()
  {
    m_first = m_points.GetData();
    if (m_maximum != m_minimum)
      m_scale = static_cast<T>(m_count - 1) / (m_maximum - m_minimum);
  }

  TDynamicVector<T, CStepGrowthStrategy, TMemoryCopier> m_points;
  const T* m_first = nullptr;
  int m_count = 0;
  T m_minimum;
  T m_maximum;
  T m_scale = T(0);
};

} // namespace Tessel::Core
