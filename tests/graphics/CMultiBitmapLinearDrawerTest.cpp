#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "graphics/CMultiBitmapLinearDrawer.h"
#include "graphics/CSimple2DRegion.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::DataModel::GUIWidgets::CMultiBitmapLinearDrawer;
using Tessel::Testing::CRedrawRecorder;
using Tessel::Testing::CTarget;
using Tessel::Testing::MakePixels;
using Tessel::Testing::PlacePicture;

namespace {

constexpr std::uint8_t kEmpty = 1;
constexpr std::uint8_t kFilled = 2;

// A drawer 100 long and 6 across with margins 10 and 10, whose empty and
// filled images (at index 1) tell their place and their kind.
struct CBar
{
  explicit CBar(bool horizontal)
    : length(100)
    , across(6)
    , empty(horizontal ? PlacePicture(100, 6, kEmpty) : PlacePicture(6, 100, kEmpty))
    , filled(horizontal ? PlacePicture(100, 6, kFilled) : PlacePicture(6, 100, kFilled))
  {
    drawer.SetHorizontal(horizontal);
    drawer.SetStartMargin(10);
    drawer.SetEndMargin(10);
    for (CDynamicImageCatalog* catalog : {&drawer.GetEmptyCatalog(), &drawer.GetFilledCatalog()})
      catalog->SetImageCount(2);
    drawer.GetEmptyCatalog().SetImage(1, *empty, nullptr);
    drawer.GetFilledCatalog().SetImage(1, *filled, nullptr);
    drawer.SetImageIndex(1);
    drawer.AdjustSizeToImages();
  }

  int length;
  int across;
  std::unique_ptr<ISharedImage> empty;
  std::unique_ptr<ISharedImage> filled;
  CMultiBitmapLinearDrawer drawer;
};

} // namespace

TEST(CMultiBitmapLinearDrawer, DrawsTheFilledImageUpToThePositionAndCapsWhole)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Along the axis from its top-left end: the kind up to the boundary, then
  // the other kind.
  const struct
  {
    bool horizontal;
    bool reversed;
    float position;
    int boundary;
    std::uint8_t first;
    std::uint8_t second;
  } rows[] = {
    // Start cap 0-9 filled, filled 10-49 (L = 40), empty 50-89, end cap empty.
    {true, false, 0.5f, 50, kFilled, kEmpty},
    {true, false, 1.0f, 100, kFilled, kEmpty},
    {true, false, 0.0f, 0, kFilled, kEmpty},
    {true, false, 0.25f, 30, kFilled, kEmpty},
    {true, true, 0.5f, 50, kEmpty, kFilled},
    {true, true, 1.0f, 100, kEmpty, kFilled},
    // Vertical bars fill from the bottom: end cap rows 0-9 empty, 10-49
    // empty, 50-89 filled, start cap 90-99 filled.
    {false, false, 0.5f, 50, kEmpty, kFilled},
    {false, false, 1.0f, 0, kEmpty, kFilled},
    {false, false, 0.0f, 100, kEmpty, kFilled},
    {false, true, 0.5f, 50, kFilled, kEmpty},
    // Beyond 1 the fill saturates but the end cap stays empty; NaN fills
    // nothing, though it is no 0 for the start cap; below 0 likewise.
    {true, false, 1e30f, 90, kFilled, kEmpty},
    {true, false, nan, 10, kFilled, kEmpty},
    {true, false, -5.0f, 10, kFilled, kEmpty},
    {false, false, 1e30f, 10, kEmpty, kFilled},
    {false, false, -1e30f, 90, kEmpty, kFilled},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(::testing::Message() << (row.horizontal ? "horizontal" : "vertical")
                                      << (row.reversed ? " reversed" : "") << " at " << row.position);
    CBar bar(row.horizontal);
    bar.drawer.SetReversed(row.reversed);
    bar.drawer.SetPosition(row.position);
    const int w = row.horizontal ? bar.length : bar.across;
    const int h = row.horizontal ? bar.across : bar.length;
    ASSERT_EQ(C2DSize(w, h), bar.drawer.GetSize());
    CTarget target(w, h);
    // The whole bar is drawn, whatever the update region.
    const CSimple2DRegion update(C2DRectangle(0, 0, 1, 1));
    bar.drawer.Draw(*target.surface, &update);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
      {
        const int along = row.horizontal ? x : y;
        const std::uint8_t tag = along < row.boundary ? row.first : row.second;
        ASSERT_EQ(0xFF000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | tag, target.At(x, y))
          << x << "," << y;
      }
  }
}

TEST(CMultiBitmapLinearDrawer, HitTestsTheFilledImageWithinTheFilledLengthWithoutMargins)
{
  // A filled image whose hit-test bitmap never hits tells which catalog
  // was asked.
  const auto black = MakePixels(100, 100, [](int, int) { return 0xFF000000u; });
  const struct
  {
    bool horizontal;
    bool reversed;
    C2DPoint point;
    bool hit;
  } rows[] = {
    // L = 50 of the empty image's 100, margins left aside.
    {true, false, {49, 3}, false}, {true, false, {50, 3}, true},  {true, true, {49, 3}, true},
    {true, true, {50, 3}, false},  {false, false, {3, 50}, false}, {false, false, {3, 49}, true},
    {false, true, {3, 50}, true},  {false, true, {3, 49}, false},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(::testing::Message() << (row.horizontal ? "horizontal" : "vertical")
                                      << (row.reversed ? " reversed" : "") << " at " << row.point.x << ","
                                      << row.point.y);
    CBar bar(row.horizontal);
    bar.drawer.GetFilledCatalog().SetImage(1, *bar.filled, black.get());
    bar.drawer.SetReversed(row.reversed);
    bar.drawer.SetPosition(0.5f);
    EXPECT_EQ(row.hit, bar.drawer.HitTest(row.point));
  }
  CBar bar(true);
  bar.drawer.SetPosition(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(bar.drawer.HitTest(C2DPoint(0, 0)));
}

TEST(CMultiBitmapLinearDrawer, SettersRedrawOnAChangeAndTransparencyComesFromEitherCatalog)
{
  CBar bar(true);
  EXPECT_FALSE(bar.drawer.IsTransparent());
  const auto large = PlacePicture(120, 4, kFilled);
  bar.drawer.GetFilledCatalog().SetImageWithAlpha(0, *large, nullptr, 90);
  bar.drawer.AdjustSizeToImages();
  EXPECT_EQ(C2DSize(120, 6), bar.drawer.GetSize());

  CRedrawRecorder redraws;
  bar.drawer.GetRedrawEvent().AddListener(redraws);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::function<void()> calls[] = {
    [&] { bar.drawer.SetHorizontal(true); },   [&] { bar.drawer.SetReversed(false); },
    [&] { bar.drawer.SetImageIndex(1); },      [&] { bar.drawer.SetPosition(0.0f); },
    [&] { bar.drawer.SetStartMargin(10); },    [&] { bar.drawer.SetEndMargin(10); },
  };
  for (const auto& call : calls)
    call();
  EXPECT_TRUE(redraws.requests.empty());
  bar.drawer.SetPosition(0.5f);
  bar.drawer.SetPosition(nan);
  bar.drawer.SetPosition(nan);
  bar.drawer.SetImageIndex(0);
  bar.drawer.SetReversed(true);
  bar.drawer.SetHorizontal(false);
  bar.drawer.SetStartMargin(0);
  bar.drawer.SetEndMargin(3);
  ASSERT_EQ(8u, redraws.requests.size());
  EXPECT_EQ("0,0 120x6", Tessel::Testing::RectText(redraws.requests.back()));
  // Index 0: the empty catalog has no image there, the filled one an alpha image.
  EXPECT_TRUE(bar.drawer.IsTransparent());
  bar.drawer.GetRedrawEvent().RemoveListener(&redraws);
}
