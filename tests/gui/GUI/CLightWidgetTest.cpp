/*
 * Checks how light widgets draw, invalidate, link into a tree and hold focus and capture. Drawing
 * goes into a bitmap in memory whose pixels are read back, while draw counters tell a repaint from
 * a copy of kept pixels. Invalidations climb from a widget through its parents to a host that
 * records the rectangles, so tests clear that record just before the step they measure. Most tree
 * tests share a fixture whose root is tied to one host and one input manager. Children are often
 * locals that the root does not own, and they are unlinked before the test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TCommand.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "gui/GUI/CCursor.h"
#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/IInputManager.h"
#include "gui/GUI/LightWidgetScreen.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/GUI/RectangleTesting.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;
using GUI::CLightWidget;
using GUI::ILightWidget;
using Tessel::Testing::CTestLightWidget;
using GUI::IWidgetBase;

namespace {

// Pixels are compared as 0xAARRGGBB: alpha in the top byte, blue in the lowest. Red is also what a
// test widget paints when it is given no colour.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// A shown host of 200 x 100 without a view.
class CHost : public Tessel::Testing::CRecordingHost
{
public:
  CHost() : CRecordingHost(C2DSize(200, 100)) {}
};

// Keeps focus and capture and tells the widgets as the adapter's manager
// does when its host has the native focus.
class CTestInputManager : public GUI::IInputManager
{
public:
  // Returns the previous holder. Setting the present holder again returns early, so no widget
  // hears of a focus change that did not happen.
  ILightWidget* SetFocus(ILightWidget* widget) override
  {
    ILightWidget* old = focus;
    if (old == widget)
      return old;
    // Stored before the two notifications, so a handler that asks the manager for the focus
    // already sees the new holder.
    focus = widget;
    Tessel::Testing::CFakeEvent event;
    if (old != nullptr)
      old->GetKeyboardTarget().OnFocusLost(event);
    if (widget != nullptr)
      widget->GetKeyboardTarget().OnFocusGained(event);
    return old;
  }
  ILightWidget* GetFocus() override { return focus; }
  // Unlike the focus, the capture changes hands silently: neither widget is sent an event.
  ILightWidget* SetCapture(ILightWidget* widget) override
  {
    ILightWidget* old = capture;
    capture = widget;
    return old;
  }
  ILightWidget* GetCapture() override { return capture; }
  // With nothing captured this is true for null, since both pointers are then null.
  bool IsCaptured(ILightWidget* widget) override { return capture == widget; }

  ILightWidget* focus = nullptr;
  ILightWidget* capture = nullptr;
};

// Counts an event's notifications.
struct SCounter
{
  void Count() { ++count; }
  void Rect(const C2DRectangle& rectangle) { rects.push_back(rectangle); }
  int count = 0;
  std::vector<C2DRectangle> rects;
};

// A 32-bit row needs no padding, so pixel (x, y) is entry y * width + x: (3, 2) in a bitmap 40
// wide is entry 83. The coordinates are not checked and must lie inside the bitmap.
std::uint32_t PixelAt(const Graphics::IBitmap& bitmap, int x, int y)
{
  return static_cast<const std::uint32_t*>(bitmap.GetBits())[y * bitmap.GetSize().width + x];
}

int Channel(std::uint32_t pixel, int shift)
{
  return static_cast<int>((pixel >> shift) & 0xFF);
}

// A zeroed 32-bit bitmap and a surface on it.
struct SCanvas
{
  explicit SCanvas(int width = 40, int height = 30)
    : bitmap(C2DSize(width, height), 32), surface(bitmap.CreateDrawSurface(false))
  {
  }
  std::uint32_t At(int x, int y) const { return PixelAt(bitmap, x, y); }
  // Must stay declared before the surface: members are initialised in this order, and the surface
  // is created from the bitmap and destroyed before it.
  Graphics::CDIBBitmap bitmap;
  std::unique_ptr<Graphics::IDrawSurface> surface;
};

// A hosted root of 100 × 50 with a manager.
class LightWidgetTree : public ::testing::Test
{
protected:
  LightWidgetTree() { root.SetHost(&host, &manager); }
  // The host and the manager stand before the root so that they outlive it: a widget being
  // destroyed still gives up its focus and capture through the manager.
  CHost host;
  CTestInputManager manager;
  CTestLightWidget root{C2DRectangle(0, 0, 100, 50)};
};

} // namespace

TEST(CRecursiveGraphics, HalfAlphaDrawsAnOpaqueWidgetThroughAClearedBitmapBlendedAt128)
{
  CTestLightWidget widget(C2DRectangle(0, 0, 4, 4));
  widget.SetAlpha(0.5f);
  EXPECT_TRUE(widget.IsTransparent());
  SCanvas canvas;
  widget.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  ASSERT_NE(nullptr, widget.Recursive().GetBitmap());
  const std::uint32_t pixel = canvas.At(1, 1);
  // Opaque red blended at 128 of 255 over a zeroed canvas leaves about 128 in both alpha and red.
  // The tolerance of 1 leaves room for rounding.
  EXPECT_NEAR(128, Channel(pixel, 24), 1);
  EXPECT_NEAR(128, Channel(pixel, 16), 1);
  EXPECT_EQ(0, Channel(pixel, 8));
  EXPECT_EQ(0u, canvas.At(4, 4));
}

TEST(CRecursiveGraphics, FullAlphaUnbufferedDrawsStraightWithoutABitmap)
{
  CTestLightWidget widget(C2DRectangle(0, 0, 4, 4));
  SCanvas canvas;
  widget.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  // With full alpha and no buffering there is nothing to blend or keep, so no bitmap may be made.
  EXPECT_EQ(nullptr, widget.Recursive().GetBitmap());
  EXPECT_EQ(kRed, canvas.At(3, 3));
  EXPECT_EQ(0u, canvas.At(4, 3));
}

TEST(CRecursiveGraphics, TheAlphaByteSaturatesAndTheAlphaIsStoredAsGiven)
{
  struct SCase
  {
    float alpha;
    bool drawn;
  };
  // Values beyond the range end at the nearest limit: 3 and plus infinity draw fully, -1 and minus
  // infinity not at all. 0.001 lies in range but scales to about 0.26 of 255, which becomes a byte
  // of 0, so nothing appears either.
  const SCase cases[] = {
    {3.0f, true},
    {-1.0f, false},
    {std::numeric_limits<float>::infinity(), true},
    {-std::numeric_limits<float>::infinity(), false},
    {0.001f, false},
  };
  for (const SCase& test : cases)
  {
    SCOPED_TRACE(test.alpha);
    CTestLightWidget widget(C2DRectangle(0, 0, 4, 4));
    widget.SetAlpha(test.alpha);
    EXPECT_EQ(test.alpha, widget.GetAlpha());
    SCanvas canvas;
    widget.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
    EXPECT_EQ(test.drawn ? kRed : 0u, canvas.At(2, 2));
  }
  // NaN draws through the bitmap with a byte of 0 and no undefined conversion.
  CTestLightWidget widget(C2DRectangle(0, 0, 4, 4));
  widget.SetAlpha(std::nanf(""));
  // NaN is unequal even to itself, so the equality check used for the other values would fail
  // here.
  EXPECT_TRUE(std::isnan(widget.GetAlpha()));
  SCanvas canvas;
  widget.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  EXPECT_NE(nullptr, widget.Recursive().GetBitmap());
}

TEST_F(LightWidgetTree, ABufferedWidgetPaintsOnceAndAgainAfterAnInvalidationOrAResize)
{
  root.SetBuffered(true);
  SCanvas canvas(120, 60);
  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  // The second draw was served from the kept bitmap, without asking the graphics to paint again.
  EXPECT_EQ(1, root.graphics.draws);
  EXPECT_EQ(kRed, canvas.At(99, 49));

  // Even a 2 x 2 area makes the kept pixels stale, so the next draw calls the graphics once more.
  root.InvalidateRect(C2DRectangle(1, 1, 2, 2));
  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  EXPECT_EQ(2, root.graphics.draws);

  root.SetSize(C2DSize(110, 55));
  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  EXPECT_EQ(3, root.graphics.draws);
  ASSERT_NE(nullptr, root.Recursive().GetBitmap());
  // The bitmap has to follow the widget's size. Pixel (109, 54) below lies outside the old 100 x
  // 50, so a bitmap kept at the old size would leave it unpainted.
  EXPECT_EQ(C2DSize(110, 55), root.Recursive().GetBitmap()->GetSize());
  EXPECT_EQ(kRed, canvas.At(109, 54));

  root.SetBuffered(false);
  EXPECT_EQ(nullptr, root.Recursive().GetBitmap());
}

// An unbuffered translucent draw fills the bitmap only where it was asked
// to: turning buffering on must not take that for the whole content.
TEST_F(LightWidgetTree, TurningBufferingOnRepaintsWhatAnEarlierPartialDrawLeftOut)
{
  CTestLightWidget child(C2DRectangle(50, 20, 10, 10), CRGBColor(0, 0, 255));
  root.AddChild(&child, false);
  root.SetAlpha(0.5f);
  SCanvas partial(120, 60);
  const Graphics::CSimple2DRegion corner(C2DRectangle(0, 0, 10, 10));
  root.GetRecursiveGraphics().Draw(*partial.surface, &corner);
  // The child starts at (50, 20), outside the 10 x 10 corner, so after this draw the bitmap holds
  // no trace of it.
  EXPECT_EQ(0, child.graphics.draws);
  root.SetBuffered(true);
  SCanvas whole(120, 60);
  root.GetRecursiveGraphics().Draw(*whole.surface, nullptr);
  EXPECT_EQ(1, child.graphics.draws);
  // Point (55, 25) lies in the child. The root's alpha of one half weakens the blue, so it is
  // tested for being present and not for equalling kBlue.
  EXPECT_LT(0, Channel(whole.At(55, 25), 0));
  root.RemoveChild(&child);
}

// A redraw request while the host is hidden reaches nobody, yet buffered
// pixels of the widget and of its ancestors must not outlive it.
TEST_F(LightWidgetTree, ABufferedTreeRepaintsWhatChangedWhileItsHostWasHidden)
{
  CTestLightWidget child(C2DRectangle(10, 10, 20, 20), CRGBColor(0, 0, 255));
  root.AddChild(&child, false);
  root.SetBuffered(true);
  child.SetBuffered(true);
  SCanvas canvas(120, 60);
  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  EXPECT_EQ(kBlue, canvas.At(15, 15));

  host.SetVisible(false);
  host.invalidated.clear();
  // Setting the colour tells nobody. The redraw request on the next line, in the child's own
  // coordinates, is what has to make the buffers of both the child and the root stale.
  child.graphics.color = CRGBColor(255, 0, 0);
  child.graphics.redraw.Notify(C2DRectangle(0, 0, 20, 20));
  EXPECT_TRUE(host.invalidated.empty());
  host.SetVisible(true);
  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  EXPECT_EQ(kRed, canvas.At(15, 15));

  // Moved and faded while hidden: the root's pixels follow.
  child.graphics.color = CRGBColor(0, 0, 255);
  child.Invalidate();
  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  host.invalidated.clear();
  host.SetVisible(false);
  child.SetPosition(C2DPoint(50, 10));
  host.SetVisible(true);
  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  // (15, 15) lay in the child's old place and must show the root again, while (55, 15) lies in the
  // new one. Had the root kept its old pixels, both would be wrong.
  EXPECT_EQ(kRed, canvas.At(15, 15));
  EXPECT_EQ(kBlue, canvas.At(55, 15));
  host.SetVisible(false);
  child.SetAlpha(0.0f);
  host.SetVisible(true);
  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  EXPECT_EQ(kRed, canvas.At(55, 15));
  // The record was last cleared before the move and the fade. Both happened while the host was
  // hidden, so the correct pixels came from buffers marked stale and not from a request to the
  // host.
  EXPECT_TRUE(host.invalidated.empty());
  root.RemoveChild(&child);
}

TEST_F(LightWidgetTree, ChildrenAreDrawnTranslatedAndClippedSkippingHiddenAndMissedOnes)
{
  CTestLightWidget shown(C2DRectangle(10, 5, 4, 4), CRGBColor(0, 0, 255));
  CTestLightWidget hidden(C2DRectangle(20, 5, 4, 4), CRGBColor(0, 0, 255));
  CTestLightWidget missed(C2DRectangle(60, 30, 4, 4), CRGBColor(0, 0, 255));
  CTestLightWidget overhanging(C2DRectangle(98, 48, 10, 10), CRGBColor(0, 0, 255));
  for (CTestLightWidget* child : {&shown, &hidden, &missed, &overhanging})
    root.AddChild(child, false);
  hidden.SetVisible(false);

  SCanvas canvas(120, 60);
  const Graphics::CSimple2DRegion update(C2DRectangle(0, 0, 50, 50));
  root.GetRecursiveGraphics().Draw(*canvas.surface, &update);
  EXPECT_EQ(1, shown.graphics.draws);
  EXPECT_EQ(0, hidden.graphics.draws);
  // This child is visible but starts at x = 60, beyond the 50 x 50 update area, so it is skipped
  // without a draw.
  EXPECT_EQ(0, missed.graphics.draws);
  EXPECT_EQ(0, overhanging.graphics.draws);
  EXPECT_EQ(kBlue, canvas.At(10, 5));
  EXPECT_EQ(kRed, canvas.At(20, 5));
  // Column 50 is the first one outside the update area. It stays zero, which shows that the root's
  // own painting is clipped too.
  EXPECT_EQ(0u, canvas.At(50, 5));

  root.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
  EXPECT_EQ(1, overhanging.graphics.draws);
  EXPECT_EQ(kBlue, canvas.At(99, 49));
  // The child reaches to x = 107 but its parent ends at 99. The canvas is 120 wide so that a spill
  // past the parent would be seen here.
  EXPECT_EQ(0u, canvas.At(100, 49));
  root.RemoveAllChildren();
}

// A panel of many widgets, one of which changes: what its redraw request
// and the repaint of its area cost must not grow with its siblings.
TEST_F(LightWidgetTree, ARedrawRequestAllocatesNothingAndARepaintCopiesItsRegionOnlyForTheChildrenItMeets)
{
  CTestLightWidget changing(C2DRectangle(2, 2, 4, 4));
  root.AddChild(&changing, false);
  SCanvas canvas(100, 50);
  const Graphics::CSimple2DRegion update(C2DRectangle(2, 2, 4, 4));
  const auto repaintAllocations = [&] {
    Tessel::Testing::CAllocationCounter allocations;
    root.GetRecursiveGraphics().Draw(*canvas.surface, &update);
    return allocations.GetCount();
  };
  // The first repaint is not counted, so that allocations made only once do not enter the figure
  // taken next.
  repaintAllocations();
  const std::size_t alone = repaintAllocations();
  std::vector<std::unique_ptr<CTestLightWidget>> siblings;
  for (int i = 0; i < 20; ++i)
  {
    // The siblings fill x = 10 to 89 in rows 20 to 23, inside the root but clear of the update
    // area at (2, 2). Any extra allocation would therefore come from children that need no
    // drawing.
    siblings.push_back(std::make_unique<CTestLightWidget>(C2DRectangle(10 + 4 * i, 20, 4, 4)));
    root.AddChild(siblings.back().get(), false);
  }
  EXPECT_EQ(alone, repaintAllocations());

  host.invalidated.reserve(4);
  {
    Tessel::Testing::CAllocationCounter allocations;
    changing.Invalidate();
    EXPECT_EQ(0u, allocations.GetCount());
  }
  ASSERT_FALSE(host.invalidated.empty());
  // The requests made while the children were being added are still in the record, so the latest
  // entry is the one to compare.
  EXPECT_EQ(C2DRectangle(2, 2, 4, 4), host.invalidated.back());
  root.RemoveAllChildren();
}

// A repaint of a small area of a panel of 800 tiles asks only the children
// there, whatever their siblings, and draws overlapping ones in their order,
// also after one of them moved.
TEST_F(LightWidgetTree, ARepaintAmongManySiblingsAsksOnlyThoseItMeetsAndKeepsTheirOrder)
{
  int asked = 0;
  const auto tiles = Tessel::Testing::AddTiles(root, 40, 20, 5, asked);
  Tessel::Testing::CAskedLightWidget over(C2DRectangle(10, 10, 5, 5), asked, CRGBColor(0, 0, 255));
  root.AddChild(&over, false);
  SCanvas canvas(200, 100);
  const auto repaint = [&](const C2DRectangle& area) {
    const Graphics::CSimple2DRegion update(area);
    asked = 0;
    for (const auto& tile : tiles)
      tile->graphics.draws = 0;
    root.GetRecursiveGraphics().Draw(*canvas.surface, &update);
  };
  const struct
  {
    const char* step;
    C2DPoint overAt;
    C2DRectangle area;
    // An index into the tiles, counted row by row with 40 to a row. With tiles of 5 pixels, 2 * 40
    // + 2 is the one at (10, 10) and 12 * 40 + 30 the one at (150, 60), which are the two places
    // the upper widget takes.
    std::size_t drawnTile;
  } cases[] = {
    {"the tile under the one above", C2DPoint(10, 10), C2DRectangle(11, 11, 2, 2), 2 * 40 + 2},
    {"after a move", C2DPoint(150, 60), C2DRectangle(151, 61, 2, 2), 12 * 40 + 30},
  };
  for (const auto& t : cases)
  {
    SCOPED_TRACE(t.step);
    // In the first case the widget is already there and nothing moves. The second case is the real
    // move, after which the search for children must find it at its new place.
    over.SetPosition(t.overAt);
    repaint(t.area);
    // Two children meet the area, the tile and the widget over it, and each may be asked twice.
    // Asking the 800 tiles in turn would go far beyond 4.
    EXPECT_LE(asked, 4);
    EXPECT_EQ(1, tiles[t.drawnTile]->graphics.draws);
    // The tile beneath was drawn as well, so blue here means that the upper widget was drawn after
    // it.
    EXPECT_EQ(kBlue, canvas.At(t.area.x, t.area.y));
  }
  // Each child once by the walk and once by its own draw.
  repaint(C2DRectangle(0, 0, 200, 100));
  // 800 tiles and the widget over them make 801 children, each asked twice: 1602.
  EXPECT_EQ(2 * 801, asked);
  EXPECT_EQ(kBlue, canvas.At(151, 61));
  // A tile's colour carries its column in red and its row in green. Pixel (199, 99) belongs to
  // column 199 / 5 = 39 and row 99 / 5 = 19.
  EXPECT_EQ(0xFF000000u | (39u << 16) | (19u << 8), canvas.At(199, 99));
  root.RemoveAllChildren();
}

TEST(CRecursiveGraphics, AZeroSizedWidgetDrawsNothingThroughTheOffscreenPath)
{
  for (const C2DSize size : {C2DSize(0, 4), C2DSize(4, 0)})
  {
    SCOPED_TRACE(size.width);
    CTestLightWidget widget(C2DRectangle(C2DPoint(), size));
    // Buffering forces the path through a bitmap, where an empty size must end the draw before a
    // bitmap is made or the graphics are called.
    widget.SetBuffered(true);
    SCanvas canvas;
    widget.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
    EXPECT_EQ(0, widget.graphics.draws);
    EXPECT_EQ(nullptr, widget.Recursive().GetBitmap());
  }
}

TEST_F(LightWidgetTree, TheHitTestAsksChildrenInOrderWhateverTheirVisibility)
{
  // Shrinks the area the root's own graphics answer for, so that a hit at (24, 24) can come only
  // from the child.
  root.graphics.size = C2DSize(10, 10);
  CTestLightWidget child(C2DRectangle(20, 20, 5, 5));
  root.AddChild(&child, false);
  child.SetVisible(false);
  EXPECT_TRUE(root.HitTest(C2DPoint(5, 5)));
  EXPECT_TRUE(root.HitTest(C2DPoint(24, 24)));
  // The child covers 20 to 24 in both directions; its right edge at 25 is already outside.
  EXPECT_FALSE(root.HitTest(C2DPoint(25, 24)));
  root.RemoveChild(&child);
}

TEST(CLightWidget, StartsWithTheArrowAndKeepsAClone)
{
  CTestLightWidget widget(C2DRectangle(0, 0, 4, 4));
  const std::unique_ptr<GUI::CCursor> arrow(GUI::CCursor::CreateSystemCursor(0));
  const std::unique_ptr<GUI::CCursor> hand(GUI::CCursor::CreateSystemCursor(1));
  ASSERT_NE(nullptr, arrow);
  ASSERT_NE(nullptr, hand);
  // If the two system cursors were the same, the comparisons below would prove nothing.
  ASSERT_NE(arrow->GetNativeCursor(), hand->GetNativeCursor());
  ASSERT_NE(nullptr, widget.GetCursor());
  EXPECT_EQ(arrow->GetNativeCursor(), widget.GetCursor()->GetNativeCursor());

  widget.SetCursor(hand.get());
  // The widget holds a different object with the same native cursor, so the caller keeps ownership
  // of the one it passed.
  EXPECT_NE(hand.get(), widget.GetCursor());
  EXPECT_EQ(hand->GetNativeCursor(), widget.GetCursor()->GetNativeCursor());
  // Its own cursor handed back stays.
  widget.SetCursor(widget.GetCursor());
  ASSERT_NE(nullptr, widget.GetCursor());
  EXPECT_EQ(hand->GetNativeCursor(), widget.GetCursor()->GetNativeCursor());
  widget.SetCursor(nullptr);
  // Null really removes the cursor; the widget does not fall back to the arrow it started with.
  EXPECT_EQ(nullptr, widget.GetCursor());
}

TEST(CLightWidget, InvalidatingWithoutAShownHostNotifiesNobody)
{
  CHost host;
  CTestLightWidget root(C2DRectangle(0, 0, 10, 10));
  SCounter counter;
  Core::TCommand<SCounter> count(&counter, &SCounter::Count);
  Core::TArgCommand<SCounter, const C2DRectangle&> record(&counter, &SCounter::Rect);
  root.GetInvalidatedEvent().AddListener(count);
  root.GetInvalidatedRectEvent().AddListener(record);

  root.Invalidate();
  root.SetHost(&host, nullptr);
  host.SetVisible(false);
  root.Invalidate();
  // Neither the call without a host nor the one with a hidden host may reach the listeners, even
  // though they are attached to the widget itself.
  EXPECT_EQ(0, counter.count);
  EXPECT_TRUE(counter.rects.empty());
  EXPECT_TRUE(host.invalidated.empty());

  host.SetVisible(true);
  // The host is shown now, but a rectangle of width 0 has nothing to redraw and is dropped before
  // anyone is told.
  root.InvalidateRect(C2DRectangle(2, 2, 0, 5));
  EXPECT_EQ(0, counter.count);
  root.Invalidate();
  EXPECT_EQ(1, counter.count);
  ASSERT_EQ(1u, host.invalidated.size());
  EXPECT_EQ(C2DRectangle(0, 0, 10, 10), host.invalidated[0]);
  // The commands were declared after the root and are destroyed before it, so they are taken off
  // its events first.
  root.GetInvalidatedEvent().RemoveListener(&count);
  root.GetInvalidatedRectEvent().RemoveListener(&record);
}

TEST_F(LightWidgetTree, InvalidationIsClippedToTheParentAndTrimmedByOpaqueSiblingsAbove)
{
  CTestLightWidget child(C2DRectangle(10, 10, 40, 20));
  CTestLightWidget below(C2DRectangle(10, 0, 40, 15));
  CTestLightWidget above(C2DRectangle(10, 20, 40, 20));
  CTestLightWidget overhanging(C2DRectangle(90, 40, 20, 20));
  // The order of adding is the stacking order. This sibling overlaps the child's rows 10 to 14 but
  // lies under it, so it never trims the child's invalidation, opaque or not.
  root.AddChild(&below, false);
  root.AddChild(&child, false);
  root.AddChild(&above, false);
  root.AddChild(&overhanging, false);
  SCounter counter;
  Core::TArgCommand<SCounter, const C2DRectangle&> record(&counter, &SCounter::Rect);
  child.GetInvalidatedRectEvent().AddListener(record);

  struct SCase
  {
    const char* name;
    bool transparent;
    bool visible;
    C2DRectangle expected;
  };
  // The child covers rows 10 to 29 and the sibling above starts at row 20. If that sibling is
  // opaque and visible, the lower ten rows cannot be seen and are cut off, leaving a height of 10;
  // otherwise all 20 remain.
  const SCase cases[] = {
    {"opaque above trims", false, true, C2DRectangle(10, 10, 40, 10)},
    {"transparent above does not", true, true, C2DRectangle(10, 10, 40, 20)},
    {"hidden above does not", false, false, C2DRectangle(10, 10, 40, 20)},
  };
  for (const SCase& test : cases)
  {
    SCOPED_TRACE(test.name);
    above.graphics.transparent = test.transparent;
    above.SetVisible(test.visible);
    // Cleared only after the sibling is set up, because a change of visibility asks for a redraw
    // of its own.
    host.invalidated.clear();
    counter.rects.clear();
    child.Invalidate();
    ASSERT_EQ(1u, host.invalidated.size());
    EXPECT_EQ(test.expected, host.invalidated[0]);
    ASSERT_EQ(1u, counter.rects.size());
    // The child's listeners get the rectangle in the child's own coordinates, before any trimming,
    // whatever the host is asked for.
    EXPECT_EQ(C2DRectangle(0, 0, 40, 20), counter.rects[0]);
  }

  host.invalidated.clear();
  overhanging.Invalidate();
  ASSERT_EQ(1u, host.invalidated.size());
  // The widget is 20 x 20 at (90, 40) but the root ends at (100, 50), so only a 10 x 10 part is
  // requested.
  EXPECT_EQ(C2DRectangle(90, 40, 10, 10), host.invalidated[0]);

  // The graphics' own redraw requests travel the same way.
  host.invalidated.clear();
  overhanging.graphics.redraw.Notify(C2DRectangle(1, 2, 3, 4));
  ASSERT_EQ(1u, host.invalidated.size());
  // The request is relative to the widget: (1, 2) plus its position (90, 40) gives (91, 42).
  EXPECT_EQ(C2DRectangle(91, 42, 3, 4), host.invalidated[0]);
  child.GetInvalidatedRectEvent().RemoveListener(&record);
  root.RemoveAllChildren();
}

TEST_F(LightWidgetTree, TreeChangesInvalidateTheAreasTheyTouch)
{
  auto* first = new CTestLightWidget(C2DRectangle(0, 0, 20, 20));
  CTestLightWidget second(C2DRectangle(10, 0, 20, 20));
  const C2DRectangle firstArea(0, 0, 20, 20);
  const C2DRectangle secondArea(10, 0, 20, 20);

  root.AddChild(first, true);
  root.AddChild(&second, false);
  EXPECT_EQ((std::vector<C2DRectangle>{firstArea, secondArea}), host.invalidated);
  EXPECT_EQ(&host, second.GetHost());
  EXPECT_EQ(&manager, second.GetInputManager());

  // Adding a present child only takes its owned flag.
  host.invalidated.clear();
  root.AddChild(&second, true);
  // The last call decides the flag, so the root does not own this local widget. RemoveChild
  // returns that flag and gives false for it below.
  root.AddChild(&second, false);
  EXPECT_TRUE(host.invalidated.empty());
  std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(root.GetChildren());
  int count = 0;
  for (children->First(); !children->IsDone(); children->Next())
    ++count;
  EXPECT_EQ(2, count);

  // Leaving the list, joining at its end, then the widget's own redraw.
  first->BringToFront();
  EXPECT_EQ((std::vector<C2DRectangle>{firstArea, firstArea, firstArea}), host.invalidated);
  children->Last();
  EXPECT_EQ(first, &children->Current());

  host.invalidated.clear();
  second.SetVisible(false);
  // The first child, now in front and opaque, covers x up to 19. Of the second's 10 to 29 only 20
  // to 29 was showing, so only that strip changes.
  EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(20, 0, 10, 20)}), host.invalidated);
  host.invalidated.clear();
  second.Invalidate();
  EXPECT_TRUE(host.invalidated.empty());

  EXPECT_FALSE(root.RemoveChild(&second));
  EXPECT_EQ(nullptr, second.GetParent());
  EXPECT_EQ(nullptr, second.GetHost());
  // Removal asks for the child's whole area, untrimmed, even though the child was hidden.
  EXPECT_EQ((std::vector<C2DRectangle>{secondArea}), host.invalidated);
  EXPECT_FALSE(root.RemoveChild(&second));

  // BringToFront kept the owned flag: the root destroys the first child.
  EXPECT_TRUE(root.RemoveChild(first));
  // RemoveChild unlinks without destroying. Its true return passes an owned child to the caller,
  // who must now delete it.
  delete first;
}

// The graphics' new size redraws the widget; a smaller one also the area it
// leaves, or the parent would keep showing the old pixels there.
TEST_F(LightWidgetTree, AResizeRedrawsTheAreaTheWidgetCoveredBeforeAndAfter)
{
  CTestLightWidget child(C2DRectangle(10, 10, 40, 20));
  root.AddChild(&child, false);
  struct Case
  {
    C2DSize size;
    C2DRectangle expected;
  };
  // The cases build on one another, so their order matters. From 40 x 20 to 20 x 10 the old size
  // covers both; from there to 30 x 30 the new one does; from 30 x 30 to 50 x 5 neither does, and
  // the request is the box around both, 50 x 30.
  const Case cases[] = {{C2DSize(20, 10), C2DRectangle(10, 10, 40, 20)},
                        {C2DSize(30, 30), C2DRectangle(10, 10, 30, 30)},
                        {C2DSize(50, 5), C2DRectangle(10, 10, 50, 30)}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
    host.invalidated.clear();
    child.SetSize(c.size);
    EXPECT_EQ((std::vector<C2DRectangle>{c.expected}), host.invalidated);
  }
  root.RemoveChild(&child);
}

TEST_F(LightWidgetTree, MovingAShownWidgetRedrawsTheOldAndTheNewPlaceAndNotifiesOnce)
{
  CTestLightWidget child(C2DRectangle(0, 0, 10, 10));
  root.AddChild(&child, false);
  SCounter moves;
  Core::TCommand<SCounter> count(&moves, &SCounter::Count);
  child.GetPositionChangedEvent().AddListener(count);
  host.invalidated.clear();

  child.MoveBy(C2DPoint());
  child.SetPosition(C2DPoint());
  // A move by nothing, or to the present position, neither redraws nor notifies.
  EXPECT_TRUE(host.invalidated.empty());
  EXPECT_EQ(0, moves.count);
  child.MoveBy(C2DPoint(5, 3));
  EXPECT_EQ(C2DPoint(5, 3), child.GetPosition());
  // The old and the new place are asked for separately, in that order, although they overlap.
  EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(0, 0, 10, 10), C2DRectangle(5, 3, 10, 10)}), host.invalidated);
  EXPECT_EQ(1, moves.count);

  // Hidden, it only stores and notifies.
  child.SetVisible(false);
  host.invalidated.clear();
  child.SetPosition(C2DPoint(1, 1));
  EXPECT_TRUE(host.invalidated.empty());
  EXPECT_EQ(2, moves.count);
  child.GetPositionChangedEvent().RemoveListener(&count);
  root.RemoveChild(&child);
}

TEST_F(LightWidgetTree, NullItselfOrAnAncestorIsNeverAdded)
{
  CTestLightWidget child(C2DRectangle(0, 0, 10, 10));
  root.AddChild(&child, false);
  root.AddChild(nullptr, true);
  // The root is its own parent in this call and its child's child in the next. Either link would
  // close a loop.
  root.AddChild(&root, false);
  child.AddChild(&root, false);
  // Nor set as a parent: the walks up the tree would never end.
  root.SetParent(&root, false);
  root.SetParent(&child, false);
  EXPECT_EQ(nullptr, root.GetParent());
  EXPECT_EQ(&root, child.GetParent());
  EXPECT_EQ(&host, root.GetHost());
  EXPECT_EQ(&host, child.GetHost());
  std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(child.GetChildren());
  children->First();
  EXPECT_TRUE(children->IsDone());
  root.RemoveChild(&child);
}

TEST_F(LightWidgetTree, StateFollowsEnabledMouseOverAndFocus)
{
  CTestLightWidget child(C2DRectangle(0, 0, 10, 10));
  root.AddChild(&child, false);
  Tessel::Testing::CFakeEvent event;
  struct SCase
  {
    bool enabled;
    bool over;
    bool focus;
    IWidgetBase::EWidgetState expected;
  };
  // Disabled outranks the mouse, the mouse outranks the focus, and the focus outranks normal: with
  // all three set, the fourth case is mouse over and not focused.
  const SCase cases[] = {
    {true, false, false, IWidgetBase::kStateNormal},
    {true, false, true, IWidgetBase::kStateFocused},
    {true, true, false, IWidgetBase::kStateMouseOver},
    {true, true, true, IWidgetBase::kStateMouseOver},
    {false, true, true, IWidgetBase::kStateDisabled},
    {false, false, false, IWidgetBase::kStateDisabled},
  };
  for (const SCase& test : cases)
  {
    SCOPED_TRACE(testing::Message() << test.enabled << test.over << test.focus);
    child.SetEnabled(test.enabled);
    if (test.over)
      child.GetMouseTarget().OnMouseEnter(event);
    else
      child.GetMouseTarget().OnMouseLeave(event);
    child.SetFocus(test.focus);
    // Focus is kept apart from the displayed state: the disabled widget of the fifth case still
    // has it.
    EXPECT_EQ(test.focus, child.HasFocus());
    EXPECT_EQ(test.expected, child.GetState().GetValue());
  }
  root.RemoveChild(&child);
}

TEST_F(LightWidgetTree, APressTakesTheFocusAndEveryEventReachesTheListeners)
{
  CTestLightWidget child(C2DRectangle(0, 0, 10, 10));
  root.AddChild(&child, false);
  SCounter overs;
  SCounter focus;
  struct SInputCounter : Core::TIArgCommand<const GUI::IEvent&>
  {
    void Execute(const GUI::IEvent&) override { ++count; }
    int count = 0;
  } inputCounter;
  Core::TCommand<SCounter> over(&overs, &SCounter::Count);
  Core::TCommand<SCounter> focused(&focus, &SCounter::Count);
  child.GetEventProvider().AddListener(inputCounter);
  child.GetMouseOverChangedEvent().AddListener(over);
  child.GetFocusChangedEvent().AddListener(focused);

  Tessel::Testing::CFakeEvent event;
  // Entering takes the focus only when wanted and the window is key: the
  // host here has no window.
  child.SetWantsKeyboardFocus(true);
  child.GetMouseTarget().OnMouseEnter(event);
  EXPECT_FALSE(child.HasFocus());
  EXPECT_EQ(1, overs.count);
  // A press takes the focus without the conditions that apply on entering. The manager sends its
  // focus event from inside this call, so the listener sees two events for one press.
  child.GetMouseTarget().OnLeftButtonDown(event);
  EXPECT_TRUE(child.HasFocus());
  EXPECT_EQ(1, focus.count);
  child.GetKeyboardTarget().OnKeyDown(event);
  // The answer is false, yet the question itself is passed to the listeners and counts as an
  // event.
  EXPECT_FALSE(child.GetKeyboardTarget().AcceptsKeyEvent(event));
  child.GetMouseTarget().OnMouseLeave(event);
  EXPECT_EQ(2, overs.count);
  EXPECT_FALSE(child.IsMouseOver());
  // enter, press, focus gained, key down, accepts, leave
  EXPECT_EQ(6, inputCounter.count);

  child.GetEventProvider().RemoveListener(&inputCounter);
  child.GetMouseOverChangedEvent().RemoveListener(&over);
  child.GetFocusChangedEvent().RemoveListener(&focused);
  root.RemoveChild(&child);
}

TEST_F(LightWidgetTree, ADestroyedWidgetLeavesNoDanglingLink)
{
  auto* child = new CTestLightWidget(C2DRectangle(5, 5, 10, 10));
  CTestLightWidget grandchild(C2DRectangle(1, 1, 2, 2));
  root.AddChild(child, false);
  child->AddChild(&grandchild, false);
  child->SetFocus(true);
  manager.SetCapture(child);
  host.invalidated.clear();

  // The root does not own the child, so the test deletes it. The destructor has to clear the focus
  // and capture, leave the root's list and detach the grandchild, which is not owned and lives on.
  delete child;
  EXPECT_EQ(nullptr, manager.GetFocus());
  EXPECT_EQ(nullptr, manager.GetCapture());
  EXPECT_EQ(nullptr, grandchild.GetParent());
  std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(root.GetChildren());
  children->First();
  EXPECT_TRUE(children->IsDone());
  // The area the child covered is asked for exactly once; giving up focus and capture adds no
  // request.
  EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(5, 5, 10, 10)}), host.invalidated);

  // A destroyed parent takes its owned descendants out of focus and capture
  // too.
  auto* parent = new CTestLightWidget(C2DRectangle(5, 5, 10, 10));
  auto* owned = new CTestLightWidget(C2DRectangle(1, 1, 2, 2));
  root.AddChild(parent, false);
  parent->AddChild(owned, true);
  owned->SetFocus(true);
  manager.SetCapture(owned);
  // This also destroys the owned child, so its pointer must not be followed from here on.
  delete parent;
  EXPECT_EQ(nullptr, manager.GetFocus());
  EXPECT_EQ(nullptr, manager.GetCapture());

  // RemoveAllChildren unlinks the children it does not own too.
  root.AddChild(&grandchild, false);
  root.RemoveAllChildren();
  EXPECT_EQ(nullptr, grandchild.GetParent());
  EXPECT_EQ(nullptr, grandchild.GetHost());
}

TEST_F(LightWidgetTree, ASubtreeLeavingTheTreeTakesItsFocusAndCaptureAlong)
{
  // Held below the widget that goes: once cut off, the holders could no
  // longer reach the manager when they are destroyed.
  enum class EGoes { kDestroyed, kRemoved, kAllRemoved };
  for (EGoes goes : {EGoes::kDestroyed, EGoes::kRemoved, EGoes::kAllRemoved})
  {
    SCOPED_TRACE(static_cast<int>(goes));
    CTestLightWidget sibling(C2DRectangle(50, 5, 10, 10));
    auto* child = new CTestLightWidget(C2DRectangle(5, 5, 20, 20));
    // The holders are nested, the focus one level below the departing widget and the capture two,
    // so a check of the direct children alone would miss one.
    auto* focused = new CTestLightWidget(C2DRectangle(1, 1, 2, 2));
    auto* captured = new CTestLightWidget(C2DRectangle(4, 4, 2, 2));
    root.AddChild(&sibling, false);
    root.AddChild(child, true);
    child->AddChild(focused, true);
    focused->AddChild(captured, true);
    focused->SetFocus(true);
    manager.SetCapture(captured);
    ASSERT_EQ(focused, manager.GetFocus());

    if (goes == EGoes::kDestroyed)
      delete child;
    else if (goes == EGoes::kRemoved)
      EXPECT_TRUE(root.RemoveChild(child));
    else
      root.RemoveAllChildren();
    EXPECT_EQ(nullptr, manager.GetFocus());
    EXPECT_EQ(nullptr, manager.GetCapture());
    if (goes == EGoes::kRemoved)
    {
      // Only here is the subtree still alive to be asked: RemoveChild handed it back, while the
      // other two ways destroyed it together with its owned descendants.
      EXPECT_FALSE(focused->HasFocus());
      delete child;
    }
    root.RemoveAllChildren();
  }

  // Focus elsewhere in the tree stays.
  CTestLightWidget kept(C2DRectangle(0, 0, 5, 5));
  auto* gone = new CTestLightWidget(C2DRectangle(10, 10, 5, 5));
  root.AddChild(&kept, false);
  root.AddChild(gone, true);
  kept.SetFocus(true);
  delete gone;
  EXPECT_EQ(&kept, manager.GetFocus());
  root.RemoveAllChildren();
}

TEST_F(LightWidgetTree, PositionsInTheHostAddTheAncestorsAndNoHostLeavesAPointAlone)
{
  CTestLightWidget child(C2DRectangle(5, 6, 10, 10));
  CTestLightWidget grandchild(C2DRectangle(1, 2, 2, 2));
  root.AddChild(&child, false);
  child.AddChild(&grandchild, false);
  // Each level adds its offset: the root's (0, 0), the child's (5, 6) and the grandchild's own (1,
  // 2) make (6, 8).
  EXPECT_EQ(C2DPoint(6, 8), grandchild.GetPositionInHost());
  child.RemoveChild(&grandchild);
  C2DPoint point(3, 4);
  // Converts the point in place. Removal from the child has left the widget without a host, so
  // there is no screen position to add and the point must come back unchanged.
  GUI::LightWidgetPointToScreen(grandchild, point);
  EXPECT_EQ(C2DPoint(3, 4), point);
  root.RemoveChild(&child);
}
