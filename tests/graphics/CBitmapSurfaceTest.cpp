/*
 * Checks drawing surfaces made over bitmap contexts: where their origin lies, which bitmap view
 * they offer, and who holds the context. A surface over a bitmap context is a CBitmapSurface and
 * answers an adapter over that same context, while one over a window context answers no bitmap.
 * The last test compares text measured with no surface given against the same text measured on a
 * canvas.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/CBitmapSurface.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/DrawSurfaceFunctions.h"
#include "graphics/SystemFonts.h"
#include "tests/graphics/CTestCanvas.h"

using namespace Tessel::Graphics;
using namespace Tessel::Platform::Gfx;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CTestCanvas;
using Tessel::Testing::TestFont;

TEST(CBitmapSurface, TheOriginIsTheDeviceOffsetFromTheTopLeftCorner)
{
  CDIBBitmap bitmap(C2DSize(30, 20), 32);
  const std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(false));
  ASSERT_NE(nullptr, dynamic_cast<CBitmapSurface*>(surface.get()));
  EXPECT_EQ(C2DPoint(0, 0), surface->GetOrigin());
  surface->Translate(C2DPoint(3, 4));
  EXPECT_EQ(C2DPoint(3, 4), surface->GetOrigin());
  surface->Translate(C2DPoint(-1, 1));
  EXPECT_EQ(C2DPoint(2, 5), surface->GetOrigin());
  // A fill at the user origin lands on the device pixel of the origin.
  surface->SetFillColor(CRGBColor(0, 0, 255));
  // Translations add up: the origin goes from (2, 5) to (6, 5), hence row 5 of 30 pixels, column 6
  // in the check below.
  surface->Translate(C2DPoint(4, 0));
  surface->FillRectangle(C2DRectangle(0, 0, 1, 1));
  EXPECT_EQ(0xFF0000FFu, static_cast<const std::uint32_t*>(bitmap.GetBits())[5 * 30 + 6]);
}

// The origin rounds the translation to the nearest device pixel the same
// way on both sides of the corner: left of or below the bitmap as well as
// inside it.
TEST(CBitmapSurface, TheOriginRoundsNegativeTranslationsAsPositiveOnes)
{
  // Exact halves go to the even neighbour: -0.5 and 0.5 give 0, -2.5 gives -2 and 20.5 gives 20.
  // Other values go to the nearest, so -1.6 gives -2.
  const struct
  {
    double x;
    double y;
    C2DPoint origin;
  } cases[] = {
    {-3, 0, C2DPoint(-3, 0)},        {0, 25, C2DPoint(0, 25)},        {-40, -7, C2DPoint(-40, -7)},
    {-1.2, 1.2, C2DPoint(-1, 1)},    {-1.6, 1.6, C2DPoint(-2, 2)},    {-0.5, 0.5, C2DPoint(0, 0)},
    {-2.5, 20.5, C2DPoint(-2, 20)},  {1.6, -1.6, C2DPoint(2, -2)},    {2.4, 22.4, C2DPoint(2, 22)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    CDIBBitmap bitmap(C2DSize(30, 20), 32);
    const std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(false));
    // The context is moved directly because the surface's own Translate takes a C2DPoint, which
    // cannot carry fractions.
    ContextTranslateCTM(surface->GetNativeContext(), c.x, c.y);
    EXPECT_EQ(c.origin, surface->GetOrigin());
  }
}

TEST(CBitmapSurface, GetBitmapAnswersTheAdapterOverTheSurfacesOwnContext)
{
  CDIBBitmap bitmap(C2DSize(4, 4), 16);
  const std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(false));
  IBitmap* view = surface->GetBitmap();
  ASSERT_NE(nullptr, view);
  // The const overload answers the same adapter, not a second one.
  EXPECT_EQ(view, static_cast<const IDrawSurface&>(*surface).GetBitmap());
  EXPECT_EQ(bitmap.GetNativeContext(), view->GetNativeContext());
  EXPECT_EQ(bitmap.GetBits(), view->GetBits());
  EXPECT_EQ(16, view->GetBitsPerPixel());
  // Detached, the view lets the context go too.
  auto* adapted = dynamic_cast<IAdaptedDrawSurface*>(surface.get());
  // Detach hands the context and its reference to the caller, so the release below is the test's
  // to make; deleting the surface no longer does it.
  ContextRef context = adapted->Detach();
  EXPECT_EQ(nullptr, surface->GetBitmap()->GetNativeContext());
  ContextRelease(context);
}

TEST(CDrawSurface, GetBitmapMakesAnAdapterOnlyForABitmapContext)
{
  CTestCanvas canvas(4, 4);
  IBitmap* view = canvas.Surface().GetBitmap();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(canvas.Context(), view->GetNativeContext());
  // A second call answers the same adapter. It belongs to the surface, so the test does not delete
  // it.
  EXPECT_EQ(view, canvas.Surface().GetBitmap());

  std::vector<std::uint32_t> window(16);
  ContextRef context = WindowContextCreate(window.data(), 4, 4, 16);
  // The context is passed without a retain: the surface takes over its only reference and gives it
  // up when deleted.
  IAdaptedDrawSurface* surface = CreateDrawSurface(context);
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(nullptr, dynamic_cast<CBitmapSurface*>(surface));
  EXPECT_EQ(nullptr, surface->GetBitmap());
  delete surface;
}

TEST(CreateDrawSurface, ABitmapContextGetsABitmapSurfaceThatTakesTheReference)
{
  for (int depth : {8, 16, 32})
  {
    SCOPED_TRACE(depth);
    ContextRef context = CreateFlippedBitmapContext(C2DSize(3, 3), depth);
    // The retain makes a second reference for the surface to own. Deleting the surface drops that
    // one, and the first is still there for FreeBitmapContext.
    IAdaptedDrawSurface* surface = CreateDrawSurface(ContextRetain(context));
    EXPECT_NE(nullptr, dynamic_cast<CBitmapSurface*>(surface));
    delete surface;
    FreeBitmapContext(context);
  }
  EXPECT_EQ(nullptr, CreateBitmapDrawSurface(nullptr));
}

TEST(MeasureText, MeasuresOnAScratchBitmapOrOnTheGivenSurface)
{
  CFont font = TestFont(16);
  CTestCanvas canvas(10, 10);
  canvas.Surface().SetFont(font);
  const C2DSize expected = canvas.Surface().MeasureText("Gain");
  // Rules out an empty size, with which the comparisons below could agree although nothing was
  // measured.
  ASSERT_NE(C2DSize(), expected);
  EXPECT_EQ(expected, MeasureText("Gain", CTextFormat(), 0, &font, nullptr));
  // Without a font and a surface to take one from, without text, or with this empty format, the
  // answer is an empty size.
  EXPECT_EQ(C2DSize(), MeasureText("Gain", CTextFormat(), 0, nullptr, nullptr));
  EXPECT_EQ(C2DSize(), MeasureText(nullptr, CTextFormat(), 0, &font, nullptr));
  EXPECT_EQ(C2DSize(), MeasureText("Gain", CTextFormat(0, {}, {}), 0, &font, nullptr));

  // On the given surface, in its own font when none is given.
  EXPECT_EQ(expected, MeasureText("Gain", CTextFormat(), 0, nullptr, &canvas.Surface()));
  CFont big = TestFont(30);
  // A font passed along with a surface is set on that surface, and the measuring leaves it there.
  const C2DSize larger = MeasureText("Gain", CTextFormat(), 0, &big, &canvas.Surface());
  EXPECT_GT(larger.width, expected.width);
  // The font is no part of the saved state: it stays.
  EXPECT_EQ(larger, canvas.Surface().MeasureText("Gain"));
}
