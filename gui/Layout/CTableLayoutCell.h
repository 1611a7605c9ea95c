#pragma once

#include <list>
#include <memory>
#include <vector>

#include "gui/Layout/CBaseGroupLayoutCell.h"
#include "gui/Layout/CLayoutEntry.h"
#include "gui/Layout/ITableLayoutRow.h"

namespace Tessel::Layout {

// Cells in rows and columns: every column is as wide as its widest cell,
// every row as high as its highest cell, unless the row has a fixed height
// or a ratio of the table's inner height (which adds nothing to the content
// height). Hidden cells take no column: the next visible cell of their row
// moves into it. Cells are placed in their box by their own alignment;
// explicit positions and flex weights play no part.
//
// The table owns its rows, a row its entries. AddRow inserts at the row
// insertion point and makes the new row current; AddCell inserts into the
// current row at its cell insertion point.
//
// Threads: the GUI thread.
class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
  // Given to AddRow: a fixed height, or a ratio of the inner height
  // (negative: none).
  struct SRowOptions
  {
    float heightRatio = -1.0f;
    int height = -1;
  };

  CTableLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int hSpacing, int vSpacing);
  // Disables layout, then clears: owned cells are deleted, the others lose
  // their link to the table.
  ~CTableLayoutCell() override;

  void ComputeContentSize(bool recurse) override;
  // A row that is not the table's changes nothing.
  virtual void RemoveRow(ITableLayoutRow* row);
  // Null: the front, so that there is no current row.
  virtual void SetCurrentRow(ITableLayoutRow* row);
  virtual ITableLayoutRow* GetCurrentRow() const;
  // Null without a current row or for a null child.
  ILayoutOptions* AddCell(ILayoutCell* child, const CLayoutOptions& options, int owned) override;
  void RemoveCell(ILayoutCell* child, bool deleteIfOwned) override;
  // Makes the cell's row current, inserting after the cell; null: the front
  // of the current row.
  void SetCurrentCell(ILayoutCell* cell) override;
  ILayoutCell* GetCurrentCell() const override;
  // Deletes every row (and the cells they own).
  void Clear() override;
  void DoLayout(const Core::C2DRectangle& rectangle) override;
  // The table first, then every cell.
  void EnableLayout(bool enable) override;

  ITableLayoutRow* AddRow(const SRowOptions& options);

private:
  class CRow;
  using Rows = std::list<std::unique_ptr<CRow>>;
  using Entries = std::list<CLayoutEntry>;

  CRow* GetCurrentRowObject() const;
  // Moves the row insertion point; the cell insertion point goes to the end
  // of the new current row.
  void SetRowPosition(Rows::iterator position);
  void RecountColumns();
  // Sizes the ratio rows and cells; answers whether the content must be
  // measured again.
  bool ApplyRatios(const Core::C2DSize& size);

  int m_hSpacing;
  int m_vSpacing;
  int m_columnCount = 0;
  int m_rowCount = 0;
  std::vector<int> m_columnWidths;
  std::vector<int> m_rowHeights;
  Rows m_rows;
  Entries::iterator m_currentCell;
  Rows::iterator m_currentRow;
};

} // namespace Tessel::Layout
