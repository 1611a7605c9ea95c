/*
 * Checks how a text drawer measures, repaints and paints the text of a source it listens to. Sizes
 * are compared with a direct measurement of the same text, and repaints are counted by listeners
 * on the drawer's events. Painting is judged pixel by pixel: the drawer is drawn into a cleared
 * bitmap and its words are read back. The text source has to outlive the drawers built on it, so
 * each test declares it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "graphics/CDIBBitmap.h"
#include "graphics/CTextDrawer.h"
#include "graphics/DrawSurfaceFunctions.h"
#include "graphics/IDrawSurface.h"
#include "graphics/SystemFonts.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/CTestCanvas.h"

using namespace Tessel;
using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CCounter;
using Tessel::Testing::CRedrawRecorder;
using Tessel::Testing::CTextSource;
using Tessel::Testing::TestFont;

namespace {

// The size expected of an auto-sized drawer, measured rather than written as a number, so that the
// tests hold for whatever default font is installed.
C2DSize ExtentInDefaultFont(const char* text)
{
  return MeasureText(text, CTextFormat(), 0, &GetDefaultFont(), nullptr);
}

// The drawer drawn at (5, 5) into a cleared 32-bit bitmap.
struct Drawn
{
  Drawn(CTextDrawer& drawer, int width, int height)
    : bitmap(C2DSize(width, height), 32)
  {
    // The surface goes at the end of the constructor, so drawing is finished before At reads the
    // bitmap.
    const std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(false));
    surface->Translate(C2DPoint(5, 5));
    drawer.Draw(*surface, nullptr);
  }
  std::uint32_t At(int x, int y) const
  {
    // Counts in whole 32-bit words, as rows of this depth have no padding; x and y must lie inside
    // the bitmap.
    return static_cast<const std::uint32_t*>(bitmap.GetBits())[y * bitmap.GetSize().width + x];
  }

  CDIBBitmap bitmap;
};

// Opaque green as 0xAARRGGBB, the colour that CRGBColor(0, 255, 0) leaves in a 32-bit bitmap.
constexpr std::uint32_t kTextGreen = 0xFF00FF00u;

} // namespace

TEST(CTextDrawer, ANewDrawerTakesTheSizeOfItsTextAtOnce)
{
  CTextSource text("Gain");
  CTextDrawer drawer(text);
  const C2DSize expected = ExtentInDefaultFont("Gain");
  // With a zero width the comparisons below would hold for a drawer that measured nothing.
  ASSERT_GT(expected.width, 0);
  EXPECT_EQ(expected, drawer.GetSize());
  EXPECT_EQ(expected, drawer.MeasureText(0, nullptr));
  EXPECT_FALSE(drawer.IsTransparent());
  EXPECT_EQ(CRGBColor(), drawer.GetTextColor());
  EXPECT_EQ(CTextFormat(CTextFormat::kSingleLine, Core::Align::kVAlignCenter, Core::Align::kHAlignCenter),
            drawer.GetTextFormat());
  // Its own clone of the default font.
  EXPECT_NE(&GetDefaultFont(), drawer.GetFont());
  EXPECT_EQ(GetDefaultFont().GetHeight(), drawer.GetFont()->GetHeight());
}

TEST(CTextDrawer, AChangedTextRepaintsAndResizes)
{
  CTextSource text("Gain");
  CTextDrawer drawer(text);
  CRedrawRecorder redraws;
  CCounter resized;
  drawer.GetRedrawEvent().AddListener(redraws);
  drawer.GetSizeChangedEvent().AddListener(resized);
  const C2DSize before = drawer.GetSize();
  text.Set("Gain and more");
  ASSERT_EQ(1u, redraws.requests.size());
  // The request carries the size from before the change, the area the old text covered.
  EXPECT_EQ(C2DSize(before.width, before.height), C2DSize(redraws.requests[0].width, redraws.requests[0].height));
  EXPECT_EQ(1, resized.count);
  EXPECT_EQ(ExtentInDefaultFont("Gain and more"), drawer.GetSize());

  // No text: the auto axes shrink to nothing.
  text.Set(nullptr);
  EXPECT_EQ(C2DSize(0, 0), drawer.GetSize());
  // The listeners are declared after the drawer and so destroyed before it; they must be off its
  // events by then.
  drawer.GetRedrawEvent().RemoveListener(&redraws);
  drawer.GetSizeChangedEvent().RemoveListener(&resized);
}

TEST(CTextDrawer, AutoSizeTakesOnlyTheAxesAskedFor)
{
  CTextSource text("Gain");
  CTextDrawer drawer(text);
  const C2DSize line = ExtentInDefaultFont("Gain");
  drawer.SetAutoSize(false, true);
  drawer.SetSize(C2DSize(100, 50));
  text.Set("Gain");
  // The width stays at the 100 set by hand, while the height of 50 gives way to that of the line.
  EXPECT_EQ(C2DSize(100, line.height), drawer.GetSize());

  drawer.SetAutoSize(false);
  drawer.SetSize(C2DSize(7, 8));
  text.Set("Other");
  EXPECT_EQ(C2DSize(7, 8), drawer.GetSize());
  // Unchanged flags do nothing; a change measures at once.
  drawer.SetAutoSize(false, false);
  EXPECT_EQ(C2DSize(7, 8), drawer.GetSize());
  drawer.SetAutoSize(true, false);
  // Only the width is measured anew; the 8 set by hand stays as the height.
  EXPECT_EQ(C2DSize(ExtentInDefaultFont("Other").width, 8), drawer.GetSize());
}

TEST(CTextDrawer, SettersRepaintOnlyOnARealChangeButFontAndFormatAlways)
{
  CTextSource text("Gain");
  CTextDrawer drawer(text);
  CRedrawRecorder redraws;
  drawer.GetRedrawEvent().AddListener(redraws);
  struct Step
  {
    const char* name;
    void (*apply)(CTextDrawer&);
    // The running total after the step, not the requests of the step alone.
    size_t requests;
  };
  // The steps share one drawer, so their order matters: a step moved or added shifts the totals of
  // those after it. A "same" row repeats the total above it, while the equal format and font each
  // add one.
  const Step steps[] = {
    {"same text colour", [](CTextDrawer& d) { d.SetTextColor(CRGBColor()); }, 0},
    {"new text colour", [](CTextDrawer& d) { d.SetTextColor(CRGBColor(1, 0, 0)); }, 1},
    {"same background", [](CTextDrawer& d) { d.SetBackgroundColor(CRGBColor()); }, 1},
    {"new background", [](CTextDrawer& d) { d.SetBackgroundColor(CRGBColor(0, 0, 1)); }, 2},
    {"same transparency", [](CTextDrawer& d) { d.SetTransparent(false); }, 2},
    {"new transparency", [](CTextDrawer& d) { d.SetTransparent(true); }, 3},
    {"equal format", [](CTextDrawer& d) { d.SetTextFormat(d.GetTextFormat()); }, 4},
    {"equal font", [](CTextDrawer& d) { d.SetFont(*d.GetFont()); }, 5},
  };
  for (const Step& s : steps)
  {
    SCOPED_TRACE(s.name);
    s.apply(drawer);
    EXPECT_EQ(s.requests, redraws.requests.size());
  }
  EXPECT_EQ(ExtentInDefaultFont("Gain"), drawer.GetSize());
  drawer.GetRedrawEvent().RemoveListener(&redraws);
}

TEST(CTextDrawer, KeepsACloneOfTheFontAndMeasuresInIt)
{
  CTextSource text("Gain");
  CTextDrawer drawer(text);
  {
    CFont font = TestFont(40);
    drawer.SetFont(font);
    // Changing the caller's font and then destroying it must not reach the drawer, which still
    // answers 40 below.
    font.SetHeight(10);
  }
  EXPECT_EQ(40, drawer.GetFont()->GetHeight());
  CFont same = TestFont(40);
  EXPECT_EQ(MeasureText("Gain", CTextFormat(), 0, &same, nullptr), drawer.GetSize());
}

TEST(CTextDrawer, AMultiLineFormatIsNeitherDrawnNorMeasured)
{
  CTextSource text("Gain");
  CTextDrawer drawer(text);
  // Without a background fill, text would be the only thing that could leave ink.
  drawer.SetTransparent(true);
  drawer.SetTextFormat(CTextFormat(CTextFormat::kWordBreak, Core::Align::kVAlignTop, Core::Align::kHAlignLeft));
  EXPECT_EQ(C2DSize(0, 0), drawer.GetSize());
  // Measured at 0 by 0 the drawer would have no room to draw in; a size set by hand rules that out
  // as the reason for the empty bitmap.
  drawer.SetAutoSize(false);
  drawer.SetSize(C2DSize(50, 20));
  const Drawn drawn(drawer, 60, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x)
      ASSERT_EQ(0u, drawn.At(x, y)) << x << ", " << y;
}

TEST(CTextDrawer, AnOpaqueDrawerFillsItsRectangleWithTheBackgroundColour)
{
  CTextSource text("Gain");
  CTextDrawer drawer(text);
  drawer.SetAutoSize(false);
  drawer.SetSize(C2DSize(60, 24));
  drawer.SetTextColor(CRGBColor(255, 0, 0));
  drawer.SetBackgroundColor(CRGBColor(0, 255, 0));
  const Drawn drawn(drawer, 80, 40);
  // Where the same text drawn transparent leaves no ink, the opaque drawer
  // leaves exactly the background colour.
  drawer.SetTransparent(true);
  // The same drawer drawn again into a bitmap of its own, as a map of where glyph ink falls; size,
  // font and format must stay equal between the two drawings for the pixels to correspond.
  const Drawn ink(drawer, 80, 40);
  // Counted so that a drawer painting its background but no text fails at the end.
  int glyphs = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x)
    {
      const std::uint32_t p = drawn.At(x, y);
      // The rectangle covers x 5 to 64 and y 5 to 28; beyond it the cleared bitmap must be
      // untouched.
      if (!C2DPoint(x, y).IsInside(C2DRectangle(5, 5, 60, 24)))
        ASSERT_EQ(0u, p) << x << ", " << y;
      else if (ink.At(x, y) == 0)
        ASSERT_EQ(kTextGreen, p) << x << ", " << y;
      else
      {
        // Red glyph ink over green: opaque and never blue.
        ASSERT_EQ(0xFF000000u, p & 0xFF0000FFu) << x << ", " << y;
        ++glyphs;
      }
    }
  EXPECT_GT(glyphs, 0);
}

TEST(CTextDrawer, ATransparentDrawerFillsNothingAndCentresItsTextInside)
{
  CTextSource text("Gain");
  CTextDrawer drawer(text);
  drawer.SetTransparent(true);
  EXPECT_TRUE(drawer.IsTransparent());
  drawer.SetAutoSize(false);
  drawer.SetSize(C2DSize(100, 40));
  drawer.SetTextColor(CRGBColor(255, 0, 0));
  drawer.SetBackgroundColor(CRGBColor(0, 255, 0));
  const Drawn drawn(drawer, 110, 50);
  // Starts inside out, so that the first inked pixel sets all four edges and a bitmap without ink
  // leaves left at 110 and right at -1, which the ASSERT_LE catches.
  int left = 110, right = -1, top = 50, bottom = -1;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 110; ++x)
    {
      const std::uint32_t p = drawn.At(x, y);
      // The mask keeps green and blue: red text leaves both at zero, and a stray fill in the green
      // background would show.
      ASSERT_EQ(0u, p & 0x0000FFFFu) << x << ", " << y;
      if (p != 0)
      {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  ASSERT_LE(left, right);
  EXPECT_TRUE(C2DPoint(left, top).IsInside(C2DRectangle(5, 5, 100, 40)));
  EXPECT_TRUE(C2DPoint(right, bottom).IsInside(C2DRectangle(5, 5, 100, 40)));
  // Centred: the margins left and right differ by little.
  EXPECT_NEAR(left - 5, 104 - right, 3);
  // The area ends at y 44. "Gain" has no descender, so its ink does not fill the line evenly, and
  // the vertical margins may differ by more than the horizontal ones.
  EXPECT_NEAR(top - 5, 44 - bottom, 6);
}

TEST(CTextDrawer, HitTestAnswersTrueEverywhere)
{
  CTextSource text(nullptr);
  CTextDrawer drawer(text);
  // A null text gives a drawer of no size, so each point below lies outside its rectangle or on
  // its empty corner and is still a hit.
  EXPECT_EQ(C2DSize(0, 0), drawer.GetSize());
  for (const C2DPoint& p : {C2DPoint(0, 0), C2DPoint(-3, 4), C2DPoint(1000, 1000)})
    EXPECT_TRUE(drawer.HitTest(p)) << p.x << ", " << p.y;
}

TEST(CTextDrawer, StopsListeningToItsSourceWhenDestroyed)
{
  CTextSource text("Gain");
  {
    CTextDrawer first(text);
    CTextDrawer second(text);
    // Two drawers on one source: both must hear of the change, not just the first or the last to
    // register.
    text.Set("Both");
    EXPECT_EQ(first.GetSize(), second.GetSize());
  }
  // A listener left behind would run on a destroyed drawer.
  text.Set("Neither");
}
