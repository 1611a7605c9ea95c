/*
 * Presents the elements of a writable source vector as another type. The count and the const reads
 * come from the base, while the modifiable GetAt uses a second pointer to the same source, so
 * SetSource must change both together.
 */
#pragma once

#include "foundation/Containers/TConstVectorAdapter.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Containers {

// The writable form of TConstVectorAdapter: the modifiable GetAt reads
// through the writable source.
template <typename TTarget, typename TSource>
class TVectorAdapter : public TConstVectorAdapter<TTarget, TSource>, public virtual TIVector<TTarget>
{
public:
  using Base = TConstVectorAdapter<TTarget, TSource>;

  explicit TVectorAdapter(TIVector<TSource>* source = nullptr, int start = 0, int count = -1)
    : Base(source, start, count), m_source(source)
  {
  }

  void SetSource(TIVector<TSource>* source, int start = 0, int count = -1)
  {
    Base::SetSource(source, start, count);
    m_source = source;
  }

  int GetCount() const override { return Base::GetCount(); }
  const TTarget& GetAt(int index) const override { return Base::GetAt(index); }
  // The start offset is added here: with start 3, index 0 reaches source element 3.
  TTarget& GetAt(int index) override { return m_source->GetAt(Base::GetStart() + index); }

private:
  TIVector<TSource>* m_source;
};

} // namespace Tessel::Containers
