/*
 * Files child rectangles into square cells once, in the constructor; after that they are only
 * read. A point is answered from one cell and an area from the cells it touches, and both lookups
 * also go through the wide children, which stand in no cell. An index into the places is also the
 * drawing order, so the lists are kept ascending. Edges are summed in 64 bits, so that those near
 * the int limits do not overflow.
 */
#include "gui/GUI/CChildGrid.h"

#include <algorithm>
#include <cmath>

namespace Tessel::GUI {

namespace {

// A child over more cells than this is asked for every query instead.
constexpr std::int64_t kWideCells = 64;
// The smallest cell side: finer cells only cost memory.
constexpr std::int64_t kMinimumSide = 8;

bool HasArea(const Core::C2DRectangle& rectangle) { return rectangle.width > 0 && rectangle.height > 0; }

std::int64_t RightOf(const Core::C2DRectangle& r) { return std::int64_t{r.x} + r.width; }
std::int64_t BottomOf(const Core::C2DRectangle& r) { return std::int64_t{r.y} + r.height; }

// Strict comparisons: rectangles that only touch do not meet, and one without area meets nothing.
bool Meets(const Core::C2DRectangle& a, const Core::C2DRectangle& b)
{
  return std::max<std::int64_t>(a.x, b.x) < std::min(RightOf(a), RightOf(b)) &&
         std::max<std::int64_t>(a.y, b.y) < std::min(BottomOf(a), BottomOf(b));
}

// Rounds down where plain division rounds towards zero: -1 by 8 gives -1, not 0, so a point just
// left of the grid does not land in column 0. The divisor must be positive.
std::int64_t FloorDivide(std::int64_t value, std::int64_t by)
{
  return value >= 0 ? value / by : -((-value + by - 1) / by);
}

} // namespace

CChildGrid::CChildGrid(std::vector<SPlace> places) : m_places(std::move(places))
{
  std::int64_t left = 0, top = 0, right = 0, bottom = 0, filed = 0;
  for (const SPlace& place : m_places)
  {
    if (!HasArea(place.rectangle))
      continue;
    // The first child with area sets the bounds outright; folding it into the initial zeros would
    // stretch them to the origin.
    left = filed == 0 ? place.rectangle.x : std::min<std::int64_t>(left, place.rectangle.x);
    top = filed == 0 ? place.rectangle.y : std::min<std::int64_t>(top, place.rectangle.y);
    right = filed == 0 ? RightOf(place.rectangle) : std::max(right, RightOf(place.rectangle));
    bottom = filed == 0 ? BottomOf(place.rectangle) : std::max(bottom, BottomOf(place.rectangle));
    ++filed;
  }
  if (filed == 0)
    return;
  // About one cell per child: a child of the usual size then lies in a few.
  const double area = static_cast<double>(right - left) * static_cast<double>(bottom - top);
  // 100 children over 1000 x 1000 pixels give a side of 100. Ten over 4000 x 10 give 64 here,
  // which the next step raises to 100, so 40 columns and not 63.
  m_side = std::max<std::int64_t>(kMinimumSide, static_cast<std::int64_t>(std::ceil(std::sqrt(area / filed))));
  // A long thin spread would otherwise get a line of cells far longer than
  // its children are many.
  m_side = std::max(m_side, (std::max(right - left, bottom - top) + 4 * filed - 1) / (4 * filed));
  m_left = left;
  m_top = top;
  m_columns = (right - left + m_side - 1) / m_side;
  m_rows = (bottom - top + m_side - 1) / m_side;
  m_cells.resize(static_cast<std::size_t>(m_columns * m_rows));
  for (std::size_t index = 0; index < m_places.size(); ++index)
  {
    const Core::C2DRectangle& rectangle = m_places[index].rectangle;
    if (!HasArea(rectangle))
      continue;
    const std::int64_t first = (rectangle.x - m_left) / m_side;
    // The last pixel inside counts, not the edge after it: with a side of 100 and the grid at 0, a
    // child from 0 to 100 stays in column 0.
    const std::int64_t last = (RightOf(rectangle) - 1 - m_left) / m_side;
    const std::int64_t firstRow = (rectangle.y - m_top) / m_side;
    const std::int64_t lastRow = (BottomOf(rectangle) - 1 - m_top) / m_side;
    const auto value = static_cast<std::uint32_t>(index);
    if ((last - first + 1) * (lastRow - firstRow + 1) > kWideCells)
    {
      m_wide.push_back(value);
      continue;
    }
    for (std::int64_t row = firstRow; row <= lastRow; ++row)
      for (std::int64_t column = first; column <= last; ++column)
        m_cells[static_cast<std::size_t>(row * m_columns + column)].push_back(value);
  }
}

const std::vector<std::uint32_t>* CChildGrid::CellAt(const Core::C2DPoint& point) const
{
  const std::int64_t column = FloorDivide(std::int64_t{point.x} - m_left, m_side);
  const std::int64_t row = FloorDivide(std::int64_t{point.y} - m_top, m_side);
  if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
    return nullptr;
  return &m_cells[static_cast<std::size_t>(row * m_columns + column)];
}

std::vector<std::uint32_t> CChildGrid::IndicesIn(const Core::C2DRectangle& area) const
{
  std::vector<std::uint32_t> indices;
  if (!HasArea(area))
    return indices;
  // Clamped to the grid; an area wholly outside leaves a first above its last, and so no cells.
  const std::int64_t first = std::max<std::int64_t>(0, FloorDivide(area.x - m_left, m_side));
  const std::int64_t last = std::min(m_columns - 1, FloorDivide(RightOf(area) - 1 - m_left, m_side));
  const std::int64_t firstRow = std::max<std::int64_t>(0, FloorDivide(area.y - m_top, m_side));
  const std::int64_t lastRow = std::min(m_rows - 1, FloorDivide(BottomOf(area) - 1 - m_top, m_side));
  const std::int64_t cells = first <= last && firstRow <= lastRow ? (last - first + 1) * (lastRow - firstRow + 1) : 0;
  if (cells * 2 > static_cast<std::int64_t>(m_cells.size()))
  {
    // Most of the grid: every child in turn costs less than the cells.
    for (std::size_t index = 0; index < m_places.size(); ++index)
      if (Meets(m_places[index].rectangle, area))
        indices.push_back(static_cast<std::uint32_t>(index));
    // Already ascending and each once, as the places were walked in order.
    return indices;
  }
  for (std::int64_t row = firstRow; row <= lastRow && cells > 0; ++row)
    for (std::int64_t column = first; column <= last; ++column)
      for (const std::uint32_t index : m_cells[static_cast<std::size_t>(row * m_columns + column)])
        if (Meets(m_places[index].rectangle, area))
          indices.push_back(index);
  for (const std::uint32_t index : m_wide)
    if (Meets(m_places[index].rectangle, area))
      indices.push_back(index);
  // A child across several cells was found in each, and the wide ones came last; unique drops only
  // equal neighbours, so the sort must come first.
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

} // namespace Tessel::GUI
