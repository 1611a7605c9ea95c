/*
 * Lays out tables of test cells and compares the table's size and the cells' origins with expected
 * values. A column is as wide as its widest visible cell, a row as high as its tallest unless its
 * options say otherwise, and a cell is aligned in the box where the two cross. Further tests add
 * and remove rows and cells at the insertion point, and destroy a table before one of its cells.
 * Cells added with 1 as the last argument are deleted by the table; those added with 0 stay with
 * the caller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui/Layout/CTableLayoutCell.h"
#include "tests/gui/Layout/CTestLayoutCell.h"

using namespace Tessel;
using namespace Tessel::Layout;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DSize;
using Tessel::Testing::CTestLayoutCell;

namespace {

// One cell of a case. Alignments 0, 1 and 2 put it at the start, middle and end of its box; the
// defaults are those of fresh layout options.
struct SCell
{
  C2DSize size;
  bool visible = true;
  int hAlign = 1;
  int vAlign = 1;
  bool positionAndFlex = false; // an explicit position and a flex weight, which tables ignore
  float widthRatio = -1.0f;
};

struct SRow
{
  CTableLayoutCell::SRowOptions options;
  std::vector<SCell> cells;
};

SCell HiddenCell(C2DSize size)
{
  SCell cell{size};
  cell.visible = false;
  return cell;
}

SCell Aligned(C2DSize size, int hAlign, int vAlign)
{
  SCell cell{size};
  cell.hAlign = hAlign;
  cell.vAlign = vAlign;
  return cell;
}

SCell Positioned(C2DSize size)
{
  SCell cell{size};
  cell.positionAndFlex = true;
  return cell;
}

CTableLayoutCell::SRowOptions Height(int height)
{
  CTableLayoutCell::SRowOptions options;
  options.height = height;
  return options;
}

CTableLayoutCell::SRowOptions Ratio(float ratio)
{
  CTableLayoutCell::SRowOptions options;
  options.heightRatio = ratio;
  return options;
}

} // namespace

TEST(CTableLayoutCell, MeasuresColumnsAndRowsAndPlacesCellsInTheirBoxes)
{
  struct Case
  {
    const char* name;
    C2DSize fixed; // an axis of 0 is automatic
    std::pair<int, int> internal;
    std::vector<SRow> rows;
    C2DSize size;
    std::vector<C2DPoint> positions; // row by row
  };
  // Its first cell is narrower than the column and its second lower than the row, so centring
  // shows on both axes.
  const SRow second{{}, {{{5, 30}}, {{5, 5}}}};
  // The inner width is 100 - 2 * 2 = 96 and a quarter of it is 24, the width the cell already has,
  // so the ratio must leave it unchanged.
  SCell quarterAtItsShare{{24, 10}};
  quarterAtItsShare.widthRatio = 0.25f;
  // Margins are 2 and 3, spacings 4 and 6. In the 2 x 2 case the columns are 10 and 20 wide and
  // the rows 10 and 30 high, so the width is 2 + 10 + 4 + 20 + 2 = 38. The last cell is centred at
  // 16 + (20 - 5) / 2 = 23, rounding down. Half the inner height is (100 - 6) / 2 = 47, which
  // starts the second row at 3 + 47 + 6 = 56.
  const Case cases[] = {
    {"2 x 2", {}, {}, {{{}, {{{10, 10}}, {{20, 5}}}}, second}, {38, 52}, {{2, 3}, {16, 5}, {4, 19}, {23, 31}}},
    {"row of height 25", {}, {}, {{Height(25), {{{10, 10}}, {{20, 5}}}}, second}, {38, 67},
     {{2, 10}, {16, 13}, {4, 34}, {23, 46}}},
    {"row of half the inner height", {0, 100}, {}, {{Ratio(0.5f), {{{10, 10}}, {{20, 5}}}}, second}, {38, 100},
     {{2, 21}, {16, 24}, {4, 56}, {23, 68}}},
    {"hidden cell gives its column away", {}, {}, {{{}, {HiddenCell({10, 10}), {{20, 5}}}}, second}, {33, 47},
     {{0, 0}, {2, 3}, {9, 14}, {26, 26}}},
    {"positions and flex ignored", {}, {}, {{{}, {Positioned({10, 10}), {{20, 5}}}}, second}, {38, 52},
     {{2, 3}, {16, 5}, {4, 19}, {23, 31}}},
    {"alignments in the box", {}, {}, {{{}, {Aligned({10, 10}, 7, 7), Aligned({20, 5}, 0, 2)}}, {{}, {Aligned({5, 30}, 2, 0), {{5, 5}}}}},
     {38, 52}, {{0, 0}, {16, 8}, {7, 19}, {23, 31}}},
    {"ratio cell already at its share", {100, 0}, {}, {{{}, {quarterAtItsShare, {{20, 5}}}}, second}, {100, 52},
     {{2, 3}, {30, 5}, {11, 19}, {37, 31}}},
    {"internal centring", {58, 0}, {1, 0}, {{{}, {{{10, 10}}, {{20, 5}}}}, second}, {58, 52},
     {{12, 3}, {26, 5}, {14, 19}, {33, 31}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CTableLayoutCell table(c.fixed.width, c.fixed.height, 2, 3, 4, 6);
    table.SetAutoWidth(c.fixed.width == 0);
    table.SetAutoHeight(c.fixed.height == 0);
    // In the 58 wide case the content needs only 38, so centring it moves each cell right by (58 -
    // 38) / 2 = 10.
    table.SetInternalAlignment(c.internal);
    std::vector<CTestLayoutCell*> cells;
    for (const SRow& row : c.rows)
    {
      table.AddRow(row.options);
      for (const SCell& cell : row.cells)
      {
        cells.push_back(new CTestLayoutCell(cell.size.width, cell.size.height));
        cells.back()->SetVisible(cell.visible);
        CLayoutOptions options;
        options.SetHAlign(cell.hAlign);
        options.SetVAlign(cell.vAlign);
        if (cell.positionAndFlex)
        {
          options.SetHPosition(50);
          options.SetVPosition(50);
          options.SetFlex(3.0f);
        }
        options.SetWidthRatio(cell.widthRatio);
        table.AddCell(cells.back(), options, 1);
      }
    }
    table.EnableLayout(true);
    EXPECT_EQ(c.size, table.GetSize());
    for (size_t i = 0; i < cells.size(); ++i)
    {
      SCOPED_TRACE(::testing::Message() << "cell " << i);
      EXPECT_EQ(c.positions[i], cells[i]->Origin());
    }
  }
}

TEST(CTableLayoutCell, RowsAndCellsComeAndGoAtTheirInsertionPoints)
{
  CTableLayoutCell table(0, 0, 0, 0, 0, 0);
  table.EnableLayout(true);
  CTestLayoutCell stray(1, 1);
  EXPECT_EQ(nullptr, table.AddCell(&stray, CLayoutOptions(), 0));
  EXPECT_FALSE(stray.HasParent());

  ITableLayoutRow* wide = table.AddRow({});
  EXPECT_EQ(nullptr, table.AddCell(nullptr, CLayoutOptions(), 1));
  CTestLayoutCell* a = new CTestLayoutCell(10, 10);
  CTestLayoutCell* b = new CTestLayoutCell(10, 10);
  CTestLayoutCell* c = new CTestLayoutCell(10, 10);
  table.AddCell(a, CLayoutOptions(), 1);
  table.AddCell(b, CLayoutOptions(), 1);
  // The next cell goes in right after the current one, so the order becomes a, c, b.
  table.SetCurrentCell(a);
  EXPECT_EQ(a, table.GetCurrentCell());
  table.AddCell(c, CLayoutOptions(), 1);
  EXPECT_EQ(C2DPoint(10, 0), c->Origin());
  EXPECT_EQ(C2DPoint(20, 0), b->Origin());
  table.SetCurrentCell(nullptr);
  EXPECT_EQ(nullptr, table.GetCurrentCell());

  ITableLayoutRow* narrow = table.AddRow({});
  EXPECT_EQ(narrow, table.GetCurrentRow());
  bool narrowCellDestroyed = false;
  table.AddCell(new CTestLayoutCell(10, 10, &narrowCellDestroyed), CLayoutOptions(), 1);
  EXPECT_EQ(C2DSize(30, 20), table.GetSize());

  // Back to the first row: cells go at its end.
  table.SetCurrentRow(wide);
  EXPECT_EQ(wide, table.GetCurrentRow());
  // Declared after the table and so destroyed before it, which is why it is removed from the table
  // further down.
  CTestLayoutCell loose(10, 10);
  table.AddCell(&loose, CLayoutOptions(), 0);
  EXPECT_EQ(C2DPoint(30, 0), loose.Origin());
  EXPECT_EQ(C2DSize(40, 20), table.GetSize());
  table.SetCurrentRow(nullptr);
  EXPECT_EQ(nullptr, table.GetCurrentRow());
  EXPECT_EQ(nullptr, table.AddCell(&stray, CLayoutOptions(), 0));

  // Removing cells and rows recounts the columns.
  table.RemoveCell(&loose, true);
  EXPECT_FALSE(loose.HasParent());
  EXPECT_EQ(C2DSize(30, 20), table.GetSize());
  CTableLayoutCell other(0, 0, 0, 0, 0, 0);
  table.RemoveRow(other.AddRow({}));
  EXPECT_EQ(C2DSize(30, 20), table.GetSize());
  // With the wide row gone, the one row left becomes current, though no row was current before.
  wide->Remove();
  EXPECT_EQ(C2DSize(10, 10), table.GetSize());
  EXPECT_EQ(narrow, table.GetCurrentRow());
  table.RemoveRow(narrow);
  EXPECT_TRUE(narrowCellDestroyed);
  EXPECT_EQ(nullptr, table.GetCurrentRow());
}

TEST(CTableLayoutCell, CellsOutliveTheirTableSafely)
{
  bool ownedDestroyed = false;
  // Declared outside the block so that it outlives the table, which must let go of it while being
  // destroyed.
  CTestLayoutCell loose(4, 4);
  {
    CTableLayoutCell table(0, 0, 1, 1, 2, 2);
    table.AddRow({});
    table.AddCell(new CTestLayoutCell(5, 5, &ownedDestroyed), CLayoutOptions(), 1);
    table.AddCell(&loose, CLayoutOptions(), 0);
    table.EnableLayout(true);
    EXPECT_EQ(C2DSize(13, 7), table.GetSize());
    EXPECT_TRUE(loose.HasParent());
  }
  EXPECT_TRUE(ownedDestroyed);
  EXPECT_FALSE(loose.HasParent());
  loose.Detach();
  loose.SetVisible(false);
  EXPECT_FALSE(loose.IsReallyVisible());
}
