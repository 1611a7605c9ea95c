/*
 * Ties widgets and light widgets to layout cells and checks that a widget takes its size, position
 * and visibility from its cell. The widget cell sits in an outer group like other cells, and
 * itself holds cells that are laid out inside the widget, in the widget's own coordinates. The
 * recording widgets keep what the layout sets on them, so a test changes a cell or its options and
 * reads the result from the widget. Unless an axis is automatic or a size is imposed, the cell
 * keeps the widget's own size, whatever it contains.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/Layout/CWidgetLayoutCell.h"
#include "tests/gui/GUI/CRecordingLightWidget.h"
#include "tests/gui/GUI/CRecordingWidget.h"
#include "tests/gui/Layout/CTestLayoutCell.h"

using namespace Tessel;
using namespace Tessel::Layout;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::GUI::CLightWidgetLayoutCell;
using Tessel::GUI::CWidgetLayoutCell;
using Tessel::Testing::CRecordingLightWidget;
using Tessel::Testing::CRecordingWidget;
using Tessel::Testing::CTestLayoutCell;

TEST(CWidgetLayoutCell, TheWidgetFollowsItsCell)
{
  struct Case
  {
    const char* name;
    C2DSize groupFixed; // an axis of 0 is automatic
    // Gets the cell and the options returned by AddCell; a change to either has to reach the
    // widget without a further layout call.
    std::function<void(CWidgetLayoutCell&, ILayoutOptions&)> change;
    C2DSize size;
  };
  // The ratio gives 300 * 0.5 = 150, and the single flex cell takes the whole 260. A fixed size of
  // -5 counts as 0 on its axis, while INT_MAX and INT_MIN leave the widget's own size in force.
  const Case cases[] = {
    {"the widget's own size", {}, [](CWidgetLayoutCell&, ILayoutOptions&) {}, {200, 100}},
    {"a fixed size", {}, [](CWidgetLayoutCell& cell, ILayoutOptions&) { cell.SetFixedSize(C2DSize(150, 80)); },
     {150, 80}},
    // What a skin's number beyond int's range saturates to is no size.
    {"a saturated fixed size", {},
     [](CWidgetLayoutCell& cell, ILayoutOptions&) { cell.SetFixedSize(C2DSize(INT_MAX, INT_MIN)); }, {200, 100}},
    {"a negative fixed size", {}, [](CWidgetLayoutCell& cell, ILayoutOptions&) { cell.SetFixedSize(C2DSize(-5, 30)); },
     {0, 30}},
    {"a width ratio", {300, 0}, [](CWidgetLayoutCell&, ILayoutOptions& o) { o.SetWidthRatio(0.5f); }, {150, 100}},
    {"a flex share", {260, 0}, [](CWidgetLayoutCell&, ILayoutOptions& o) { o.SetFlex(1.0f); }, {260, 100}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CRecordingWidget widget(200, 100);
    // Children before their groups, so that groups go first.
    CWidgetLayoutCell cell(&widget, 0, 0, 0, kLayoutVertical);
    CGroupLayoutCell group(c.groupFixed.width, c.groupFixed.height, 0, 0, 0, kLayoutHorizontal);
    group.SetAutoWidth(c.groupFixed.width == 0);
    CLayoutOptions top;
    top.SetVAlign(0);
    ILayoutOptions* options = group.AddCell(&cell, top, 0);
    group.EnableLayout(true);
    EXPECT_EQ(C2DSize(200, 100), cell.GetSize());
    c.change(cell, *options);
    EXPECT_EQ(c.size, cell.GetSize());
    EXPECT_EQ(c.size, widget.size);
    EXPECT_EQ(C2DPoint(0, 0), widget.position);
  }
}

// The widget shows only while its own flag, its cell and the groups above the cell are all
// visible. The steps switch these off and on one at a time.
TEST(CWidgetLayoutCell, ShowsTheWidgetOnlyWhenTheCellAndTheFlagAgree)
{
  CRecordingWidget widget(20, 10);
  CTestLayoutCell sibling(5, 5);
  CWidgetLayoutCell cell(&widget, 0, 0, 0, kLayoutVertical);
  CGroupLayoutCell inner(0, 0, 0, 0, 0, kLayoutVertical);
  CGroupLayoutCell outer(0, 0, 0, 0, 0, kLayoutVertical);
  outer.AddCell(&inner, CLayoutOptions(), 0);
  inner.AddCell(&cell, CLayoutOptions(), 0);
  outer.AddCell(&sibling, CLayoutOptions(), 0);
  outer.EnableLayout(true);
  EXPECT_TRUE(widget.visible);

  cell.SetVisible(false);
  EXPECT_FALSE(widget.visible);
  cell.SetVisible(true);
  EXPECT_TRUE(widget.visible);
  inner.SetVisible(false);
  EXPECT_FALSE(widget.visible);
  inner.SetVisible(true);
  EXPECT_TRUE(widget.visible);

  cell.SetWidgetVisible(false);
  EXPECT_FALSE(widget.visible);
  EXPECT_FALSE(cell.IsWidgetVisible());
  // Causes another layout, which must not bring back a widget hidden by its flag.
  sibling.SetNaturalSize(C2DSize(6, 6));
  EXPECT_FALSE(widget.visible);
  cell.SetWidgetVisible(true);
  EXPECT_TRUE(widget.visible);

  // A widget hidden from the start stays hidden.
  CRecordingWidget hidden(20, 10);
  // Hidden before the cell is made: the cell's flag then reads false without any call to
  // SetWidgetVisible.
  hidden.visible = false;
  CWidgetLayoutCell hiddenCell(&hidden, 0, 0, 0, kLayoutVertical);
  hiddenCell.EnableLayout(true);
  EXPECT_FALSE(hidden.visible);
  EXPECT_FALSE(hiddenCell.IsWidgetVisible());
}

TEST(CWidgetLayoutCell, PlacesTheWidgetInItsParentAndTheCellsAddedToItInTheWidget)
{
  CRecordingWidget parent(400, 300);
  // The cell starts at the root's margins, (30, 40); taking off this border of 4 gives the
  // parent's client coordinates, (26, 36).
  parent.border = 4;
  CRecordingWidget widget(200, 100);
  widget.parent = &parent;
  CRecordingWidget reference(10, 10);
  // This host position is added to the widget's while it is used: 26 + 100 = 126.
  reference.positionInHost = C2DPoint(100, 0);

  CWidgetLayoutCell cell(&widget, 7, 3, 2, kLayoutVertical);
  CGroupLayoutCell root(0, 0, 30, 40, 0, kLayoutHorizontal);
  root.AddCell(&cell, CLayoutOptions(), 0);
  CTestLayoutCell* right = new CTestLayoutCell(20, 10);
  CLayoutOptions rightAligned;
  rightAligned.SetHAlign(2);
  cell.AddCell(right, rightAligned, 1);
  bool removedDestroyed = false;
  CTestLayoutCell* removed = new CTestLayoutCell(50, 50, &removedDestroyed);
  cell.AddCell(removed, CLayoutOptions(), 1);
  root.EnableLayout(true);

  // In the parent's client coordinates; the cells inside in the widget's.
  EXPECT_EQ(C2DPoint(26, 36), widget.position);
  // The margin of 7 and the cell's own width of 20 come off the widget's 200, giving 173; the
  // root's margin of 30 does not enter.
  EXPECT_EQ(C2DPoint(200 - 7 - 20, 3), right->Origin());
  EXPECT_EQ(C2DSize(260, 180), root.GetSize());

  // A position reference counts only for a widget with a native view.
  cell.SetAttachedObject(&reference);
  cell.UpdateLayout();
  EXPECT_EQ(C2DPoint(126, 36), widget.position);
  widget.hasView = false;
  cell.UpdateLayout();
  EXPECT_EQ(C2DPoint(26, 36), widget.position);

  cell.RemoveChildCell(removed);
  EXPECT_TRUE(removedDestroyed);
  // Emptying the widget leaves the sizes alone, since the cell's 200 x 100 is the widget's and is
  // not measured from the content.
  cell.Clear();
  EXPECT_EQ(C2DSize(260, 180), root.GetSize());
}

// Whoever sets them through the group interfaces (as the skin's published
// properties do), the margins, spacing, layout type, internal alignment and
// insertion point are those of the group that lays out the cells inside the
// widget, and read back as set.
TEST(CWidgetLayoutCell, TheGroupAccessorsActOnTheCellsInsideTheWidget)
{
  struct Case
  {
    const char* name;
    std::function<void(IGroupLayoutCell&, CGroupLayoutCell&)> change;
    std::function<bool(IGroupLayoutCell&, CGroupLayoutCell&)> readsBack;
    C2DPoint first;
    C2DPoint second;
  };
  // Before a change the two 20 x 10 cells are stacked at (0, 0) and (0, 10). Spacing 3 moves the
  // second to 10 + 3 = 13, and internal alignment to the end moves the 20 high stack down to 100 -
  // 20 = 80.
  const Case cases[] = {
    {"h margin", [](IGroupLayoutCell& g, CGroupLayoutCell&) { g.SetHMargin(7); },
     [](IGroupLayoutCell& g, CGroupLayoutCell&) { return g.GetHMargin() == 7; }, {7, 0}, {7, 10}},
    {"v margin", [](IGroupLayoutCell& g, CGroupLayoutCell&) { g.SetVMargin(5); },
     [](IGroupLayoutCell& g, CGroupLayoutCell&) { return g.GetVMargin() == 5; }, {0, 5}, {0, 15}},
    {"spacing", [](IGroupLayoutCell&, CGroupLayoutCell& c) { c.SetSpacing(3); },
     [](IGroupLayoutCell&, CGroupLayoutCell& c) { return c.GetSpacing() == 3; }, {0, 0}, {0, 13}},
    {"layout type", [](IGroupLayoutCell&, CGroupLayoutCell& c) { c.SetLayoutType(kLayoutHorizontal); },
     [](IGroupLayoutCell&, CGroupLayoutCell& c) { return c.GetLayoutType() == kLayoutHorizontal; }, {0, 0}, {20, 0}},
    {"internal alignment", [](IGroupLayoutCell& g, CGroupLayoutCell&) {
       g.SetInternalHAlign(2);
       g.SetInternalVAlign(2);
     },
     [](IGroupLayoutCell& g, CGroupLayoutCell&) { return g.GetInternalHAlign() == 2 && g.GetInternalVAlign() == 2; },
     {0, 80}, {0, 90}},
    {"insertion point", [](IGroupLayoutCell& g, CGroupLayoutCell&) {
       // With no current cell the next one goes in at the front, so its height of 30 pushes the
       // others to 30 and 40.
       g.SetCurrentCell(nullptr);
       g.AddCell(new CTestLayoutCell(20, 30), CLayoutOptions(), 1);
     },
     [](IGroupLayoutCell& g, CGroupLayoutCell&) { return g.GetCurrentCell() != nullptr; }, {0, 30}, {0, 40}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CRecordingWidget widget(200, 100);
    CWidgetLayoutCell cell(&widget, 0, 0, 0, kLayoutVertical);
    CTestLayoutCell first(20, 10);
    CTestLayoutCell second(20, 10);
    CLayoutOptions left;
    left.SetHAlign(0);
    left.SetVAlign(0);
    cell.AddCell(&first, left, 0);
    cell.AddCell(&second, left, 0);
    cell.EnableLayout(true);
    // The same object serves as both arguments, so the accessors are called through the base types
    // and not through CWidgetLayoutCell.
    c.change(cell, cell);
    EXPECT_TRUE(c.readsBack(cell, cell));
    EXPECT_EQ(c.first, first.Origin());
    EXPECT_EQ(c.second, second.Origin());
    EXPECT_EQ(C2DSize(200, 100), cell.GetSize()) << "the widget's own size stays";
    // The loose cells are declared after the widget cell and so are destroyed before it; they are
    // taken out while all are alive.
    cell.RemoveCell(&first, false);
    cell.RemoveCell(&second, false);
  }
}

TEST(CWidgetLayoutCell, AnAutomaticAxisMeasuresTheContentPlusTheBorderOnce)
{
  CRecordingWidget widget(200, 100);
  widget.border = 5;
  CWidgetLayoutCell cell(&widget, 0, 0, 0, kLayoutVertical);
  cell.EnableLayout(true);
  EXPECT_EQ(C2DSize(200, 100), cell.GetSize());
  // The content reaches 5 (the inner group sits on the client area at 5);
  // the right border of 5 comes on top.
  cell.SetAutoWidth(true);
  EXPECT_EQ(C2DSize(10, 100), cell.GetSize());
  EXPECT_EQ(C2DSize(10, 100), widget.size);
  // Measuring again must start from the content and not from the last result: adding the border
  // once more would give 15.
  cell.UpdateLayout();
  cell.UpdateSize();
  EXPECT_EQ(C2DSize(10, 100), cell.GetSize());
}

TEST(CWidgetLayoutCell, OutlivesItsWidgetWithoutTouchingIt)
{
  auto* widget = new CRecordingWidget(20, 10);
  auto* cell = new CWidgetLayoutCell(widget, 0, 0, 0, kLayoutVertical);
  CTestLayoutCell loose(5, 5);
  cell->AddCell(&loose, CLayoutOptions(), 0);
  cell->EnableLayout(true);
  // The widget goes first, so deleting the cell must not reach back to it, yet still has to
  // release the loose cell.
  delete widget;
  delete cell;
  EXPECT_FALSE(loose.HasParent());
}

TEST(CLightWidgetLayoutCell, SizesPlacesAndShowsItsLightWidget)
{
  CRecordingLightWidget widget(40, 20);
  CLightWidgetLayoutCell cell(&widget, 2, 2, 0, kLayoutStack);
  CGroupLayoutCell root(0, 0, 5, 6, 0, kLayoutHorizontal);
  root.AddCell(&cell, CLayoutOptions(), 0);
  CTestLayoutCell* inside = new CTestLayoutCell(4, 4);
  CLayoutOptions bottomRight;
  bottomRight.SetHAlign(2);
  bottomRight.SetVAlign(2);
  cell.AddCell(inside, bottomRight, 1);
  root.EnableLayout(true);
  EXPECT_EQ(C2DSize(40, 20), cell.GetSize());
  EXPECT_EQ(C2DPoint(5, 6), widget.position);
  // Aligned to the bottom right inside the margin of 2, the cell lands at (34, 14) in the widget's
  // coordinates, without the root's offset of (5, 6).
  EXPECT_EQ(C2DPoint(40 - 2 - 4, 20 - 2 - 4), inside->Origin());

  cell.SetFixedSize(C2DSize(30, 10));
  EXPECT_EQ(C2DSize(30, 10), widget.GetSize());
  cell.SetWidgetVisible(false);
  EXPECT_FALSE(widget.visible);
  // Switched back on so that the next hiding can come only from the root group.
  cell.SetWidgetVisible(true);
  root.SetVisible(false);
  EXPECT_FALSE(widget.visible);
}

TEST(CLightWidgetLayoutCell, VisibleRectangleIsClippedByEveryAncestor)
{
  CRecordingLightWidget root(200, 200);
  CRecordingLightWidget parent(100, 100);
  parent.position = C2DPoint(10, 10);
  parent.parent = &root;
  CRecordingLightWidget halfOutside(40, 20);
  halfOutside.position = C2DPoint(80, 0);
  halfOutside.parent = &parent;
  // The widget starts at 10 + 80 = 90 in root coordinates and would reach 130, but the parent ends
  // at 10 + 100 = 110, which leaves 20 of its 40.
  const C2DRectangle visible = GUI::GetLightWidgetVisibleRect(halfOutside);
  EXPECT_EQ(C2DPoint(90, 10), C2DPoint(visible.x, visible.y));
  EXPECT_EQ(C2DSize(20, 20), C2DSize(visible.width, visible.height));

  CRecordingLightWidget outside(10, 10);
  outside.position = C2DPoint(150, 150);
  outside.parent = &parent;
  // At 10 + 150 = 160 it lies inside the root's 200 but beyond the parent's 110, so nothing is
  // left. The product is 0 as soon as one side is.
  const C2DRectangle none = GUI::GetLightWidgetVisibleRect(outside);
  EXPECT_EQ(0, none.width * none.height);
  const C2DRectangle alone = GUI::GetLightWidgetVisibleRect(root);
  EXPECT_EQ(C2DSize(200, 200), C2DSize(alone.width, alone.height));
}
