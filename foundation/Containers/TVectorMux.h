#pragma once

#include <utility>

#include "foundation/Containers/TConstVectorMux.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Containers {

// The writable form of TConstVectorMux, over sources that are TIVector<T>:
// the modifiable GetAt reaches the sources' own modifiable elements.
template <typename T, typename TSource = TIVector<T>>
class TVectorMux : public TConstVectorMux<T, TSource>, public virtual TIVector<T>
{
public:
  using Base = TConstVectorMux<T, TSource>;

  explicit TVectorMux(TSource* first = nullptr, TSource* second = nullptr)
    : Base(first, second), m_first(first), m_second(second)
  {
  }

  void SetSources(TSource* first, TSource* second)
  {
    Base::SetSources(first, second);
    m_first = first;
    m_second = second;
  }

  int GetCount() const override { return Base::GetCount(); }
  const T& GetAt(int index) const override { return Base::GetAt(index); }

  // Exchanges both the read-only and the writable views of the sources.
  void Swap() override
  {
    Base::Swap();
    std::swap(m_first, m_second);
  }

  T& GetAt(int index) override
  {
    const int firstCount = Base::CountOf(m_first);
    return index < firstCount ? m_first->GetAt(index) : m_second->GetAt(index - firstCount);
  }

private:
  TSource* m_first;
  TSource* m_second;
};

} // namespace Tessel::Containers
