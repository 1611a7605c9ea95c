/*
 * Checks the outline drawn for a selected rectangle: which areas it asks to repaint as the
 * selection or colour changes, and what it paints. Changes are observed through a listener on the
 * redraw event, and drawing through a surface that records its calls and also keeps a bitmap. The
 * selection is separate from the drawer's own size, which stays fixed while the selection moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"
#include "tests/widgets/CRecordingSurface.h"
#include "widgets/CGUIXYZoomSelectorGraphics.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DRectangle;
using Tessel::Testing::RectText;
using Strings = std::vector<std::string>;

// The areas the drawer asked to repaint since the last call.
Strings Take(Tessel::Testing::CRedrawRecorder& redraws)
{
  Strings taken;
  for (const C2DRectangle& r : redraws.requests)
    taken.push_back(RectText(r));
  // Emptied here so that each call reports only the requests made since the one before.
  redraws.requests.clear();
  return taken;
}

TEST(CGUIXYZoomSelectorGraphicsTest, AMovedOrResizedSelectionRepaintsItsOldAreaThenItsNewOne)
{
  CGUIXYZoomSelectorGraphics drawer;
  drawer.SetSize(Core::C2DSize(100, 50));
  Tessel::Testing::CRedrawRecorder redraws;
  drawer.GetRedrawEvent().AddListener(redraws);

  struct SRow
  {
    C2DRectangle set;
    Strings requests;
  };
  // The rows depend on their order: the first area each change repaints is the rectangle set by
  // the row before. Setting an equal rectangle requests nothing, and -9 after -4 is equal, since
  // both count as a width of 0.
  const SRow rows[] = {
    {{10, 5, 20, 8}, {"0,0 0x0", "10,5 20x8"}},
    {{10, 5, 20, 8}, {}},
    {{12, 5, 20, 8}, {"10,5 20x8", "12,5 20x8"}},
    {{12, 5, 21, 8}, {"12,5 20x8", "12,5 21x8"}},
    // A negative extent counts as none.
    {{12, 5, -4, 8}, {"12,5 21x8", "12,5 0x8"}},
    {{12, 5, -9, 8}, {}},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(RectText(row.set));
    drawer.SetRectangle(row.set);
    EXPECT_EQ(row.requests, Take(redraws));
  }
  // The pad's own size stays.
  EXPECT_EQ(Core::C2DSize(100, 50), drawer.GetSize());

  // A new colour repaints the outline where it is drawn.
  drawer.SetRectangle(C2DRectangle(30, 20, 10, 6));
  // Drops the requests of the move, leaving only those of the colour change to check.
  Take(redraws);
  drawer.SetColor(Graphics::CRGBColor(255, 0, 0));
  EXPECT_EQ(Strings{"30,20 10x6"}, Take(redraws));
  drawer.GetRedrawEvent().RemoveListener(&redraws);
}

TEST(CGUIXYZoomSelectorGraphicsTest, DrawsTheOutlineAtTheSelectionsCornerWithinSaveAndRestore)
{
  CGUIXYZoomSelectorGraphics drawer;
  drawer.SetSize(Core::C2DSize(60, 40));
  drawer.SetRectangle(C2DRectangle(10, 5, 20, 12));
  Tessel::Testing::CRecordingSurface surface(60, 40);
  drawer.Draw(surface, nullptr);
  ASSERT_FALSE(surface.calls.empty());
  EXPECT_EQ("save", surface.calls.front().kind);
  EXPECT_EQ("restore", surface.calls.back().kind);
  // The drawer may shift the origin to the selection's corner while drawing, but must leave it at
  // zero for whoever draws next.
  EXPECT_EQ(Core::C2DPoint(), surface.Origin());

  // White on the left edge, nothing inside or beside it.
  const auto rgb = [&](int x, int y) { return Tessel::Testing::WordAt(surface.Bitmap(), x, y) & 0xFFFFFFu; };
  // The selection starts at x 10, so column 10 is its left edge, column 9 lies just outside and
  // column 20 is in its interior.
  EXPECT_EQ(0xFFFFFFu, rgb(10, 10));
  EXPECT_EQ(0u, rgb(9, 10));
  EXPECT_EQ(0u, rgb(20, 10));

  // An empty selection draws nothing.
  drawer.SetRectangle(C2DRectangle(10, 5, 0, 0));
  Tessel::Testing::CRecordingSurface empty(60, 40);
  drawer.Draw(empty, nullptr);
  EXPECT_TRUE(empty.Drawn().empty());
  EXPECT_EQ(0u, Tessel::Testing::WordAt(empty.Bitmap(), 10, 10) & 0xFFFFFFu);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
