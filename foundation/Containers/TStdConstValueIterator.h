#pragma once

#include <cassert>

#include "foundation/Containers/TIConstValueIterator.h"

namespace Tessel::Containers {

// A TIConstValueIterator over a standard container, yielding what the
// adapter takes out of each element (TAdapt::Get(element) -> T). The
// container is not owned and must outlive the iterator; whatever invalidates
// the container's own iterators invalidates this one.
template <typename TContainer, typename TAdapt, typename T>
class TStdConstValueIterator : public virtual TIConstValueIterator<T>
{
public:
  explicit TStdConstValueIterator(const TContainer& container)
    : m_container(container), m_position(container.end())
  {
  }

  bool IsAtEnd() const override { return m_position == m_container.end(); }
  void GoToEnd() override { m_position = m_container.end(); }
  void GoToFirst() override { m_position = m_container.begin(); }
  void GoToNext() override
  {
    assert(!IsAtEnd());
    ++m_position;
  }
  T GetValue() const override
  {
    assert(!IsAtEnd());
    return TAdapt::Get(*m_position);
  }

private:
  const TContainer& m_container;
  typename TContainer::const_iterator m_position;
};

} // namespace Tessel::Containers
