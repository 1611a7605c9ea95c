/*
 * Drives one parentless leaf cell from construction, through enabling layout, to being laid out
 * again in place, counting size events and layouts to show which calls take effect; each check
 * builds on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "tests/gui/Layout/CTestLayoutCell.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CTestLayoutCell;

TEST(CLayoutCell, StartsDirtyWithLayoutDisabledAndSetSizeActsOnlyOnAChange)
{
  CTestLayoutCell cell(10, 20);
  EXPECT_TRUE(cell.IsDirty());
  EXPECT_FALSE(cell.IsLayoutEnabled());
  EXPECT_TRUE(cell.IsVisible());
  EXPECT_FALSE(cell.HasParent());
  int fired = 0;
  Tessel::Testing::CFunctionCommand count([&fired] { ++fired; });
  cell.GetSizeChangedEvent().AddListener(count);

  // Disabled: invalidation only marks the cell.
  cell.Invalidate();
  EXPECT_EQ(0, cell.layouts);
  EXPECT_EQ(C2DSize(0, 0), cell.GetSize());

  // Enabling runs the layout held back so far: the size goes from 0 x 0 to 10 x 20, which fires
  // the event once and leaves the cell clean.
  cell.EnableLayout(true);
  EXPECT_EQ(C2DSize(10, 20), cell.GetSize());
  EXPECT_EQ(1, fired);
  EXPECT_EQ(1, cell.layouts);
  EXPECT_FALSE(cell.IsDirty());

  cell.SetSize(C2DSize(10, 20));
  EXPECT_EQ(1, fired);
  EXPECT_FALSE(cell.IsDirty());
  cell.SetSize(C2DSize(11, 20));
  EXPECT_EQ(2, fired);
  EXPECT_TRUE(cell.IsDirty());

  // Without a parent a cell lays itself out in place, keeping its origin.
  cell.Layout(C2DRectangle(7, 8, 0, 0));
  EXPECT_EQ(Core::C2DPoint(7, 8), cell.Origin());
  cell.SetNaturalSize(C2DSize(3, 4));
  EXPECT_EQ(Core::C2DPoint(7, 8), cell.Origin());
  EXPECT_EQ(C2DSize(3, 4), cell.GetSize());
  cell.SetVisible(false);
  EXPECT_FALSE(cell.IsReallyVisible());
  cell.GetSizeChangedEvent().RemoveListener(&count);
}
