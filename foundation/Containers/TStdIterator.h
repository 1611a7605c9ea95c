#pragma once

#include <cassert>

#include "foundation/Containers/TIIterator.h"

namespace Tessel::Containers {

// A TIIterator over a standard container whose elements the converter turns
// into the objects seen (TConvert::Convert(element) -> T&). The container is
// not owned and must outlive the iterator; whatever invalidates the
// container's own iterators invalidates this one. A new iterator stands at
// the end; Next at the end leaves it there.
template <typename TContainer, typename TConvert, typename T>
class TStdIterator : public virtual TIIterator<T>
{
public:
  explicit TStdIterator(TContainer& container) : m_container(container), m_position(container.end()) {}

  bool IsDone() const override { return m_position == m_container.end(); }
  void ToEnd() override { m_position = m_container.end(); }
  void First() override { m_position = m_container.begin(); }
  void Next() override
  {
    if (!IsDone())
      ++m_position;
  }
  const T& Current() const override
  {
    assert(!IsDone());
    return TConvert::Convert(*m_position);
  }
  T& Current() override
  {
    assert(!IsDone());
    return TConvert::Convert(*m_position);
  }

private:
  TContainer& m_container;
  typename TContainer::iterator m_position;
};

} // namespace Tessel::Containers
