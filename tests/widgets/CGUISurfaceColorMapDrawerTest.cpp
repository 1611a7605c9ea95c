/*
 * Checks how a surface of z values becomes a picture: the drawer evaluates the surface once per
 * cell, stores each cell's colour in a strip, and stretches those cells over the drawing area.
 * SMap joins a counted surface function, its viewer and the drawer, and its Draw returns the
 * evaluations made, which tells a recomputed strip from a reused one. The tests read the strip for
 * the colours of cells and the target bitmap for what the stretch painted. The later tests look at
 * change events, reuse of the strip's memory and the ceilings on rates and cell counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "datamodel/Controls/CSurfaceViewer.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "graphics/CColorDrawer.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CBoundedChild.h"
#include "tests/widgets/CCountedSurfaceFunction.h"
#include "tests/widgets/ColorMapPictures.h"
#include "widgets/CGUISurfaceColorMapDrawer.h"
#include "widgets/ColorStrip.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DSize;
using Graphics::CRGBColor;
using Tessel::Testing::CTarget;
using Tessel::Testing::RGBOf;
using Tessel::Testing::WordAt;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGrey = 0x808080;

using Function = std::function<float(float, float)>;

// A surface of x, y and z from 0 to 1, mapped red (z 0) to blue (z 1): the
// hue runs 0 to 4, so z 0.5 is green.
struct SMap
{
  explicit SMap(const Function& function)
  {
    for (Objects::CParamInfo* axis :
         {&surface.GetInfo().GetXInfo(), &surface.GetInfo().GetYInfo(), &surface.GetInfo().GetZInfo()})
    {
      axis->SetType(2);
      axis->SetMax(1.0f);
    }
    SetFunction(function);
    map.SetLowColor(CRGBColor(255, 0, 0));
    map.SetHighColor(CRGBColor(0, 0, 255));
  }

  void SetFunction(const Function& function)
  {
    // The wrapper gets the address of evaluations, so an SMap has to stay where it was built: a
    // copy's surface would go on counting into the original.
    surface.SetValue(Tessel::Testing::CCountedSurfaceFunction(function, &evaluations));
  }

  // Drawn over a grey target of the drawer's size; the evaluations of that
  // draw.
  long long Draw(CTarget& target)
  {
    // A pixel that is still 0x808080 after the map's draw was not painted by the map. The bad size
    // test depends on this.
    Graphics::CColorDrawer grey(CRGBColor(0x80, 0x80, 0x80), false);
    grey.SetSize(target.bitmap.GetSize());
    grey.Draw(*target.surface, nullptr);
    // Reset directly before the map's own draw, so that evaluations made since the last draw are
    // left out of the result.
    evaluations = 0;
    map.Draw(*target.surface, nullptr);
    return evaluations;
  }

  // Takes cell coordinates in the strip, not pixels of the target. Row 0 is the top one.
  std::uint32_t Cell(int x, int y) const { return RGBOf(WordAt(map.GetStrip(), x, y)); }

  // The order of these members matters. The viewer is built on the surface and the drawer on the
  // viewer, and destruction runs the other way, so none outlives what it refers to. The counter
  // comes first because the surface's function holds its address.
  long long evaluations = 0;
  Objects::CCaptureSurface surface;
  Controls::CSurfaceViewer viewer{surface};
  CGUISurfaceColorMapDrawer map{viewer};
};

Function ConstantMap(float z)
{
  // Captures z by value, so the function stays valid after the row or argument it came from is
  // gone.
  return [z](float, float) { return z; };
}

// The 200 x 100 area at a rate of 0.25 gives 50 x 25 cells, whose first and last ones lie at
// positions 0 and 1. For z = y, cell row 24 is y 0 (red), row 0 is y 1 (blue), and row 12 is 12 /
// 24 = 0.5 (green).
TEST(CGUISurfaceColorMapDrawer, AQuarterRateOn200By100Computes50By25CellsFromTheBottomRow)
{
  const struct
  {
    const char* surface;
    Function function;
    int x;
    int y;
    std::uint32_t cell;
  } rows[] = {
    // The bottom row of cells is y position 0.
    {"z = y", [](float, float y) { return y; }, 0, 24, kRed},
    {"z = y", [](float, float y) { return y; }, 49, 24, kRed},
    {"z = y", [](float, float y) { return y; }, 0, 12, kGreen},
    {"z = y", [](float, float y) { return y; }, 49, 0, kBlue},
    {"z = x", [](float x, float) { return x; }, 0, 0, kRed},
    {"z = x", [](float x, float) { return x; }, 49, 24, kBlue},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.surface << " at cell " << row.x << ", " << row.y);
    SMap s(row.function);
    s.map.SetSampleRate(0.25f);
    s.map.SetSize(C2DSize(200, 100));
    CTarget target(200, 100);
    EXPECT_EQ(50 * 25, s.Draw(target));
    // The strip is the area's size; only its first 50 x 25 cells are
    // computed.
    ASSERT_EQ(C2DSize(200, 100), s.map.GetStrip().GetSize());
    EXPECT_PRED2(Tessel::Testing::NearColor, row.cell, s.Cell(row.x, row.y));
    // Column 50 and row 25 are the first ones past the computed cells. A word of 0 there shows
    // that the draw wrote nothing beyond them.
    EXPECT_EQ(0u, WordAt(s.map.GetStrip(), 50, 0));
    EXPECT_EQ(0u, WordAt(s.map.GetStrip(), 0, 25));
    // Each cell covers 4 x 4 pixels.
    EXPECT_PRED2(Tessel::Testing::NearColor, row.cell, RGBOf(target.At(row.x * 4 + 2, row.y * 4 + 2)));
  }
}

// Values outside the z range, infinities included, take the colour of the nearer end. The colours
// are compared exactly, since stretching cells of one colour has nothing to blend.
TEST(CGUISurfaceColorMapDrawer, ZIsClampedAndAConstantSurfaceIsOneColour)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const struct
  {
    float z;
    std::uint32_t color;
  } rows[] = {
    {0.5f, kGreen}, {0.0f, kRed}, {-5.0f, kRed}, {7.0f, kBlue}, {infinity, kBlue}, {-infinity, kRed},
    // Not a number takes the low colour.
    {nan, kRed},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << "z " << row.z);
    SMap s(ConstantMap(row.z));
    s.map.SetSize(C2DSize(30, 20));
    CTarget target(30, 20);
    // No rate is set here, and the draw then computes one cell per pixel: 600 for 30 x 20.
    EXPECT_EQ(30 * 20, s.Draw(target));
    for (int y : {0, 10, 19})
      for (int x : {0, 15, 29})
        EXPECT_EQ(row.color, RGBOf(target.At(x, y))) << "at " << x << ", " << y;
  }
}

// A positions count replaces the pixel size as the source of the cell count, so the 60 x 40 area
// needs only 3 x 4 = 12 evaluations. The 2.5 visible positions are the 3 steps between 4
// positions, halved by the zoom, plus one.
TEST(CGUISurfaceColorMapDrawer, VisiblePositionsCountsGiveTheCellsOfTheirAxes)
{
  SMap s([](float x, float) { return x; });
  // 4 positions at zoom 2 show 2.5, rounded to 3; y shows its 4.
  s.viewer.GetXConfigMutable().SetPositionsCount(4);
  s.viewer.GetXConfigMutable().SetZoom(2.0f);
  s.viewer.GetYConfigMutable().SetPositionsCount(4);
  s.map.SetSize(C2DSize(60, 40));
  CTarget target(60, 40);
  EXPECT_EQ(3 * 4, s.Draw(target));
  EXPECT_EQ(kRed, s.Cell(0, 3));
  // Column 3 is the first one past the three cells of a row.
  EXPECT_EQ(0u, WordAt(s.map.GetStrip(), 3, 0));
}

// Each row spoils one input and expects a draw without a single evaluation, both with and without
// a strip left by an earlier good draw. With no earlier strip there is nothing to stretch, so the
// target stays grey.
TEST(CGUISurfaceColorMapDrawer, BadSizesRatesAndCountsStretchTheOldStripWithoutComputing)
{
  const struct
  {
    const char* what;
    std::function<void(SMap&)> spoil;
    // Whether the old strip's top row still covers the area; else nothing
    // is drawn.
    bool oldTopRow;
  } rows[] = {
    {"a width of 0", [](SMap& s) { s.map.SetSize(C2DSize(0, 50)); }, false},
    {"a rate of 0", [](SMap& s) { s.map.SetSampleRate(0.0f); }, false},
    {"a negative rate", [](SMap& s) { s.map.SetSampleRate(-2.0f); }, false},
    {"one row", [](SMap& s) { s.viewer.GetYConfigMutable().SetPositionsCount(1); }, true},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.what);
    for (bool drawnBefore : {false, true})
    {
      SCOPED_TRACE(drawnBefore ? "drawn before" : "never drawn");
      SMap s([](float x, float) { return x; });
      s.map.SetSize(C2DSize(100, 50));
      CTarget target(100, 50);
      if (drawnBefore)
        s.Draw(target);
      // Applied after the optional first draw, so a strip that exists holds the cells of the good
      // settings.
      row.spoil(s);
      EXPECT_EQ(0, s.Draw(target));
      const bool old = drawnBefore && row.oldTopRow;
      // Draw has painted the target grey again, so red here can only come from the old strip,
      // stretched by this second draw. Its left column is red because z is x.
      EXPECT_EQ(old ? kRed : kGrey, RGBOf(target.At(0, 25)));
      if (old)
      {
        EXPECT_PRED2(Tessel::Testing::NearColor, kBlue, RGBOf(target.At(99, 25)));
        // The strip's last cell keeps its colour from the first draw, although only the top row
        // was used this time.
        EXPECT_PRED2(Tessel::Testing::NearColor, kBlue, s.Cell(99, 49));
      }
    }
  }
}

// The drawer's own setters request no redraw, while changes that reach it through the surface, its
// axes or the viewer request one for the whole area. Of these rows only the zooms change the extra
// pixels.
TEST(CGUISurfaceColorMapDrawer, ItsSettersStoreForTheNextDrawAndTheViewRedraws)
{
  SMap s(ConstantMap(0.0f));
  s.map.SetSize(C2DSize(200, 100));
  Tessel::Testing::CRedrawRecorder redraws;
  Tessel::Testing::CCounter extraPixels;
  s.map.GetRedrawEvent().AddListener(&redraws);
  s.map.GetExtraPixelsChangedEvent().AddListener(&extraPixels);
  // The rows run in order on one map and their effects add up. The checks after the loop need the
  // rate of 0.5, both colours, the z maximum of 2 and the zooms of 3 and 2 that are left behind.
  const struct
  {
    const char* what;
    std::function<void()> action;
    bool redraws;
    bool extraPixels;
  } rows[] = {
    {"low colour", [&] { s.map.SetLowColor(CRGBColor(0, 255, 0)); }, false, false},
    {"high colour", [&] { s.map.SetHighColor(CRGBColor(255, 255, 255)); }, false, false},
    {"sample rate", [&] { s.map.SetSampleRate(0.5f); }, false, false},
    {"antialiasing", [&] { s.map.SetAntiAlias(true); }, false, false},
    {"the surface", [&] { s.SetFunction(ConstantMap(1.0f)); }, true, false},
    {"the z axis", [&] { s.surface.GetInfo().GetZInfo().SetMax(2.0f); }, true, false},
    {"the x zoom", [&] { s.viewer.GetXConfigMutable().SetZoom(3.0f); }, true, true},
    {"the y zoom", [&] { s.viewer.GetYConfigMutable().SetZoom(2.0f); }, true, true},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.what);
    // Cleared before the action, so that what is recorded belongs to this row alone.
    redraws.requests.clear();
    extraPixels.count = 0;
    row.action();
    ASSERT_EQ(row.redraws, !redraws.requests.empty());
    for (const Core::C2DRectangle& area : redraws.requests)
      EXPECT_EQ("0,0 200x100", Tessel::Testing::RectText(area));
    EXPECT_EQ(row.extraPixels, extraPixels.count > 0);
  }
  // The extra pixels are the size times the zoom less one: 200 x (3 - 1) = 400 across and 100 x (2
  // - 1) = 100 down.
  EXPECT_EQ(400.0f, s.map.GetXExtraPixels());
  EXPECT_EQ(100.0f, s.map.GetYExtraPixels());
  extraPixels.count = 0;
  // Only the width changes, which gives 100 x 2 = 200 extra pixels across and a single event.
  s.map.SetSize(C2DSize(100, 100));
  EXPECT_EQ(1, extraPixels.count);
  EXPECT_EQ(200.0f, s.map.GetXExtraPixels());

  // The stored values at the next draw: half the rate, the new colours. z
  // 0.5 of a range of 2 is a quarter of the way from green (hue 2) to white
  // (hue 0, saturation 0): hue 1.5, saturation 0.75.
  s.SetFunction(ConstantMap(0.5f));
  CTarget target(100, 100);
  EXPECT_EQ(50 * 50, s.Draw(target));
  // At full brightness that hue and saturation give green 255, blue 255 x 0.25 = 63.75 (0x3F) and
  // red 255 x (1 - 0.75 x 0.5) = 159.4 (0x9F).
  EXPECT_EQ(0x9FFF3Fu, RGBOf(target.At(50, 50)));
  EXPECT_TRUE(s.map.GetAntiAlias());

  // Both listeners are locals declared after the map, so they are destroyed before it and must be
  // detached first.
  s.map.GetRedrawEvent().RemoveListener(&redraws);
  s.map.GetExtraPixelsChangedEvent().RemoveListener(&extraPixels);
}

// Two draws come before anything is measured, so the strip already has its full size and its
// pixels when allocations are counted.
TEST(CGUISurfaceColorMapDrawer, RedrawsReuseTheStripAndAllocateNoMoreThanTheStretch)
{
  SMap s([](float x, float y) { return x * y; });
  s.map.SetSize(C2DSize(256, 128));
  CTarget target(256, 128);
  s.Draw(target);
  // The address is kept to compare after the smaller draw: the same address means the pixels were
  // not moved.
  const void* pixels = s.map.GetStrip().GetBits();
  // Fewer cells: the strip only grows.
  s.map.SetSampleRate(0.5f);
  EXPECT_EQ(128 * 64, s.Draw(target));
  EXPECT_EQ(pixels, s.map.GetStrip().GetBits());
  EXPECT_EQ(C2DSize(256, 128), s.map.GetStrip().GetSize());

  // Compares a whole draw with a bare stretch of the same 128 x 64 cells over the same area. Equal
  // counts mean that computing the cells adds no allocation of its own.
  std::size_t drawing = 0;
  {
    Tessel::Testing::CAllocationCounter allocations;
    s.map.Draw(*target.surface, nullptr);
    drawing = allocations.GetCount();
  }
  std::size_t stretching = 0;
  {
    Tessel::Testing::CAllocationCounter allocations;
    target.surface->StretchBitmap(s.map.GetStrip(), Core::C2DRectangle(0, 0, 128, 64),
                                  Core::C2DRectangle(0, 0, 256, 128));
    stretching = allocations.GetCount();
  }
  EXPECT_EQ(stretching, drawing);
}

// Inputs that ask for far too many cells are cut down instead of refused, and the drawing still
// works at the reduced size.
TEST(CGUISurfaceColorMapDrawer, HugeRatesAndCountsAreDrawnAtTheCeilings)
{
  {
    SCOPED_TRACE("a huge rate");
    SMap s([](float x, float) { return x; });
    s.map.SetSampleRate(1e9f);
    EXPECT_EQ(CGUISurfaceColorMapDrawer::kMaxSampleRate, s.map.GetSampleRate());
    // Not a number passes no ordinary comparison, so it gets its own check: the stored rate must
    // still read as the ceiling.
    s.map.SetSampleRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(CGUISurfaceColorMapDrawer::kMaxSampleRate, s.map.GetSampleRate());
    s.map.SetSize(C2DSize(4, 2));
    CTarget target(4, 2);
    // The 4 x 2 area becomes 256 x 128 cells, which is 64 cells per pixel along each axis.
    EXPECT_EQ(256 * 128, s.Draw(target));
  }
  {
    SCOPED_TRACE("a huge positions count");
    SMap s([](float x, float) { return x; });
    s.viewer.GetXConfigMutable().SetPositionsCount(1000000000);
    s.viewer.GetYConfigMutable().SetPositionsCount(3);
    s.map.SetSize(C2DSize(10, 10));
    CTarget target(10, 10);
    // Only the x count is cut, to kMaxSide, and the three rows stay. 3LL makes the product a long
    // long, the type of the evaluation count.
    EXPECT_EQ(3LL * ColorStrip::kMaxSide, s.Draw(target));
    // The strip is as wide as the cells need but keeps the area's height of 10, which is more than
    // the three rows of cells.
    EXPECT_EQ(C2DSize(ColorStrip::kMaxSide, 10), s.map.GetStrip().GetSize());
    EXPECT_EQ(kRed, s.Cell(0, 2));
  }
  {
    SCOPED_TRACE("too many cells");
    // 20000 x 20000 cells would take 1.6 GB and 400 million evaluations a
    // draw.
    const Tessel::Testing::CBoundedChild child(512u << 20, std::chrono::seconds(120));
    // The result comes back as text, so the lambda packs the evaluations, the strip's area and its
    // first cell into one string that sscanf takes apart below.
    const Tessel::Testing::CBoundedChild::SOutcome outcome = child.Run([] {
      SMap s([](float x, float) { return x; });
      s.viewer.GetXConfigMutable().SetPositionsCount(20000);
      s.viewer.GetYConfigMutable().SetPositionsCount(20000);
      s.map.SetSize(C2DSize(10, 10));
      CTarget target(10, 10);
      const long long evaluations = s.Draw(target);
      const C2DSize strip = s.map.GetStrip().GetSize();
      // The cast comes before the multiplication, so the area is computed in long long and cannot
      // overflow an int. The width test avoids reading a cell of an empty strip.
      return std::to_string(evaluations) + " " + std::to_string(static_cast<long long>(strip.width) * strip.height) +
             " " + std::to_string(strip.width > 0 ? s.Cell(0, 0) : 0u);
    });
    ASSERT_TRUE(outcome.completed) << outcome.failure;
    long long evaluations = 0;
    long long cells = 0;
    unsigned long corner = 0;
    // All three numbers must be read, as a failed conversion would leave a zero that the checks
    // below could misread.
    ASSERT_EQ(3, std::sscanf(outcome.output.c_str(), "%lld %lld %lu", &evaluations, &cells, &corner));
    EXPECT_LE(evaluations, ColorStrip::kMaxCells);
    // Cutting both sides to whole cells may lose a little, so up to one percent below the ceiling
    // is accepted. A much smaller strip would be needlessly coarse.
    EXPECT_GE(evaluations, ColorStrip::kMaxCells * 99 / 100);
    EXPECT_EQ(evaluations, cells);
    EXPECT_EQ(kRed, corner);
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
