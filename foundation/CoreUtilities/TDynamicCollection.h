#pragma once

#include "foundation/Containers/TIVector.h"
#include "foundation/Core/TDynamicVector.h"

namespace Tessel::CoreUtilities {

// Elements of class C held by value in a growable vector and seen as a vector
// of the interface I (TVectorInterface, a TIVector<I>). The owner sizes and
// fills it through GetVector(): growing keeps the elements (copied by
// assignment when the array moves) and default-constructs the new ones.
// Indexes are not checked.
template <typename C, typename I, typename TVectorInterface = Containers::TIVector<I>,
          typename TVector = Core::TDynamicVector<C, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>>
class TDynamicCollection : public virtual TVectorInterface
{
public:
  explicit TDynamicCollection(int count = 0)
  {
    if (count > 0)
      m_vector.SetSize(count, false);
  }

  // Same count; each element is assigned from the source's element seen as I.
  TDynamicCollection(const TDynamicCollection& other)
    : TVectorInterface()
  {
    const int count = other.GetCount();
    m_vector.SetSize(count, false);
    for (int i = 0; i < count; ++i)
      m_vector[i] = static_cast<const I&>(other.m_vector[i]);
  }

  TDynamicCollection& operator=(const TDynamicCollection&) = delete;

  // Becomes an element-wise copy of source: resized to its count (the storage
  // keeps what it holds and may release memory), then each element assigned
  // from a copy of the source's element built through I (which also serves a
  // source that views this collection). No element's event fires; when the
  // resize moves the array, listeners on the old elements go with them.
  TDynamicCollection& operator=(const Containers::TIConstVector<I>& source)
  {
    const int count = source.GetCount();
    m_vector.SetSize(count, true);
    for (int i = 0; i < count; ++i)
      m_vector[i] = C(source.GetAt(i));
    return *this;
  }

  int GetCount() const override { return m_vector.GetCount(); }
  const I& GetAt(int index) const override { return m_vector[index]; }
  I& GetAt(int index) override { return m_vector[index]; }

  TVector& GetVector() { return m_vector; }
  const TVector& GetVector() const { return m_vector; }

private:
  TVector m_vector;
};

} // namespace Tessel::CoreUtilities
