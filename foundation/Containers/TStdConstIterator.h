#pragma once

#include <cassert>

#include "foundation/Containers/TIConstIterator.h"

namespace Tessel::Containers {

// A TIConstIterator over a standard container whose elements the converter
// turns into the objects seen (TConvert::Convert(element) -> const T&). The
// container is not owned and must outlive the iterator; whatever invalidates
// the container's own iterators invalidates this one. A new iterator stands
// at the end.
template <typename TContainer, typename TConvert, typename T>
class TStdConstIterator : public virtual TIConstIterator<T>
{
public:
  explicit TStdConstIterator(const TContainer& container)
    : m_container(container), m_position(container.end())
  {
  }

  bool IsDone() const override { return m_position == m_container.end(); }
  void ToEnd() override { m_position = m_container.end(); }
  void First() override { m_position = m_container.begin(); }
  void Next() override
  {
    assert(!IsDone());
    ++m_position;
  }
  const T& Current() const override
  {
    assert(!IsDone());
    return TConvert::Convert(*m_position);
  }

private:
  const TContainer& m_container;
  typename TContainer::const_iterator m_position;
};

} // namespace Tessel::Containers
