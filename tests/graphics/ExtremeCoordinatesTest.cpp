/*
 * Sweeps extreme coordinates, sizes, angles and update areas through the drawing calls and the
 * drawers. Small tables of values are crossed into points and rectangles, and each test hands
 * OnEverySurface a function that runs its calls over them. That function is run on a fresh guarded
 * canvas for each combination of surface kind and prior setting. Timed measures the single calls
 * inside it, and the guard bands are checked once the whole batch is done. What ends up inside the
 * bitmap is not examined.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/TValue.h"
#include "graphics/C2DRectangleGraphics.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CImageGraphics.h"
#include "graphics/CMultiBitmapLinearDrawer.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/CTextDrawer.h"
#include "graphics/DrawSurfaceFunctions.h"
#include "platform/gfx/Log.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/CTestCanvas.h"
#include "tests/graphics/TestPictures.h"
#include "tests/support/FloatLimits.h"

// Values a skin, a curve or a broken automation can hand the drawing calls.
// Every call must return at once and write nothing outside the bitmap (the
// sanitizer build catches a stray write; a guard band around each buffer
// catches it in any build). A hang shows as a call spending more than
// kHang of its thread's CPU time: far more than any call takes, so only a
// hang crosses it, and a loaded machine, which stretches wall time, does not.

using namespace Tessel;
using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;

namespace {

constexpr auto kHang = std::chrono::seconds(2);
// Side of the square canvas in pixels, small enough that most of the swept values lie far outside
// it.
constexpr int kSide = 16;
using Tessel::Testing::kInf;
using Tessel::Testing::kNaN;

// 7.5 lies on the canvas. 1e12 exceeds a 32-bit int but fits in 64 bits, 2e19 exceeds even an
// unsigned 64-bit integer, and the product of two values of 1e38 overflows a float to infinity.
// NaN makes every ordered comparison false, so a clip test written as "outside if less" lets it
// through.
const float kFloats[] = {0.0f, 7.5f, 1e12f, -1e12f, 2e19f, 1e38f, -1e38f, kInf, -kInf, kNaN};
// INT_MIN has no positive counterpart in an int, and INT_MAX plus a size of 5 overflows: the two
// usual traps when edges are computed from a corner and a size.
const int kInts[] = {INT_MIN, -1, 0, 5, INT_MAX};

// The refusals are logged, which for the sweep's many calls would be a
// flood: kept quiet while it runs.
class CQuietLog
{
public:
  // Setting a handler answers the one it replaces. The destructor puts that one back, so logging
  // resumes even if a test body is left early; a copy would restore it a second time, hence no
  // copying.
  CQuietLog() : m_previous(Platform::Gfx::SetLogHandler([](const char*) {})) {}
  ~CQuietLog() { Platform::Gfx::SetLogHandler(m_previous); }
  CQuietLog(const CQuietLog&) = delete;
  CQuietLog& operator=(const CQuietLog&) = delete;

private:
  Platform::Gfx::LogHandler m_previous;
};

std::chrono::nanoseconds ThreadCPUTime()
{
  timespec now{};
  // This clock advances only while the calling thread runs, so work done on other threads or time
  // spent blocked is not counted.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Runs the call; a call that spins as long as a hang fails with its
// description.
void Timed(const std::function<void()>& call, const std::function<std::string()>& what)
{
  const auto start = ThreadCPUTime();
  call();
  // The description is a function so that its string is built only for a failure; the sweeps make
  // many thousands of calls.
  if (ThreadCPUTime() - start > kHang)
    ADD_FAILURE() << what() << " took more than " << kHang.count() << " s of CPU time";
}

// The overloads of Text turn arguments into failure messages. Infinities and NaN come out as
// words, so the value at fault can be read from the message.
std::string Text(float v)
{
  return std::to_string(v);
}

std::string Text(const C2DFloatPoint& p)
{
  return "(" + Text(p.x) + ", " + Text(p.y) + ")";
}

std::string Text(const C2DPoint& p)
{
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string Text(const C2DRectangle& r)
{
  return Tessel::Testing::RectText(r);
}

// Every pair of the values as a point.
template <typename Point, typename Value, size_t N>
std::vector<Point> Grid(const Value (&values)[N])
{
  // N values give N * N points, with y running fastest: point i is (values[i / N], values[i % N]).
  // The drawers' test relies on this order when it picks further values by index. Point cannot be
  // deduced, so callers name it.
  std::vector<Point> points;
  for (Value x : values)
    for (Value y : values)
      points.emplace_back(x, y);
  return points;
}

std::vector<C2DFloatPoint> FloatPoints()
{
  return Grid<C2DFloatPoint>(kFloats);
}

std::vector<C2DPoint> IntPoints()
{
  return Grid<C2DPoint>(kInts);
}

// Crosses the 25 points as corners with the same 25 as sizes: 625 rectangles, negative and empty
// sizes among them.
std::vector<C2DRectangle> IntRectangles()
{
  std::vector<C2DRectangle> rectangles;
  for (const C2DPoint& p : IntPoints())
    for (const C2DPoint& s : IntPoints())
      rectangles.emplace_back(p.x, p.y, s.x, s.y);
  return rectangles;
}

// Fewer, for the calls that lay out text or draw drawers.
std::vector<C2DRectangle> SomeRectangles()
{
  // Four corners by five sizes give 20 rectangles in place of 625. Pairs such as a corner at
  // INT_MAX with a width of INT_MAX put the right edge beyond int.
  const C2DPoint corners[] = {{INT_MIN, INT_MIN}, {-1, 3}, {INT_MAX, 0}, {0, INT_MAX}};
  const C2DSize sizes[] = {{INT_MAX, INT_MAX}, {5, 5}, {0, 3}, {-1, INT_MIN}, {INT_MAX, 1}};
  std::vector<C2DRectangle> rectangles;
  for (const C2DPoint& p : corners)
    for (const C2DSize& s : sizes)
      rectangles.emplace_back(p, s);
  return rectangles;
}

// A y-down bitmap context of the depth with a guard band before and after
// its pixels, and the surface the factory makes for it; depth 0 is a window
// context, which gets the plain surface drawn by the drawing layer alone.
class CGuardedCanvas
{
public:
  // Everything is filled with the pattern first and the pixels between the bands are cleared
  // afterwards. At 32 bits that is 256 + 64 * 16 + 256 = 1536 bytes.
  explicit CGuardedCanvas(int depth)
    : m_buffer(kGuard + RowBytes(depth) * kSide + kGuard, kPattern)
  {
    using namespace Platform::Gfx;
    // The context draws straight into the vector's storage, so the vector must not be resized
    // while the context lives.
    void* pixels = m_buffer.data() + kGuard;
    std::fill(m_buffer.begin() + kGuard, m_buffer.end() - kGuard, 0);
    const size_t row = RowBytes(depth);
    switch (depth)
    {
    // Depth 0 stands for no bitmap at all, which is what makes the factory choose the plain
    // surface.
    case 0: m_context = WindowContextCreate(pixels, kSide, kSide, row); break;
    case 8:
      m_context = BitmapContextCreate(pixels, kSide, kSide, 8, row, ColorSpace::DeviceGray, kImageAlphaNone);
      break;
    case 16:
      // Five bits for each component, with the spare bit of the 16 skipped.
      m_context = BitmapContextCreate(pixels, kSide, kSide, 5, row, ColorSpace::DeviceRGB,
                                      kBitmapByteOrder16Little | kImageAlphaNoneSkipFirst);
      break;
    case 24:
      m_context = BitmapContextCreate(pixels, kSide, kSide, 8, row, ColorSpace::DeviceRGB, kImageAlphaNone);
      break;
    default:
      m_context = BitmapContextCreate(pixels, kSide, kSide, 8, row, ColorSpace::DeviceRGB,
                                      kBitmapByteOrder32Little | kImageAlphaPremultipliedFirst);
    }
    // Glyphs are mirrored here once more, so that text stays upright under the flip that follows.
    ContextSetTextMatrix(m_context, AffineTransformMake(1, 0, 0, -1, 0, 0));
    // The scale applies to a point first and the translation second: y 3 becomes -3, then 13. In
    // the other order it would become -19, below the bitmap.
    ContextTranslateCTM(m_context, 0, kSide);
    ContextScaleCTM(m_context, 1, -1);
    // The surface gets a reference of its own; the canvas keeps the one it releases in its
    // destructor.
    m_surface.reset(CreateDrawSurface(ContextRetain(m_context)));
  }
  ~CGuardedCanvas()
  {
    // The surface goes first, then the context. The pixel buffer is a member and is destroyed
    // after this body, so it outlives both.
    m_surface.reset();
    Platform::Gfx::ContextRelease(m_context);
  }
  CGuardedCanvas(const CGuardedCanvas&) = delete;
  CGuardedCanvas& operator=(const CGuardedCanvas&) = delete;

  IDrawSurface& Surface() { return *m_surface; }

  bool GuardsIntact() const
  {
    // One pass checks both bands, the front one forwards and the back one from the last byte
    // inwards.
    for (size_t i = 0; i < kGuard; ++i)
      if (m_buffer[i] != kPattern || m_buffer[m_buffer.size() - 1 - i] != kPattern)
        return false;
    return true;
  }

private:
  // Four rows of the 32-bit canvas, so a write up to four rows off its top or bottom still lands
  // in a band.
  static constexpr size_t kGuard = 256;
  static constexpr unsigned char kPattern = 0xA5;

  // Rows are packed without padding: 16 bytes at 8 bits, 48 at 24, and 64 at 32 bits or for the
  // window context, which uses four bytes a pixel.
  static size_t RowBytes(int depth) { return depth == 0 ? kSide * 4 : kSide * static_cast<size_t>(depth) / 8; }

  // Declared before the context and the surface that use it, as members are destroyed in reverse
  // order.
  std::vector<unsigned char> m_buffer;
  Platform::Gfx::ContextRef m_context = nullptr;
  std::unique_ptr<IAdaptedDrawSurface> m_surface;
};

struct Kind
{
  const char* name;
  // Bits per pixel, with 0 for the window context.
  int depth;
};
const Kind kKinds[] = {{"8 bits", 8}, {"16 bits", 16}, {"24 bits", 24}, {"32 bits", 32}, {"drawing layer", 0}};

// What is set on the surface before the calls.
struct Setting
{
  const char* name;
  // Applied to a fresh surface, so that no setting adds to the one before.
  std::function<void(IDrawSurface&)> apply;
};

std::vector<Setting> Settings()
{
  return {
    {"as made", [](IDrawSurface&) {}},
    {"clipped", [](IDrawSurface& s) { s.ClipToRect(C2DRectangle(3, 2, 7, 9)); }},
    {"translated beyond int",
     [](IDrawSurface& s) {
       // Two steps, as one call cannot carry such an offset: x adds up to 2 * INT_MAX = 4294967294
       // and y to 2 * INT_MIN = -4294967296, neither of which fits in an int.
       s.Translate(C2DPoint(INT_MAX, INT_MIN));
       s.Translate(C2DPoint(INT_MAX, INT_MIN));
     }},
    {"translated back",
     [](IDrawSurface& s) {
       // The steps cancel almost wholly: x is INT_MIN + INT_MAX = -1 and y is INT_MAX + INT_MIN +
       // 1 = 0. The drawing is near the bitmap again, provided the large intermediate offset was
       // kept exactly.
       s.Translate(C2DPoint(INT_MIN, INT_MAX));
       s.Translate(C2DPoint(INT_MAX, INT_MIN + 1));
     }},
  };
}

// Runs the calls on a fresh surface of every kind in every setting, with
// the log kept quiet, then checks the guard bands.
void OnEverySurface(const std::function<void(IDrawSurface&)>& calls)
{
  // Lives for the whole sweep, so that refusals during the making of surfaces are silenced too.
  const CQuietLog quiet;
  for (const Kind& kind : kKinds)
    for (const Setting& setting : Settings())
    {
      SCOPED_TRACE(::testing::Message() << kind.name << ", " << setting.name);
      // Five kinds in four settings make 20 canvases, each with fresh guard bands, so a damaged
      // band is traced to its own combination by the SCOPED_TRACE above.
      CGuardedCanvas canvas(kind.depth);
      IDrawSurface& s = canvas.Surface();
      setting.apply(s);
      s.SetColor(CRGBColor(200, 100, 50));
      s.SetFillColor(CRGBColor(10, 200, 30));
      calls(s);
      EXPECT_TRUE(canvas.GuardsIntact());
    }
}

} // namespace

TEST(ExtremeCoordinates, LinesAndPointsReturnAtOnceAndStayInsideTheBitmap)
{
  // Built once and captured by reference, since the lambda runs anew for each of the 20 canvases.
  const std::vector<C2DFloatPoint> floats = FloatPoints();
  const std::vector<C2DPoint> ints = IntPoints();
  OnEverySurface([&](IDrawSurface& s) {
    for (const C2DFloatPoint& a : floats)
    {
      Timed([&] { s.DrawPoint(a); }, [&] { return "float point " + Text(a); });
      // 100 float points in pairs make 10000 lines a canvas, both directions of a line and lines
      // of no length included.
      for (const C2DFloatPoint& b : floats)
        Timed([&] { s.DrawLine(a, b); }, [&] { return "float line " + Text(a) + " to " + Text(b); });
    }
    // One call strings all the points together, so ordinary segments follow ones with infinite or
    // NaN ends.
    Timed([&] { s.DrawPolyline(floats.data(), static_cast<int>(floats.size())); }, [] { return "float polyline"; });
    Timed([&] { s.DrawPoints(floats.data(), static_cast<int>(floats.size())); }, [] { return "float points"; });
    for (const C2DPoint& a : ints)
    {
      Timed([&] { s.DrawPoint(a); }, [&] { return "point " + Text(a); });
      for (const C2DPoint& b : ints)
        Timed([&] { s.DrawLine(a, b); }, [&] { return "line " + Text(a) + " to " + Text(b); });
    }
    Timed([&] { s.DrawPolyline(ints.data(), static_cast<int>(ints.size())); }, [] { return "polyline"; });
    Timed([&] { s.DrawPoints(ints.data(), static_cast<int>(ints.size())); }, [] { return "points"; });
  });
}

TEST(ExtremeCoordinates, RectanglesImagesAndTextReturnAtOnceAndStayInsideTheBitmap)
{
  const auto image = Tessel::Testing::PlacePicture(3, 2, 9);
  const auto bitmap = Tessel::Testing::MakePixels(3, 2, [](int x, int y) { return 0xFF000000u | std::uint32_t(x + y); });
  // Two starting points within the 3 by 2 picture and two at the ends of int.
  const C2DPoint sources[] = {{0, 0}, {1, 1}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  const std::vector<C2DPoint> points = IntPoints();
  const std::vector<C2DRectangle> rectangles = IntRectangles();
  const CTextFormat formats[] = {
    CTextFormat(),
    CTextFormat(CTextFormat::kSingleLine, Core::Align::kVAlignTop, Core::Align::kHAlignLeft),
    CTextFormat(CTextFormat::kSingleLine, Core::Align::kVAlignBottom, Core::Align::kHAlignRight),
  };
  // Ordinary angles followed by numbers that are no usable angle, which must not upset the sines
  // and cosines or the bounds computed from them.
  const float escapements[] = {0.0f, 45.0f, 300.0f, 1e38f, -kInf, kNaN};
  OnEverySurface([&](IDrawSurface& s) {
    for (const C2DRectangle& r : rectangles)
    {
      // The returned function keeps call by value, because the parameter is gone by the time a
      // failure asks for the text; r outlives the call being timed and may be held by reference.
      const auto what = [&](const char* call) { return [&r, call] { return call + Text(r); }; };
      Timed([&] { s.DrawRectangle(r); }, what("rectangle "));
      Timed([&] { s.FillRectangle(r); }, what("fill "));
      Timed([&] { s.StretchImage(*image, C2DRectangle(0, 0, 3, 2), r); }, what("stretched image into "));
      // The extreme rectangle is now the source and the destination an ordinary one, so both sides
      // of the scaling are tried separately before the next call takes it for both.
      Timed([&] { s.StretchImage(*image, r, C2DRectangle(1, 1, 9, 9)); }, what("stretched image from "));
      Timed([&] { s.StretchBitmap(*bitmap, r, r); }, what("stretched bitmap "));
      Timed([&] { s.StretchLayer(*image, r); }, what("stretched layer "));
      Timed(
        [&] {
          // Without the saved state the clips would intersect one another, and after the first
          // empty one nothing later in the sweep would draw.
          s.SaveState();
          s.ClipToRect(r);
          // Both ends lie off the canvas while the middle crosses it, so the line has to be cut at
          // the clip and not just rejected.
          s.DrawLine(C2DFloatPoint(-5.0f, -5.0f), C2DFloatPoint(30.0f, 20.0f));
          s.FillRectangle(C2DRectangle(0, 0, kSide, kSide));
          s.RestoreState();
        },
        what("clip "));
    }
    for (const C2DPoint& source : sources)
      for (const C2DPoint& destination : points)
        for (const C2DPoint& extent : points)
        {
          // 4 sources, 25 destinations and 25 sizes give 2500 combinations, each drawn in four
          // ways.
          const C2DSize size(extent.x, extent.y);
          const auto what = [&](const char* call) {
            return [&, call] {
              return std::string(call) + " from " + Text(source) + " to " + Text(C2DRectangle(destination, size));
            };
          };
          Timed([&] { s.DrawImage(*image, source, destination, size); }, what("image"));
          Timed([&] { s.DrawImageWithAlpha(*image, source, destination, size, 128); }, what("image with alpha"));
          Timed([&] { s.DrawBitmap(*bitmap, source, destination, size); }, what("bitmap"));
          Timed([&] { s.DrawBitmapWithAlpha(*bitmap, source, destination, size, 128); }, what("bitmap, alpha"));
        }
    for (const C2DPoint& p : points)
    {
      Timed([&] { s.DrawLayer(*image, p); }, [&] { return "layer at " + Text(p); });
      Timed([&] { s.DrawLayerWithAlpha(*image, p, 128); }, [&] { return "layer with alpha at " + Text(p); });
    }
    for (float escapement : escapements)
    {
      s.SetFont(Tessel::Testing::TestFont(12, 1, escapement));
      // With a background that is not transparent, the text calls have a box to fill as well as
      // glyphs to place.
      s.SetTransparentBackground(false);
      Timed([&] { s.GetTextExtent("Hg"); }, [&] { return "text extent at " + Text(escapement); });
      for (const C2DPoint& p : points)
        Timed([&] { s.DrawText("Hg", p); }, [&] { return "text at " + Text(p); });
      // Six escapements, three formats and 20 rectangles come to 360 layouts a canvas; the full
      // 625 rectangles would make 11250.
      for (const CTextFormat& format : formats)
        for (const C2DRectangle& r : SomeRectangles())
          Timed([&] { s.DrawTextInRect("Hg", r, format); },
                [&] { return "text in " + Text(r) + " at " + Text(escapement) + " degrees"; });
    }
  });
}

TEST(ExtremeCoordinates, DrawersReturnAtOnceWhateverTheirSizeAndUpdateArea)
{
  using DataModel::GUIWidgets::CMultiBitmapLinearDrawer;
  using DataModel::GUIWidgets::CPushableImageWidgetGraphics;
  // A single pixel is the hardest tile: covering INT_MAX by INT_MAX one tile at a time would take
  // about 4.6e18 copies, so the tiling has to be limited to what is visible.
  const auto tile = Tessel::Testing::PlacePicture(1, 1, 7);
  const auto strip = Tessel::Testing::PlacePicture(2, 6, 8);
  Core::TValue<DataModel::GUIWidgets::PushableWidget::EStateValue> state(
    DataModel::GUIWidgets::PushableWidget::kNormal);
  // The label below listens to this source and so has to be destroyed first, which the order of
  // declaration ensures.
  Tessel::Testing::CTextSource text("Hg");

  C2DRectangleGraphics frame;
  CColorDrawer color(CRGBColor(1, 2, 3), true);
  CImageGraphics normal, tiled, stretched;
  for (CImageGraphics* drawer : {&normal, &tiled, &stretched})
    drawer->SetImage(*tile, nullptr);
  tiled.SetDrawMode(CImageGraphics::kTiled);
  stretched.SetDrawMode(CImageGraphics::kStretched);
  CMultiImageDrawer images;
  images.GetCatalog().SetImageCount(1);
  images.GetCatalog().SetImage(0, *tile, nullptr);
  CMultiFilmStripDrawer film;
  film.catalog.SetImageCount(1);
  film.catalog.SetImage(0, *strip, nullptr);
  film.frameCount = 3;
  CMultiBitmapLinearDrawer bar;
  bar.GetEmptyCatalog().SetImageCount(1);
  bar.GetFilledCatalog().SetImageCount(1);
  bar.GetEmptyCatalog().SetImage(0, *strip, nullptr);
  bar.GetFilledCatalog().SetImage(0, *tile, nullptr);
  CPushableImageWidgetGraphics button(state);
  button.SetStateImage(DataModel::GUIWidgets::PushableWidget::kNormal, *tile, nullptr);
  CTextDrawer label(text);
  // Sizes are set by hand in the sweep, and measuring the text must not replace them.
  label.SetAutoSize(false);

  struct Drawer
  {
    const char* name;
    // A reference, so a drawer carries its state from one canvas to the next; what the sweep
    // varies is set again before each drawing.
    I2DGraphics& drawer;
    std::function<void(int, float)> vary; // the drawer's own numbers
  };
  const Drawer drawers[] = {
    {"rectangle", frame, nullptr},
    {"colour", color, nullptr},
    {"image", normal, nullptr},
    {"tiled image", tiled, nullptr},
    {"stretched image", stretched, nullptr},
    {"images", images, [&](int v, float) { images.SetImageIndex(v); }},
    {"film strip",
     film,
     [&](int v, float) {
       // v serves as frame and as count at once, so counts that are zero or negative occur, by
       // which a strip cannot be divided.
       film.SetFrame(v);
       film.frameCount = v;
       film.vertical = v % 2 == 0;
     }},
    {"bar",
     bar,
     [&](int v, float f) {
       // ~v turns INT_MIN into INT_MAX, where -v would overflow. The test for odd numbers compares
       // with 0 because -1 % 2 is -1, not 1.
       bar.SetPosition(f);
       bar.SetStartMargin(v);
       bar.SetEndMargin(~v);
       bar.SetHorizontal(v % 2 != 0);
     }},
    {"button", button, nullptr},
    {"text", label, nullptr},
  };
  const std::vector<C2DPoint> extents = IntPoints();
  const std::vector<C2DRectangle> updates = SomeRectangles();
  OnEverySurface([&](IDrawSurface& s) {
    for (const Drawer& d : drawers)
      for (size_t i = 0; i < extents.size(); ++i)
      {
        // Both tables are walked by the same index. For i = 7 the size is (-1, 0), v is 0 and the
        // float is infinity. The 25 sizes take each of the ten floats at least twice, while v
        // always equals the height.
        const int v = kInts[i % std::size(kInts)];
        if (d.vary)
          d.vary(v, kFloats[i % std::size(kFloats)]);
        // Comes after the drawer's own numbers, so that the size from the sweep is the one in
        // force when it draws.
        d.drawer.SetSize(C2DSize(extents[i].x, extents[i].y));
        const auto what = [&](const std::string& how) {
          return [&, how] {
            return std::string(d.name) + " of " + Text(C2DRectangle(C2DPoint(), d.drawer.GetSize())) + ", " + how;
          };
        };
        Timed([&] { d.drawer.Draw(s, nullptr); }, what("whole"));
        for (const C2DPoint& p : extents)
          Timed([&] { d.drawer.HitTest(p); }, what("hit test"));
        for (const C2DRectangle& r : updates)
        {
          // Made outside the timed call, so that only the drawing counts towards the limit.
          const CSimple2DRegion update(r);
          Timed([&] { d.drawer.Draw(s, &update); }, what("update " + Text(r)));
        }
      }
  });
}
