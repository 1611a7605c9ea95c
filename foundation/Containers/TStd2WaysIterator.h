#pragma once

#include <cassert>
#include <iterator>

#include "foundation/Containers/TI2WaysIterator.h"

namespace Tessel::Containers {

// A TI2WaysIterator over a standard bidirectional container whose elements
// the converter turns into the objects seen (TConvert::Convert(element) ->
// T&, for a const and a mutable element). The container is not owned and
// must outlive the iterator; whatever invalidates the container's own
// iterators invalidates this one. A new iterator stands at the end (done);
// Next and Previous on a done iterator leave it done.
template <typename TContainer, typename TConvert, typename T>
class TStd2WaysIterator : public virtual TI2WaysIterator<T>
{
public:
  explicit TStd2WaysIterator(TContainer& container) : m_container(container), m_position(container.end()) {}

  bool IsDone() const override { return m_position == m_container.end(); }
  void ToEnd() override { m_position = m_container.end(); }
  void First() override { m_position = m_container.begin(); }
  void Last() override
  {
    m_position = m_container.end();
    if (m_position != m_container.begin())
      --m_position;
  }
  void Next() override
  {
    if (!IsDone())
      ++m_position;
  }
  void Previous() override
  {
    if (IsDone())
      return;
    if (m_position == m_container.begin())
      m_position = m_container.end();
    else
      --m_position;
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
