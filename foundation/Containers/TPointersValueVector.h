#pragma once

#include "foundation/Containers/TIValueVector.h"
#include "foundation/Core/TDynamicVector.h"

namespace Tessel::Containers {

// Objects held by pointer, seen as values: GetValue(i) is the object pointer
// i points to. SetValue stores a Clone() of the given object and does not
// release the object it replaces, and the destructor frees only the array:
// the owner of the vector decides who deletes the objects.
//
// The owner sizes the vector through GetVector() (step growth of 1); new
// slots hold null until set.
template <typename T>
class TPointersValueVector : public virtual TIValueVector<const T&>
{
public:
  using Vector = Core::TDynamicVector<T*>;

  TPointersValueVector() = default;
  TPointersValueVector(const TPointersValueVector&) = delete;
  TPointersValueVector& operator=(const TPointersValueVector&) = delete;

  int GetCount() const override { return m_pointers.GetCount(); }
  const T& GetValue(int index) const override { return *m_pointers[index]; }
  void SetValue(int index, const T& value) override { m_pointers[index] = value.Clone(); }

  // Sizes up keep the stored pointers; the slots past the old count hold null.
  void SetCount(int count)
  {
    const int old = m_pointers.GetCount();
    m_pointers.SetSize(count, false);
    for (int i = old; i < count; ++i)
      m_pointers[i] = nullptr;
  }

  Vector& GetVector() { return m_pointers; }
  const Vector& GetVector() const { return m_pointers; }

private:
  Vector m_pointers;
};

} // namespace Tessel::Containers
