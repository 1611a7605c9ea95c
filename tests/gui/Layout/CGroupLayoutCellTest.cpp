/*
 * Tests how a group cell measures its children, places them and reacts to later changes. Most
 * tests build a group, add cells whose sizes are known, enable layout and compare origins and
 * sizes with numbers worked out by hand. The first test is a table covering the layout types and
 * options; the others follow one group through edits, disabled layout, insertion, removal and
 * destruction. The last argument of AddCell says whether the group owns the child, which decides
 * who deletes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gui/Layout/CGroupLayoutCell.h"
#include "tests/gui/Layout/CTestLayoutCell.h"
#include "tests/support/FloatLimits.h"

using namespace Tessel;
using namespace Tessel::Layout;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CTestLayoutCell;

namespace {

// Marks a position that was not given. Zero cannot do so, because it is a usable explicit
// position.
constexpr int kUnset = std::numeric_limits<int>::min();
using Tessel::Testing::kNaN;

// Describes one child of a table row. With only a size given, the child is visible, centred on
// both axes, placed automatically and without a share in free space; a negative ratio leaves its
// size alone.
struct SChild
{
  C2DSize size;
  bool visible = true;
  int hAlign = 1;
  int vAlign = 1;
  int hPosition = kUnset;
  int vPosition = kUnset;
  float widthRatio = -1.0f;
  float heightRatio = -1.0f;
  float flex = 0.0f;
};

// Size and visibility belong to the cell and not to its options, so the caller applies those two
// itself.
CLayoutOptions MakeOptions(const SChild& child)
{
  CLayoutOptions options;
  options.SetHAlign(child.hAlign);
  options.SetVAlign(child.vAlign);
  // The setter is skipped for an unset position, as calling it would make the position explicit.
  if (child.hPosition != kUnset)
    options.SetHPosition(child.hPosition);
  if (child.vPosition != kUnset)
    options.SetVPosition(child.vPosition);
  options.SetWidthRatio(child.widthRatio);
  options.SetHeightRatio(child.heightRatio);
  options.SetFlex(child.flex);
  return options;
}

SChild Hidden(C2DSize size)
{
  SChild child{size};
  child.visible = false;
  return child;
}

SChild Flex(C2DSize size, float flex)
{
  SChild child{size};
  child.flex = flex;
  return child;
}

SChild HAligned(C2DSize size, int align)
{
  SChild child{size};
  child.hAlign = align;
  return child;
}

// A group whose origin the tests can read.
class CTestGroup : public CGroupLayoutCell
{
public:
  using CGroupLayoutCell::CGroupLayoutCell;
  C2DPoint Origin() const { return GetOrigin(); }
};

} // namespace

// Each row builds a fresh group, so no state passes from one case to the next.
TEST(CGroupLayoutCell, MeasuresAndPlacesItsChildrenByType)
{
  struct Case
  {
    const char* name;
    int type;
    int hMargin, vMargin, spacing;
    C2DSize fixed; // an axis of 0 is automatic
    // For example, {74, 0} fixes the width at 74 and lets the height follow the content.
    std::pair<int, int> internal;
    std::vector<SChild> children;
    C2DSize size;
    // Absolute places, one for each child. A hidden child in a row or column is expected at (0,
    // 0), not at the group's corner.
    std::vector<C2DPoint> positions; // the group is laid out at (100, 50)
    std::vector<C2DSize> sizes;      // empty: the children keep their sizes
  };
  // Relative to the group: 100 + 50 gives x = 150. In a row the next child follows it, at 150 + 10
  // + 4 = 164, and the width becomes 64 + 30 + 5 = 99.
  SChild explicitX{{10, 20}};
  explicitX.hPosition = 50;
  SChild explicitY{{30, 8}};
  explicitY.vPosition = 1;
  // The ratio applies to the width inside the margins: (100 - 2 * 10) * 0.5 = 40, replacing the
  // child's own 30.
  SChild halfWidth{{30, 5}};
  halfWidth.widthRatio = 0.5f;
  // Likewise in height: (50 - 2 * 5) * 0.2 = 8.
  SChild fifthHeight{{10, 30}};
  fifthHeight.heightRatio = 0.2f;
  // NaN must act as no ratio, leaving the child at 30 x 5.
  SChild nanRatio{{30, 5}};
  nanRatio.widthRatio = kNaN;
  nanRatio.heightRatio = kNaN;
  // In "row", the width is 5 + 10 + 4 + 30 + 5 = 54 and the height 3 + 20 + 3 = 26; the second
  // child starts at x = 105 + 10 + 4 = 119 and is centred at y = 53 + (20 - 8) / 2 = 59. A hidden
  // child of a row takes neither width nor spacing: 5 + 30 + 5 = 40. Flex shares out what is left
  // of a fixed size: 74 - 54 = 20 splits 1 to 3 into 5 and 15. An uneven 3 goes out as 2 and 1,
  // and -3 as -2 and -1, so the shares add up exactly.
  const Case cases[] = {
    {"row", kLayoutHorizontal, 5, 3, 4, {}, {}, {{{10, 20}}, {{30, 8}}}, {54, 26}, {{105, 53}, {119, 59}}, {}},
    {"column", kLayoutVertical, 5, 3, 4, {}, {}, {{{10, 20}}, {{30, 8}}}, {40, 38}, {{115, 53}, {105, 77}}, {}},
    {"stack", kLayoutStack, 5, 3, 4, {}, {}, {{{10, 20}}, {{30, 8}}}, {40, 26}, {{115, 53}, {105, 59}}, {}},
    {"empty row", kLayoutHorizontal, 5, 3, 4, {}, {}, {}, {10, 0}, {}, {}},
    {"empty column", kLayoutVertical, 5, 3, 4, {}, {}, {}, {0, 6}, {}, {}},
    {"empty stack", kLayoutStack, 5, 3, 4, {}, {}, {}, {0, 0}, {}, {}},
    {"unknown type", 7, 5, 3, 4, {}, {}, {{{10, 20}}}, {5, 3}, {{0, 0}}, {}},
    {"hidden child of a row", kLayoutHorizontal, 5, 3, 4, {}, {}, {Hidden({10, 20}), {{30, 8}}}, {40, 14},
     {{0, 0}, {105, 53}}, {}},
    {"row of hidden children", kLayoutHorizontal, 5, 3, 4, {}, {}, {Hidden({10, 20}), Hidden({30, 8})}, {10, 0},
     {{0, 0}, {0, 0}}, {}},
    {"hidden child of a column", kLayoutVertical, 5, 3, 4, {}, {}, {{{30, 8}}, Hidden({10, 20}), {{10, 2}}},
     {40, 20}, {{105, 53}, {0, 0}, {115, 65}}, {}},
    {"hidden child of a stack", kLayoutStack, 5, 3, 4, {}, {}, {Hidden({10, 20}), {{30, 8}}}, {40, 14},
     {{115, 47}, {105, 53}}, {}},
    {"explicit positions in a row", kLayoutHorizontal, 5, 3, 4, {}, {}, {explicitX, explicitY}, {99, 26},
     {{150, 53}, {164, 51}}, {}},
    {"explicit positions in a stack", kLayoutStack, 5, 3, 4, {}, {}, {explicitX, explicitY}, {65, 26},
     {{150, 53}, {117, 51}}, {}},
    {"alignments across a column", kLayoutVertical, 1, 0, 0, {11, 0}, {},
     {HAligned({4, 1}, 0), HAligned({4, 1}, 1), HAligned({4, 1}, 2), HAligned({4, 1}, 7), HAligned({18, 1}, 1)},
     {11, 5}, {{101, 50}, {103, 51}, {106, 52}, {0, 53}, {97, 54}}, {}},
    {"fixed width below the content", kLayoutHorizontal, 5, 3, 4, {20, 0}, {}, {{{10, 20}}, {{30, 8}}}, {20, 26},
     {{105, 53}, {119, 59}}, {}},
    {"internal centring", kLayoutHorizontal, 5, 3, 4, {74, 0}, {1, 0}, {{{10, 20}}, {{30, 8}}}, {74, 26},
     {{115, 53}, {129, 59}}, {}},
    {"internal right", kLayoutHorizontal, 5, 3, 4, {74, 0}, {2, 0}, {{{10, 20}}, {{30, 8}}}, {74, 26},
     {{125, 53}, {139, 59}}, {}},
    {"internal bottom", kLayoutVertical, 0, 0, 0, {0, 30}, {0, 2}, {{{10, 10}}}, {10, 30}, {{100, 70}}, {}},
    {"flex 1 and 3 over 20", kLayoutHorizontal, 5, 3, 4, {74, 0}, {}, {Flex({10, 20}, 1), Flex({30, 8}, 3)},
     {74, 26}, {{105, 53}, {124, 59}}, {{15, 20}, {45, 8}}},
    {"flex 1 and 1 over 3", kLayoutHorizontal, 5, 3, 4, {57, 0}, {}, {Flex({10, 20}, 1), Flex({30, 8}, 1)},
     {57, 26}, {{105, 53}, {121, 59}}, {{12, 20}, {31, 8}}},
    {"flex 1 and 1 over -3", kLayoutHorizontal, 5, 3, 4, {51, 0}, {}, {Flex({10, 20}, 1), Flex({30, 8}, 1)},
     {51, 26}, {{105, 53}, {117, 59}}, {{8, 20}, {29, 8}}},
    {"flex in a column", kLayoutVertical, 0, 0, 0, {0, 30}, {}, {Flex({10, 10}, 1), {{10, 5}}}, {10, 30},
     {{100, 50}, {100, 75}}, {{10, 25}, {10, 5}}},
    {"flex in a stack", kLayoutStack, 0, 0, 0, {20, 0}, {}, {Flex({10, 10}, 1)}, {20, 10}, {{105, 50}},
     {{10, 10}}},
    {"NaN flex shares nothing", kLayoutHorizontal, 5, 3, 4, {74, 0}, {}, {Flex({10, 20}, kNaN), Flex({30, 8}, 1)},
     {74, 26}, {{105, 53}, {119, 59}}, {{10, 20}, {50, 8}}},
    {"width ratio", kLayoutHorizontal, 10, 0, 0, {100, 0}, {}, {halfWidth}, {100, 5}, {{110, 50}}, {{40, 5}}},
    {"height ratio", kLayoutVertical, 0, 5, 0, {0, 50}, {}, {fifthHeight}, {10, 50}, {{100, 55}}, {{10, 8}}},
    {"NaN ratios", kLayoutHorizontal, 10, 0, 0, {100, 0}, {}, {nanRatio}, {100, 5}, {{110, 50}}, {{30, 5}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CTestGroup group(c.fixed.width, c.fixed.height, c.hMargin, c.vMargin, c.spacing, c.type);
    // A fixed size counts only with the automatic flag off, so each axis gets its flag from
    // whether the row gives a size.
    group.SetAutoWidth(c.fixed.width == 0);
    group.SetAutoHeight(c.fixed.height == 0);
    group.SetInternalAlignment(c.internal);
    std::vector<CTestLayoutCell*> children;
    for (const SChild& child : c.children)
    {
      // Added with 1, so the group owns the cell; the local vector only borrows it for the checks.
      children.push_back(new CTestLayoutCell(child.size.width, child.size.height));
      children.back()->SetVisible(child.visible);
      group.AddCell(children.back(), MakeOptions(child), 1);
    }
    group.EnableLayout(true);
    // The rectangle supplies the corner. Its zero size does not shrink the group, whose size comes
    // from the content or the fixed values.
    group.Layout(C2DRectangle(100, 50, 0, 0));
    EXPECT_EQ(C2DPoint(100, 50), group.Origin());
    EXPECT_EQ(c.size, group.GetSize());
    for (size_t i = 0; i < children.size(); ++i)
    {
      SCOPED_TRACE(::testing::Message() << "child " << i);
      EXPECT_EQ(c.positions[i], children[i]->Origin());
      EXPECT_EQ(c.sizes.empty() ? c.children[i].size : c.sizes[i], children[i]->GetSize());
    }
  }
}

// The first child is already 25 wide, which is 0.25 of 100, so applying the ratio changes nothing.
// Its width must still be taken off before the flexible child gets 100 - 25 = 75.
TEST(CGroupLayoutCell, ARatioChildAlreadyAtItsShareCountsFromTheFirstLayout)
{
  CGroupLayoutCell group(100, 0, 0, 0, 0, kLayoutHorizontal);
  group.SetAutoWidth(false);
  auto* quarter = new CTestLayoutCell(25, 10);
  auto* flexible = new CTestLayoutCell(20, 10);
  SChild quarterOptions{{25, 10}};
  quarterOptions.widthRatio = 0.25f;
  group.AddCell(quarter, MakeOptions(quarterOptions), 1);
  group.AddCell(flexible, MakeOptions(Flex({20, 10}, 1)), 1);
  // One layout, as a window's first: the flexible child takes the rest.
  group.Layout(C2DRectangle(0, 0, 0, 0));
  EXPECT_EQ(C2DSize(25, 10), quarter->GetSize());
  EXPECT_EQ(C2DSize(75, 10), flexible->GetSize());
  EXPECT_EQ(C2DPoint(25, 0), flexible->Origin());
}

// Walks one group through a chain of edits, so each expected value builds on the edits before it.
// The layout count of the second cell shows whether a call caused a new layout.
TEST(CGroupLayoutCell, ChangesLayOutAgainAtOnceAndOnlyOnARealChange)
{
  CTestGroup group(0, 0, 5, 3, 4, kLayoutHorizontal);
  auto* first = new CTestLayoutCell(10, 20);
  auto* second = new CTestLayoutCell(30, 8);
  group.AddCell(first, CLayoutOptions(), 1);
  ILayoutOptions* options = group.AddCell(second, CLayoutOptions(), 1);
  group.EnableLayout(true);
  // x = 5 + 10 + 4 and y = 3 + (20 - 8) / 2; enabling layout was enough to place the children.
  ASSERT_EQ(C2DPoint(19, 9), second->Origin());
  const int layouts = second->layouts;

  // These six calls set values already in force, so the count must stay where it is.
  group.SetHMargin(5);
  group.SetSpacing(4);
  group.SetInternalAlignment({0, 0});
  group.SetAutoSize(true);
  first->SetSize(C2DSize(10, 20));
  options->SetVAlign(1);
  EXPECT_EQ(layouts, second->layouts);

  // Bottom alignment: 3 + 20 - 8 = 15.
  options->SetVAlign(2);
  EXPECT_EQ(C2DPoint(19, 15), second->Origin());
  group.SetSpacing(0);
  EXPECT_EQ(C2DPoint(15, 15), second->Origin());
  EXPECT_EQ(C2DSize(50, 26), group.GetSize());

  // A child that grows makes its parent lay out again.
  first->SetNaturalSize(C2DSize(14, 30));
  // Without spacing x = 5 + 14 = 19, and the bottom edge moves down to y = 3 + 30 - 8 = 25.
  EXPECT_EQ(C2DPoint(19, 25), second->Origin());
  EXPECT_EQ(C2DSize(54, 36), group.GetSize());

  // Hiding a child re-lays out the parent even when its size stays.
  first->SetVisible(false);
  EXPECT_EQ(C2DPoint(0, 0), first->Origin());
  // The remaining child moves up to the margins, and the group shrinks to 5 + 30 + 5 by 3 + 8 + 3.
  EXPECT_EQ(C2DPoint(5, 3), second->Origin());
  EXPECT_EQ(C2DSize(40, 14), group.GetSize());
  EXPECT_FALSE(first->IsReallyVisible());
  first->SetVisible(true);
  EXPECT_EQ(C2DPoint(5, 3), first->Origin());

  // Both automatic flags follow SetAutoSize, whichever of them differed.
  group.SetFixedSize(C2DSize(20, 7));
  // The fixed 20 x 7 is stored but unused while both axes are automatic. Turning off the height
  // alone brings in the 7 and keeps the measured 54.
  group.SetAutoHeight(false);
  EXPECT_EQ(C2DSize(54, 7), group.GetSize());
  // The flags differ at this point, width automatic and height fixed, so a shortcut that looked at
  // one of them could miss the change.
  group.SetAutoSize(true);
  EXPECT_EQ(C2DSize(54, 36), group.GetSize());
  group.SetAutoSize(false);
  EXPECT_EQ(C2DSize(20, 7), group.GetSize());
}

// A group starts with layout disabled. Edits made in that state are kept, and enabling the outer
// group must reach the nested group and lay out each leaf once, not once per edit.
TEST(CGroupLayoutCell, DisabledLayoutGathersChangesIntoOneLayout)
{
  CTestGroup outer(0, 0, 0, 0, 0, kLayoutVertical);
  auto* inner = new CTestGroup(0, 0, 5, 3, 4, kLayoutHorizontal);
  auto* first = new CTestLayoutCell(10, 20);
  auto* second = new CTestLayoutCell(30, 8);
  outer.AddCell(inner, CLayoutOptions(), 1);
  inner->AddCell(first, CLayoutOptions(), 1);
  ILayoutOptions* options = inner->AddCell(second, CLayoutOptions(), 1);
  options->SetVAlign(0);
  first->SetVisible(false);
  first->SetSize(C2DSize(99, 99));
  inner->SetSpacing(9);
  EXPECT_EQ(0, first->layouts);
  EXPECT_EQ(0, second->layouts);

  outer.EnableLayout(true);
  EXPECT_TRUE(inner->IsLayoutEnabled());
  EXPECT_TRUE(second->IsLayoutEnabled());
  // The hidden cell is laid out too, which puts it at (0, 0).
  EXPECT_EQ(1, first->layouts);
  EXPECT_EQ(1, second->layouts);
  EXPECT_EQ(C2DPoint(0, 0), first->Origin());
  EXPECT_EQ(C2DPoint(5, 3), second->Origin());
  // The hidden cell's 99 x 99 and the spacing of 9 play no part: 5 + 30 + 5 = 40 and 3 + 8 + 3 =
  // 14.
  EXPECT_EQ(C2DSize(40, 14), outer.GetSize());

  // Disabling works for the nested cells as well: showing the first one leaves the count at 1.
  outer.EnableLayout(false);
  first->SetVisible(true);
  EXPECT_EQ(1, second->layouts);
}

// A new cell goes in after the current cell and becomes the current one itself; with no current
// cell it goes to the front. The steps depend on each other, since each starts from the order the
// last one left.
TEST(CGroupLayoutCell, InsertionPointAndRemoval)
{
  CTestGroup group(0, 0, 0, 0, 0, kLayoutHorizontal);
  group.EnableLayout(true);
  // A null cell is refused with a null result, and the group stays empty.
  EXPECT_EQ(nullptr, group.AddCell(nullptr, CLayoutOptions(), 1));
  EXPECT_EQ(nullptr, group.GetCurrentCell());
  bool destroyed[4] = {};
  CTestLayoutCell* cells[4];
  for (int i = 0; i < 4; ++i)
    cells[i] = new CTestLayoutCell(10, 10, &destroyed[i]);
  CTestLayoutCell stranger(1, 1);

  group.AddCell(cells[0], CLayoutOptions(), 1);
  group.AddCell(cells[1], CLayoutOptions(), 1);
  EXPECT_EQ(cells[1], group.GetCurrentCell());
  // Moves the insertion point back, so cell 2 lands between 0 and 1. It is added with 0 and stays
  // the test's own.
  group.SetCurrentCell(cells[0]);
  group.AddCell(cells[2], CLayoutOptions(), 0);
  EXPECT_EQ(cells[2], group.GetCurrentCell());
  group.SetCurrentCell(nullptr);
  EXPECT_EQ(nullptr, group.GetCurrentCell());
  group.AddCell(cells[3], CLayoutOptions(), 1);
  // Order: 3, 0, 2, 1.
  const int order[] = {3, 0, 2, 1};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(C2DPoint(10 * i, 0), cells[order[i]]->Origin()) << "place " << i;
  EXPECT_TRUE(cells[0]->HasParent());

  // A cell that is not in the group makes the last cell current, here cell 1, and is not adopted.
  group.SetCurrentCell(&stranger);
  EXPECT_EQ(cells[1], group.GetCurrentCell());
  group.SetCurrentCell(cells[3]);
  // Removing a stranger takes nothing out, and the stranger, a local object, is not deleted; yet
  // the current cell moves to the last one.
  group.RemoveCell(&stranger, true);
  EXPECT_EQ(cells[1], group.GetCurrentCell());
  EXPECT_EQ(C2DSize(40, 10), group.GetSize());

  // Owned and asked: deleted; owned, not asked, or not owned: kept, unlinked.
  group.RemoveCell(cells[3], true);
  EXPECT_TRUE(destroyed[3]);
  group.RemoveCell(cells[0], false);
  EXPECT_FALSE(destroyed[0]);
  EXPECT_FALSE(cells[0]->HasParent());
  group.RemoveCell(cells[2], true);
  EXPECT_FALSE(destroyed[2]);
  EXPECT_EQ(C2DPoint(0, 0), cells[1]->Origin());
  EXPECT_EQ(C2DSize(10, 10), group.GetSize());

  // Detach takes a child out through its parent.
  group.AddCell(cells[2], CLayoutOptions(), 0);
  cells[2]->Detach();
  EXPECT_FALSE(cells[2]->HasParent());
  EXPECT_EQ(C2DSize(10, 10), group.GetSize());
  // Without a parent, a second Detach must do nothing.
  cells[2]->Detach();
  // Cell 0 was handed back by a removal without deletion, and cell 2 was not owned, so both are
  // the test's to delete. Cell 1 stays with the group.
  delete cells[0];
  delete cells[2];
}

// Clear deletes owned children, while a child that is not owned is cleared and unlinked but
// survives. For the sub-group that means its own owned cell goes too.
TEST(CGroupLayoutCell, ClearEmptiesNonOwnedSubGroupsAndDeletesOwnedChildren)
{
  bool ownedDestroyed = false;
  bool nestedDestroyed = false;
  CTestGroup group(0, 0, 1, 1, 0, kLayoutVertical);
  CTestGroup subGroup(0, 0, 0, 0, 0, kLayoutHorizontal);
  CTestLayoutCell loose(4, 4);
  group.AddCell(new CTestLayoutCell(5, 5, &ownedDestroyed), CLayoutOptions(), 1);
  group.AddCell(&subGroup, CLayoutOptions(), 0);
  group.AddCell(&loose, CLayoutOptions(), 0);
  subGroup.AddCell(new CTestLayoutCell(7, 7, &nestedDestroyed), CLayoutOptions(), 1);
  group.EnableLayout(true);
  // Width 1 + 7 + 1 = 9 from the widest child; height 1 + 5 + 7 + 4 + 1 = 18.
  EXPECT_EQ(C2DSize(9, 18), group.GetSize());

  group.Clear();
  EXPECT_TRUE(ownedDestroyed);
  EXPECT_TRUE(nestedDestroyed);
  EXPECT_EQ(nullptr, subGroup.GetCurrentCell());
  EXPECT_EQ(C2DSize(0, 0), subGroup.GetSize());
  EXPECT_FALSE(subGroup.HasParent());
  EXPECT_EQ(1, loose.clears);
  EXPECT_FALSE(loose.HasParent());
  EXPECT_EQ(nullptr, group.GetCurrentCell());
  // An empty column keeps its vertical margins, 1 + 1, and has no width.
  EXPECT_EQ(C2DSize(0, 2), group.GetSize());
}

// The inner block destroys the group while two children it does not own live on outside it. Its
// destructor has to unlink them, or their later calls would go to a dead parent.
TEST(CGroupLayoutCell, ChildrenOutliveTheirGroupSafely)
{
  bool ownedDestroyed = false;
  CTestLayoutCell loose(4, 4);
  CTestGroup looseGroup(0, 0, 0, 0, 0, kLayoutStack);
  {
    CTestGroup group(0, 0, 0, 0, 0, kLayoutHorizontal);
    group.AddCell(new CTestLayoutCell(5, 5, &ownedDestroyed), CLayoutOptions(), 1);
    group.AddCell(&loose, CLayoutOptions(), 0);
    group.AddCell(&looseGroup, CLayoutOptions(), 0);
    group.EnableLayout(true);
  }
  EXPECT_TRUE(ownedDestroyed);
  // The link to the destroyed group is gone: nothing reaches it.
  EXPECT_FALSE(loose.HasParent());
  EXPECT_FALSE(looseGroup.HasParent());
  // From here on, each call is one that would reach up to the parent if a link were left.
  loose.Detach();
  looseGroup.Detach();
  loose.SetVisible(false);
  EXPECT_FALSE(loose.IsReallyVisible());
  looseGroup.SetSpacing(3);
}
