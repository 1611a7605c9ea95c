#pragma once

#include "foundation/Containers/TIConstVector.h"

namespace Tessel::Containers {

// A window on a vector of TSource elements, seen as a vector of TTarget (a
// base of TSource): element i is the source's element start + i. With count
// -1 the window runs to the source's end, following the source as it grows
// or shrinks. The source is not owned; a missing source counts as empty.
// Indexes are not checked.
template <typename TTarget, typename TSource>
class TConstVectorAdapter : public virtual TIConstVector<TTarget>
{
public:
  explicit TConstVectorAdapter(const TIConstVector<TSource>* source = nullptr, int start = 0, int count = -1)
    : m_source(source), m_start(start), m_count(count)
  {
  }
  TConstVectorAdapter(const TConstVectorAdapter&) = delete;
  TConstVectorAdapter& operator=(const TConstVectorAdapter&) = delete;

  void SetSource(const TIConstVector<TSource>* source, int start = 0, int count = -1)
  {
    m_source = source;
    m_start = start;
    m_count = count;
  }

  int GetCount() const override
  {
    if (m_count != -1)
      return m_count;
    // What lies past the start; never more, so that the last element read
    // is the source's last.
    const int available = m_source != nullptr ? m_source->GetCount() - m_start : 0;
    return available > 0 ? available : 0;
  }

  const TTarget& GetAt(int index) const override { return m_source->GetAt(m_start + index); }

protected:
  int GetStart() const { return m_start; }

private:
  const TIConstVector<TSource>* m_source;
  int m_start;
  int m_count;
};

} // namespace Tessel::Containers
