#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Core/C2DRectangle.h"

namespace Tessel::GUI {

class ILightWidget;

// Where a widget's children lie: their rectangles as given, filed by the
// cells of a uniform grid, so that finding the children at a point or in an
// area asks only those near it, whatever the number of their siblings. The
// children keep their drawing order (the last one on top). The owner drops
// the grid whenever a child comes, goes, moves or changes size; children of
// no area are not filed (they are neither hit nor drawn).
class CChildGrid
{
public:
  struct SPlace
  {
    ILightWidget* widget;
    Core::C2DRectangle rectangle;
  };

  // The places in drawing order.
  explicit CChildGrid(std::vector<SPlace> places);

  // Calls visit(widget) for every child whose rectangle holds the point
  // (edges included), the topmost first, until a call returns true; whether
  // one did.
  template <typename F>
  bool VisitAt(const Core::C2DPoint& point, F&& visit) const
  {
    const std::vector<std::uint32_t>* cell = CellAt(point);
    auto own = cell != nullptr ? cell->rbegin() : m_wide.rend();
    const auto ownEnd = cell != nullptr ? cell->rend() : m_wide.rend();
    auto wide = m_wide.rbegin();
    // Both lists run from the top down: merged by drawing order.
    while (own != ownEnd || wide != m_wide.rend())
    {
      const bool takeOwn = wide == m_wide.rend() || (own != ownEnd && *own > *wide);
      const std::uint32_t index = takeOwn ? *own++ : *wide++;
      const SPlace& place = m_places[index];
      if (Holds(place.rectangle, point) && visit(*place.widget))
        return true;
    }
    return false;
  }

  // Calls visit(widget) for every child whose rectangle meets the area, in
  // drawing order.
  template <typename F>
  void VisitIn(const Core::C2DRectangle& area, F&& visit) const
  {
    for (const std::uint32_t index : IndicesIn(area))
      visit(*m_places[index].widget);
  }

  // How many cells the grid has; 0 when every child is filed as wide.
  std::size_t GetCellCount() const { return m_cells.size(); }

private:
  static bool Holds(const Core::C2DRectangle& rectangle, const Core::C2DPoint& point)
  {
    return point.x >= rectangle.x && point.y >= rectangle.y && point.x < RightOf(rectangle) &&
           point.y < BottomOf(rectangle);
  }
  static std::int64_t RightOf(const Core::C2DRectangle& r) { return std::int64_t{r.x} + r.width; }
  static std::int64_t BottomOf(const Core::C2DRectangle& r) { return std::int64_t{r.y} + r.height; }
  // The cell of the point; null outside the grid.
  const std::vector<std::uint32_t>* CellAt(const Core::C2DPoint& point) const;
  // The indices of the children meeting the area, ascending, each once.
  std::vector<std::uint32_t> IndicesIn(const Core::C2DRectangle& area) const;

  std::vector<SPlace> m_places;
  // The cells cover the children's bounds in squares of m_side pixels, row
  // by row; each lists its children's indices ascending.
  std::int64_t m_left = 0;
  std::int64_t m_top = 0;
  std::int64_t m_side = 1;
  std::int64_t m_columns = 0;
  std::int64_t m_rows = 0;
  std::vector<std::vector<std::uint32_t>> m_cells;
  // Children over too many cells to be filed in each: asked always.
  std::vector<std::uint32_t> m_wide;
};

} // namespace Tessel::GUI
