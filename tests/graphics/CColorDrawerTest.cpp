/*
 * Tests two drawers, one that outlines its area and one that fills it, by what reaches a surface.
 * The drawing tests put a surface over a CDIBBitmap, draw, and read the bitmap's 32-bit words
 * back; the outline test also compares a log of the surface calls, in order. Colour changes are
 * checked through a recorder attached to the drawer's redraw event, which has to be removed before
 * the recorder goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/C2DRectangleGraphics.h"
#include "graphics/CBitmapSurface.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "tests/graphics/CRecordingDrawers.h"

using namespace Tessel;
using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CRedrawRecorder;

namespace {

// A bitmap surface that logs the calls a drawer makes.
class CCallRecorder : public CBitmapSurface
{
public:
  using CBitmapSurface::CBitmapSurface;
  using CBitmapSurface::DrawLine;

  void SetTransparentBackground(bool transparent) override
  {
    // Logged before forwarding, so the log holds the calls in the order the drawer made them while
    // the base surface still draws.
    calls.push_back(transparent ? "transparent" : "opaque");
    CBitmapSurface::SetTransparentBackground(transparent);
  }
  void SetColor(const CRGBColor& color) override
  {
    calls.push_back("color " + std::to_string(color.red) + " " + std::to_string(color.green) + " " +
                    std::to_string(color.blue));
    CBitmapSurface::SetColor(color);
  }
  // The style is only logged and not forwarded, so the base surface keeps the pen style it had.
  void SetPenStyle(int style) override { calls.push_back("pen " + std::to_string(style)); }
  void DrawLine(const C2DPoint& from, const C2DPoint& to) override
  {
    calls.push_back("line " + std::to_string(from.x) + "," + std::to_string(from.y) + " " + std::to_string(to.x) +
                    "," + std::to_string(to.y));
    CBitmapSurface::DrawLine(from, to);
  }

  std::vector<std::string> calls;
};

std::uint32_t Word(const CDIBBitmap& bitmap, int x, int y)
{
  // Indexes rows without padding, which fits 32-bit bitmaps whose rows are exactly width words
  // long. In a 12-pixel-wide bitmap, pixel (2, 2) is word 2 * 12 + 2 = 26.
  return static_cast<const std::uint32_t*>(bitmap.GetBits())[y * bitmap.GetSize().width + x];
}

} // namespace

TEST(C2DRectangleGraphics, OutlinesItsAreaInItsColourWithATransparentBackground)
{
  C2DRectangleGraphics drawer;
  EXPECT_FALSE(drawer.HitTest(C2DPoint(1, 1)));
  EXPECT_TRUE(drawer.IsTransparent());
  CDIBBitmap bitmap(C2DSize(8, 6), 32);
  CCallRecorder surface(Platform::Gfx::ContextRetain(bitmap.GetNativeContext()));
  // Starting opaque gives the drawer a background mode to change; clearing the log then leaves
  // only the calls made by Draw.
  surface.SetTransparentBackground(false);
  surface.calls.clear();
  // No size has been set yet, so not even the colour or pen calls are expected.
  drawer.Draw(surface, nullptr);
  EXPECT_TRUE(surface.calls.empty());

  drawer.SetColor(CRGBColor(10, 20, 30));
  drawer.SetSize(C2DSize(5, 3));
  drawer.Draw(surface, nullptr);
  // A 5 x 3 area ends at column 4 and row 2, so the corners lie at size minus one. The four lines
  // run round the area and close at the start.
  const std::vector<std::string> expected = {"transparent", "color 10 20 30", "pen 0",     "line 0,0 4,0",
                                             "line 4,0 4,2", "line 4,2 0,2",   "line 0,2 0,0"};
  EXPECT_EQ(expected, surface.calls);
  // The border pixels take colour, the inside and the outside none.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
    {
      const bool border = x <= 4 && y <= 2 && (x == 0 || x == 4 || y == 0 || y == 2);
      EXPECT_EQ(border, Word(bitmap, x, y) != 0) << x << ", " << y;
    }
}

TEST(C2DRectangleGraphics, SetColorAsksForARedrawOfTheWholeAreaOnlyOnAChange)
{
  struct Case
  {
    CRGBColor color;
    size_t requests;
  };
  // The counts are cumulative. White matches the starting colour of both drawers, the repeated
  // step adds nothing, and the other steps change blue, red and green one at a time, so a
  // comparison that skipped a channel would fail.
  const Case steps[] = {
    {{255, 255, 255}, 0}, {{255, 255, 254}, 1}, {{255, 255, 254}, 1}, {{0, 255, 254}, 2}, {{0, 0, 254}, 3},
  };
  C2DRectangleGraphics rectangle;
  CColorDrawer fill(CRGBColor(255, 255, 255), false);
  for (I2DGraphics* drawer : {static_cast<I2DGraphics*>(&rectangle), static_cast<I2DGraphics*>(&fill)})
  {
    CRedrawRecorder redraws;
    drawer->GetRedrawEvent().AddListener(redraws);
    // The listener is already attached, and the first step still expects 0 requests, so setting
    // the size must not ask for a redraw.
    drawer->SetSize(C2DSize(7, 9));
    for (const Case& s : steps)
    {
      SCOPED_TRACE(::testing::Message() << int(s.color.red) << " " << int(s.color.green) << " " << int(s.color.blue));
      if (drawer == &rectangle)
        rectangle.SetColor(s.color);
      else
        fill.SetColor(s.color);
      ASSERT_EQ(s.requests, redraws.requests.size());
    }
    const C2DRectangle& r = redraws.requests.back();
    EXPECT_EQ(C2DPoint(0, 0), C2DPoint(r.x, r.y));
    EXPECT_EQ(C2DSize(7, 9), C2DSize(r.width, r.height));
    drawer->GetRedrawEvent().RemoveListener(&redraws);
  }
}

TEST(CColorDrawer, FillsExactlyTheUpdateBoundsWhateverItsSize)
{
  const CSimple2DRegion update(C2DRectangle(2, 2, 4, 4));
  struct Case
  {
    C2DSize size;
    const ISimple2DRegion* update;
    C2DRectangle filled;
  };
  // With an update region its bounds win even over a 1 x 1 drawer; without one the drawer's own
  // size decides.
  const Case cases[] = {
    {{10, 10}, &update, {2, 2, 4, 4}},
    {{1, 1}, &update, {2, 2, 4, 4}},
    {{5, 3}, nullptr, {0, 0, 5, 3}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height << (c.update ? " with" : " without"));
    CColorDrawer drawer(CRGBColor(0x11, 0x22, 0x33), false);
    EXPECT_FALSE(drawer.IsTransparent());
    drawer.SetSize(c.size);
    CDIBBitmap bitmap(C2DSize(12, 12), 32);
    const std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(false));
    drawer.Draw(*surface, c.update);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x)
        ASSERT_EQ(C2DPoint(x, y).IsInside(c.filled) ? 0xFF112233u : 0u, Word(bitmap, x, y)) << x << ", " << y;
  }
}

TEST(CColorDrawer, AnswersItsHitTestFlagEverywhere)
{
  for (bool flag : {false, true})
  {
    // The points tried include two outside the 4 x 4 size, so the answer must not depend on
    // position.
    CColorDrawer drawer(CRGBColor(), flag);
    drawer.SetSize(C2DSize(4, 4));
    for (const C2DPoint& p : {C2DPoint(1, 1), C2DPoint(-5, 2), C2DPoint(100, 100)})
      EXPECT_EQ(flag, drawer.HitTest(p)) << p.x << ", " << p.y;
  }
}
