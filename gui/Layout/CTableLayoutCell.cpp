/*
 * Lays out children in rows whose columns line up across the table. ComputeContentSize measures
 * column widths and row heights; DoLayout then applies the ratios, which depend on the table's
 * final size, measures again without recursion if needed, and places each child in its box.
 * Insertion is driven by two iterators, m_currentRow and m_currentCell, which both point one past
 * the current element. Changes to rows or cells keep the counts and iterators in step before they
 * call Invalidate, since that may lay out at once.
 */
#include "gui/Layout/CTableLayoutCell.h"

#include <algorithm>
#include <iterator>

#include "gui/Layout/LayoutArithmetic.h"

namespace Tessel::Layout {

// A row: its entries in order, its height options and its table.
class CTableLayoutCell::CRow : public ITableLayoutRow
{
public:
  CRow(CTableLayoutCell& table, const SRowOptions& options)
    : m_table(table), heightRatio(options.heightRatio), height(options.height)
  {
  }
  CRow(const CRow&) = delete;
  CRow& operator=(const CRow&) = delete;
  ~CRow() override
  {
    for (CLayoutEntry& entry : cells)
      entry.Release(m_table.GetInvalidateCommand(), true);
  }

  void Remove() override { m_table.RemoveRow(this); }

  // A negative value means not given, so 0 is a real fixed height. When a row has both a height
  // and a ratio, the height wins.
  bool HasHeight() const { return height >= 0; }
  bool HasRatio() const { return heightRatio >= 0; }
  int GetCellCount() const { return static_cast<int>(cells.size()); }

private:
  CTableLayoutCell& m_table;

public:
  const float heightRatio;
  const int height;
  Entries cells;
};

namespace {

// A cell's place on one axis of its box: start, centre (margins play no
// part), end, or absolute 0 for an unknown alignment.
std::int64_t AlignInBox(int align, std::int64_t start, int boxLength, int length)
{
  switch (align)
  {
    case 0:
      return start;
    case 1:
      // With start 10, a box of 100 and a length of 40 the result is 10 + 30 = 40. A child longer
      // than its box gets a negative offset and sticks out on both sides.
      return start + (std::int64_t{boxLength} - length) / 2;
    case 2:
      return start + boxLength - length;
    default:
      return 0;
  }
}

} // namespace

CTableLayoutCell::CTableLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int hSpacing,
                                   int vSpacing)
  : CBaseGroupLayoutCell(hMargin, vMargin), m_hSpacing(hSpacing), m_vSpacing(vSpacing), m_currentRow(m_rows.end())
{
  CBaseGroupLayoutCell::SetFixedSize(Core::C2DSize(fixedWidth, fixedHeight));
}

CTableLayoutCell::~CTableLayoutCell()
{
  // Layout goes off first, so that the Invalidate at the end of Clear only marks the table dirty
  // instead of laying out a table that is being destroyed.
  CTableLayoutCell::EnableLayout(false);
  CTableLayoutCell::Clear();
}

ITableLayoutRow* CTableLayoutCell::AddRow(const SRowOptions& options)
{
  // The row goes in behind the current one: with rows A and B and A current, m_currentRow points
  // at B and the new row lands between them.
  const Rows::iterator row = m_rows.insert(m_currentRow, std::make_unique<CRow>(*this, options));
  // The row position itself stays the same here; the call is needed to move m_currentCell into the
  // new row's list.
  SetRowPosition(std::next(row));
  ++m_rowCount;
  Invalidate();
  return row->get();
}

CTableLayoutCell::CRow* CTableLayoutCell::GetCurrentRowObject() const
{
  // The iterator at the first row means that no row is current, and AddCell then refuses the
  // child.
  if (m_currentRow == m_rows.begin())
    return nullptr;
  return std::prev(m_currentRow)->get();
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow() const { return GetCurrentRowObject(); }

void CTableLayoutCell::SetRowPosition(Rows::iterator position)
{
  m_currentRow = position;
  // m_currentCell must belong to the current row's list. Without a current row it keeps its old
  // value, which is why its users ask for the current row first.
  if (CRow* row = GetCurrentRowObject())
    m_currentCell = row->cells.end();
}

void CTableLayoutCell::SetCurrentRow(ITableLayoutRow* row)
{
  if (row == nullptr)
  {
    // The next AddRow then creates the first row of the table.
    SetRowPosition(m_rows.begin());
    return;
  }
  const auto found =
    std::find_if(m_rows.begin(), m_rows.end(), [row](const std::unique_ptr<CRow>& r) { return r.get() == row; });
  if (found != m_rows.end())
    SetRowPosition(std::next(found));
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
  const auto found =
    std::find_if(m_rows.begin(), m_rows.end(), [row](const std::unique_ptr<CRow>& r) { return r.get() == row; });
  if (found == m_rows.end())
    return;
  std::unique_ptr<CRow> removed = std::move(*found);
  m_rows.erase(found);
  // The erased node may be the one m_currentRow pointed at, so the position is set anew; the last
  // remaining row becomes current.
  SetRowPosition(m_rows.end());
  // Only a row as long as the longest can lower the column count: with rows of 3 and 2 cells,
  // removing the shorter one leaves 3.
  if (removed->GetCellCount() == m_columnCount)
    RecountColumns();
  removed.reset();
  --m_rowCount;
  Invalidate();
}

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* child, const CLayoutOptions& options, int owned)
{
  CRow* row = GetCurrentRowObject();
  if (child == nullptr || row == nullptr)
    return nullptr;
  // m_currentCell still points behind the new entry, so children added one after another keep
  // their order.
  const Entries::iterator entry = row->cells.emplace(m_currentCell, child, options, owned);
  child->SetParent(this);
  m_columnCount = std::max(m_columnCount, row->GetCellCount());
  Invalidate();
  entry->GetOptions().GetChangedEvent().AddListener(GetInvalidateCommand());
  // The caller gets the entry's own copy: later changes must be made on it, as the options passed
  // in have no tie to the table.
  return &entry->GetOptions();
}

void CTableLayoutCell::RemoveCell(ILayoutCell* child, bool deleteIfOwned)
{
  const CRow* current = GetCurrentRowObject();
  for (const std::unique_ptr<CRow>& row : m_rows)
  {
    const auto entry = std::find_if(row->cells.begin(), row->cells.end(),
                                    [child](const CLayoutEntry& e) { return e.GetChild() == child; });
    if (entry == row->cells.end())
      continue;
    // Compared before the erase, which invalidates the iterator; m_currentCell would otherwise be
    // left pointing at a destroyed entry.
    const bool atInsertionPoint = row.get() == current && m_currentCell == entry;
    entry->Release(GetInvalidateCommand(), deleteIfOwned);
    const Entries::iterator next = row->cells.erase(entry);
    if (atInsertionPoint)
      m_currentCell = next;
    RecountColumns();
    Invalidate();
    return;
  }
}

void CTableLayoutCell::SetCurrentCell(ILayoutCell* cell)
{
  if (cell == nullptr)
  {
    if (CRow* row = GetCurrentRowObject())
      m_currentCell = row->cells.begin();
    return;
  }
  for (Rows::iterator row = m_rows.begin(); row != m_rows.end(); ++row)
  {
    Entries& cells = (*row)->cells;
    const auto entry =
      std::find_if(cells.begin(), cells.end(), [cell](const CLayoutEntry& e) { return e.GetChild() == cell; });
    if (entry == cells.end())
      continue;
    // Set directly, because SetRowPosition would move m_currentCell to the end of the row. A cell
    // that is not found changes neither iterator.
    m_currentRow = std::next(row);
    m_currentCell = std::next(entry);
    return;
  }
}

ILayoutCell* CTableLayoutCell::GetCurrentCell() const
{
  const CRow* row = GetCurrentRowObject();
  if (row == nullptr || m_currentCell == row->cells.begin())
    return nullptr;
  return std::prev(m_currentCell)->GetChild();
}

void CTableLayoutCell::Clear()
{
  Rows rows;
  // The rows move to a local list first, so whatever the children's destructors set off finds no
  // rows in the table.
  rows.splice(rows.begin(), m_rows);
  SetRowPosition(m_rows.end());
  rows.clear();
  m_columnCount = 0;
  m_rowCount = 0;
  m_rowHeights.clear();
  Invalidate();
}

void CTableLayoutCell::EnableLayout(bool enable)
{
  CBaseGroupLayoutCell::EnableLayout(enable);
  for (const std::unique_ptr<CRow>& row : m_rows)
    for (CLayoutEntry& entry : row->cells)
      entry.GetChild()->EnableLayout(enable);
}

void CTableLayoutCell::RecountColumns()
{
  m_columnCount = 0;
  for (const std::unique_ptr<CRow>& row : m_rows)
    m_columnCount = std::max(m_columnCount, row->GetCellCount());
}

void CTableLayoutCell::ComputeContentSize(bool recurse)
{
  if (m_columnCount == 0)
    return;
  m_columnWidths.assign(static_cast<size_t>(m_columnCount), 0);
  // Unlike the widths, the heights keep their old values: with recurse false, a ratio row still
  // needs the height that ApplyRatios gave it.
  m_rowHeights.resize(static_cast<size_t>(m_rowCount));
  // Three rows with a margin of 10 and a spacing of 4 start at 20 + 8 = 28. The sums are 64-bit
  // and are clamped only at the end, so large values cannot overflow on the way.
  std::int64_t contentHeight = 2 * std::int64_t{GetVMargin()} + (std::int64_t{m_rowCount} - 1) * m_vSpacing;
  size_t j = 0;
  for (const std::unique_ptr<CRow>& row : m_rows)
  {
    int& rowHeight = m_rowHeights[j++];
    const bool sized = row->HasHeight() || row->HasRatio();
    if (!sized)
      rowHeight = 0;
    size_t k = 0;
    for (const CLayoutEntry& entry : row->cells)
    {
      ILayoutCell& child = *entry.GetChild();
      if (!child.IsVisible())
        continue;
      const Core::C2DSize contribution = GetContribution(child, entry.GetOptions(), recurse);
      m_columnWidths[k] = std::max(m_columnWidths[k], contribution.width);
      if (!sized)
        rowHeight = std::max(rowHeight, contribution.height);
      // Only visible children use up a column: in a row of A, hidden B and C, C is measured in the
      // second column. DoLayout has to count the same way.
      ++k;
    }
    if (row->HasHeight())
      rowHeight = row->height;
    else if (recurse && row->HasRatio())
      rowHeight = 0;
    // A ratio row takes its share at layout time: with recurse it adds
    // nothing; afterwards it adds what it took.
    if (row->HasHeight() || (recurse ? !row->HasRatio() : row->heightRatio != 0.0f))
      contentHeight += rowHeight;
  }
  std::int64_t contentWidth = 2 * std::int64_t{GetHMargin()} + (std::int64_t{m_columnCount} - 1) * m_hSpacing;
  for (const int width : m_columnWidths)
    contentWidth += width;
  SetContentSize(Core::C2DSize(ClampToInt(contentWidth), ClampToInt(contentHeight)));
}

// The result tells DoLayout whether the last measure is out of date.
bool CTableLayoutCell::ApplyRatios(const Core::C2DSize& size)
{
  const std::int64_t innerWidth = std::int64_t{size.width} - 2 * std::int64_t{GetHMargin()};
  const std::int64_t innerHeight = std::int64_t{size.height} - 2 * std::int64_t{GetVMargin()};
  bool changed = false;
  size_t j = 0;
  for (const std::unique_ptr<CRow>& row : m_rows)
  {
    int& rowHeight = m_rowHeights[j++];
    if (row->HasRatio() && !row->HasHeight())
    {
      // A share of the whole inner height, with row spacing not taken off: a table 220 high with a
      // margin of 10 and a ratio of 0.5 gives 100.
      const int height = TruncateToInt(static_cast<float>(innerHeight) * row->heightRatio);
      if (height != rowHeight)
      {
        rowHeight = height;
        changed = true;
      }
    }
    for (CLayoutEntry& entry : row->cells)
    {
      ILayoutCell& child = *entry.GetChild();
      if (!child.IsVisible())
        continue;
      // The width passed is the table's inner width, not the column's. The height is that of the
      // row, so a ratio row must be settled before its children.
      ResizeByRatios(child, entry.GetOptions(), static_cast<float>(innerWidth), static_cast<float>(rowHeight));
      // The measure left it out of its column: once sized it counts, also
      // when it already had its share.
      changed |= HasRatio(entry.GetOptions());
    }
  }
  return changed;
}

void CTableLayoutCell::DoLayout(const Core::C2DRectangle& rectangle)
{
  SetOrigin(Core::C2DPoint(rectangle.x, rectangle.y));
  // The widths and heights are those of the last measure; after a change of
  // the rows or columns the table waits for the next one.
  if (m_columnWidths.size() != static_cast<size_t>(m_columnCount) ||
      m_rowHeights.size() != static_cast<size_t>(m_rowCount))
    return;
  const Core::C2DSize size = GetSize();
  if (ApplyRatios(size))
    ComputeContentSize(false);
  const Core::C2DSize content = GetContentSize();
  std::int64_t y = std::int64_t{rectangle.y} + GetVMargin() +
                   GetInternalOffset(GetInternalVAlign(), size.height, content.height);
  const std::int64_t x0 = std::int64_t{rectangle.x} + GetHMargin() +
                          GetInternalOffset(GetInternalHAlign(), size.width, content.width);
  size_t j = 0;
  for (const std::unique_ptr<CRow>& row : m_rows)
  {
    const int rowHeight = m_rowHeights[j++];
    std::int64_t x = x0;
    size_t k = 0;
    for (CLayoutEntry& entry : row->cells)
    {
      ILayoutCell& child = *entry.GetChild();
      const Core::C2DSize childSize = child.GetSize();
      if (!child.IsVisible() || k >= m_columnWidths.size())
      {
        // A child that gets no box is still laid out, since its DoLayout may have to act on being
        // hidden, as a light widget's cell does. Neither x nor k moves on.
        child.DoLayout(Core::C2DRectangle(Core::C2DPoint(), childSize));
        continue;
      }
      const CLayoutOptions& options = entry.GetOptions();
      const int columnWidth = m_columnWidths[k];
      const std::int64_t cellX = AlignInBox(options.GetHAlign(), x, columnWidth, childSize.width);
      const std::int64_t cellY = AlignInBox(options.GetVAlign(), y, rowHeight, childSize.height);
      child.DoLayout(Core::C2DRectangle(Core::C2DPoint(ClampToInt(cellX), ClampToInt(cellY)), childSize));
      // From x = 10, a column of 50 and a spacing of 5 put the next box at 65, however wide the
      // child itself is.
      x += std::int64_t{columnWidth} + m_hSpacing;
      ++k;
    }
    y += std::int64_t{rowHeight} + m_vSpacing;
  }
}

} // namespace Tessel::Layout
