#pragma once

#include <utility>

#include "foundation/Containers/TIConstVector.h"

namespace Tessel::Containers {

// Two vectors of the element interface T (sources of type TSource, a
// TIConstVector<T>) seen as one: the first's elements, then the second's.
// The sources are not owned and are asked anew at every call, so the mux
// always shows their current contents; a missing source counts as empty.
// Indexes are not checked.
template <typename T, typename TSource = TIConstVector<T>>
class TConstVectorMux : public virtual TIConstVector<T>
{
public:
  explicit TConstVectorMux(const TSource* first = nullptr, const TSource* second = nullptr)
    : m_first(first), m_second(second)
  {
  }
  TConstVectorMux(const TConstVectorMux&) = delete;
  TConstVectorMux& operator=(const TConstVectorMux&) = delete;

  void SetSources(const TSource* first, const TSource* second)
  {
    m_first = first;
    m_second = second;
  }

  int GetCount() const override { return CountOf(m_first) + CountOf(m_second); }

  const T& GetAt(int index) const override
  {
    const int firstCount = CountOf(m_first);
    return index < firstCount ? m_first->GetAt(index) : m_second->GetAt(index - firstCount);
  }

  // Exchanges the first and the second source.
  virtual void Swap() { std::swap(m_first, m_second); }

protected:
  static int CountOf(const TSource* source) { return source != nullptr ? source->GetCount() : 0; }

private:
  const TSource* m_first;
  const TSource* m_second;
};

} // namespace Tessel::Containers
