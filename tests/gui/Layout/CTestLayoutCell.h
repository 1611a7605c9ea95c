#pragma once

#include <ostream>

#include "gui/Layout/CLayoutCell.h"

namespace Tessel::Core {

// Readable failures for the geometry values.
inline void PrintTo(const C2DSize& size, std::ostream* stream) { *stream << size.width << " x " << size.height; }
inline void PrintTo(const C2DPoint& point, std::ostream* stream) { *stream << "(" << point.x << ", " << point.y << ")"; }

} // namespace Tessel::Core

namespace Tessel::Testing {

// A leaf cell of a natural size that records its layouts. Like a real leaf it
// goes back to its natural size whenever it is laid out dirty, and it can
// tell when it is destroyed.
class CTestLayoutCell : public Layout::CLayoutCell
{
public:
  CTestLayoutCell(int width, int height, bool* destroyed = nullptr)
    : m_natural(width, height), m_destroyed(destroyed)
  {
  }
  ~CTestLayoutCell() override
  {
    if (m_destroyed != nullptr)
      *m_destroyed = true;
  }

  void Clear() override { ++clears; }
  void UpdateSize() override
  {
    if (!GetDirty().IsDirty())
      return;
    SetSize(m_natural);
    GetDirty().ClearDirty();
  }
  void DoLayout(const Core::C2DRectangle& rectangle) override
  {
    SetOrigin(Core::C2DPoint(rectangle.x, rectangle.y));
    ++layouts;
  }

  void SetNaturalSize(const Core::C2DSize& size)
  {
    m_natural = size;
    Invalidate();
  }
  Core::C2DPoint Origin() const { return GetOrigin(); }
  bool IsDirty() { return GetDirty().IsDirty(); }

  int layouts = 0;
  int clears = 0;

private:
  Core::C2DSize m_natural;
  bool* m_destroyed;
};

} // namespace Tessel::Testing
