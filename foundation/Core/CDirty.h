#pragma once

#include "foundation/Core/IDirty.h"

namespace Tessel::Core {

// A plain dirty flag, clear at construction. A filter sets it when it has a
// new output curve; the reader clears it once it has taken the curve.
class CDirty : public virtual IDirty
{
public:
  CDirty() = default;
  CDirty(const CDirty& other) : IDirty(), m_dirty(other.m_dirty) {}
  explicit CDirty(const IDirty& other) : m_dirty(other.IsDirty()) {}
  CDirty& operator=(const CDirty& other)
  {
    m_dirty = other.m_dirty;
    return *this;
  }
  CDirty& operator=(const IDirty& other)
  {
    m_dirty = other.IsDirty();
    return *this;
  }

  bool IsDirty() const override { return m_dirty; }
  void ClearDirty() override { m_dirty = false; }
  virtual void SetDirty() { m_dirty = true; }

private:
  bool m_dirty = false;
};

} // namespace Tessel::Core
