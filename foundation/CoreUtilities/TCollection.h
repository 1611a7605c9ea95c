#pragma once

#include "foundation/Containers/TIVector.h"

namespace Tessel::CoreUtilities {

// A fixed number of owned elements of class C, held by pointer and seen as a
// vector of the interface I (TVector, a TIVector<I>). Both forms of GetAt
// return the same element; indexes are not checked.
template <typename C, typename I, typename TVector = Containers::TIVector<I>>
class TCollection : public virtual TVector
{
public:
  // count elements, each a copy of source[i], or default-constructed when
  // there is no source. A negative count gives an empty collection.
  explicit TCollection(int count = 0, const C* source = nullptr)
  {
    if (count <= 0)
      return;
    m_elements = new C*[count];
    m_count = count;
    for (int i = 0; i < count; ++i)
      m_elements[i] = source != nullptr ? new C(source[i]) : new C();
  }

  // One element made from each element of the source, through C's
  // constructor from the interface.
  explicit TCollection(const Containers::TIConstVector<I>& source)
  {
    const int count = source.GetCount();
    if (count <= 0)
      return;
    m_elements = new C*[count];
    m_count = count;
    for (int i = 0; i < count; ++i)
      m_elements[i] = new C(source.GetAt(i));
  }

  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  ~TCollection() override
  {
    for (int i = 0; i < m_count; ++i)
      delete m_elements[i];
    delete[] m_elements;
  }

  int GetCount() const override { return m_count; }
  const I& GetAt(int index) const override { return *m_elements[index]; }
  I& GetAt(int index) override { return *m_elements[index]; }

private:
  C** m_elements = nullptr;
  int m_count = 0;
};

} // namespace Tessel::CoreUtilities
