/*
 * Checks how CMultiFilmStripDrawer cuts one frame out of a strip along either axis, and when it
 * asks for redraws. Strip pixels encode their own position, so comparing a target with StripWord
 * shows which part of the strip was drawn. Catalog, frame count and direction are public fields
 * that the tests set directly, while image index and frame go through setters that can send a
 * redraw request. CMultiImageDrawer runs beside it in one test, as the two differ when a new index
 * shows the same image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "graphics/CMultiFilmStripDrawer.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/CSimple2DRegion.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CRedrawRecorder;
using Tessel::Testing::CTarget;
using Tessel::Testing::MakePicture;

namespace {

// Pixel (x, y) of a strip: blue x, green and red the low and high bytes of y.
std::uint32_t StripWord(int x, int y)
{
  // y takes two bytes because strips reach 1000 rows: y = 950 gives red 3 and green 182. x has
  // only the blue byte and must stay below 256; the widest strip here is 250.
  return 0xFF000000u | std::uint32_t(y >> 8) << 16 | std::uint32_t(y & 255) << 8 | std::uint32_t(x);
}

std::unique_ptr<ISharedImage> Strip(int width, int height)
{
  return MakePicture(width, height, StripWord);
}

} // namespace

TEST(CMultiFilmStripDrawer, FrameKStartsKTimesTheStripLengthOverNIntoTheStrip)
{
  // A frame's length is the strip length over the frame count, rounded down. 100 over 3 gives 33,
  // so frame 2 covers 66 to 98 and the last row or column, 99, belongs to no frame.
  const struct
  {
    bool vertical;
    C2DSize strip;
    int frames;
    int frame;
    C2DSize frameSize;
    C2DPoint start;
  } rows[] = {
    {true, {50, 1000}, 20, 3, {50, 50}, {0, 150}},
    {true, {50, 1000}, 20, 19, {50, 50}, {0, 950}},
    {true, {8, 100}, 3, 0, {8, 33}, {0, 0}},
    {true, {8, 100}, 3, 1, {8, 33}, {0, 33}},
    {true, {8, 100}, 3, 2, {8, 33}, {0, 66}},
    {false, {100, 6}, 3, 2, {33, 6}, {66, 0}},
    {false, {250, 4}, 5, 4, {50, 4}, {200, 0}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(::testing::Message() << (row.vertical ? "vertical " : "horizontal ") << row.strip.width << " x "
                                      << row.strip.height << " / " << row.frames << ", frame " << row.frame);
    const auto strip = Strip(row.strip.width, row.strip.height);
    CMultiFilmStripDrawer drawer;
    drawer.catalog.SetImageCount(1);
    drawer.catalog.SetImage(0, *strip, nullptr);
    drawer.frameCount = row.frames;
    drawer.vertical = row.vertical;
    EXPECT_EQ(row.strip, drawer.GetMaxImageSize());
    // The size is worked out from the catalog, the frame count and the direction, so all three
    // have to be set before this call. It gives one frame, while GetMaxImageSize gives the whole
    // strip.
    drawer.AdjustSizeToImages();
    ASSERT_EQ(row.frameSize, drawer.GetSize());
    drawer.SetFrame(row.frame);
    const int w = row.frameSize.width;
    const int h = row.frameSize.height;
    CTarget whole(w, h);
    drawer.Draw(*whole.surface, nullptr);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(StripWord(row.start.x + x, row.start.y + y), whole.At(x, y)) << x << "," << y;
    // A repainted part shows the same pixels of the frame.
    CTarget part(w, h);
    // Keeps the 3 by 2 area off the frame's corner yet inside every frame of the table: 50 by 4
    // gives (25, 1).
    const C2DRectangle area(w / 2, h / 3, 3, 2);
    const CSimple2DRegion update(area);
    drawer.Draw(*part.surface, &update);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(C2DPoint(x, y).IsInside(area) ? whole.At(x, y) : 0u, part.At(x, y)) << x << "," << y;
    // The hit test looks at the frame: inside the strip, never past its end.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(0, 0)));
    // The strip's end in drawer coordinates: frame 3 of the 1000 row strip starts at 150, so the
    // point is (0, 850), which maps to row 1000, one past the last.
    const C2DPoint pastEnd = row.vertical ? C2DPoint(0, row.strip.height - row.start.y)
                                          : C2DPoint(row.strip.width - row.start.x, 0);
    EXPECT_FALSE(drawer.HitTest(pastEnd));
  }
}

TEST(CMultiFilmStripDrawer, AnIndexShowingTheSameImageSendsNoRedraw)
{
  const auto strip = Strip(10, 40);
  // Equal pixels but a separate image. Moving to it must redraw, so sameness goes by the image and
  // not by its content.
  const auto other = Strip(10, 40);
  CMultiFilmStripDrawer film;
  CMultiImageDrawer multi;
  for (CDynamicImageCatalog* catalog : {&film.catalog, &multi.GetCatalog()})
  {
    catalog->SetImageCount(3);
    catalog->SetImage(0, *strip, nullptr);
    catalog->SetImage(1, *strip, nullptr);
    catalog->SetImage(2, *other, nullptr);
  }
  film.SetSize(C2DSize(10, 10));
  multi.SetSize(C2DSize(10, 10));
  CRedrawRecorder filmRedraws;
  CRedrawRecorder multiRedraws;
  film.GetRedrawEvent().AddListener(filmRedraws);
  multi.GetRedrawEvent().AddListener(multiRedraws);

  // The film drawer takes the new index but sends nothing, as entries 0 and 1 hold the same image;
  // the multi drawer sends a request for the changed index alone.
  film.SetImageIndex(1);
  multi.SetImageIndex(1);
  EXPECT_EQ(0u, filmRedraws.requests.size());
  EXPECT_EQ(1u, multiRedraws.requests.size());
  EXPECT_EQ(1, film.GetImageIndex());
  film.SetImageIndex(2);
  film.SetImageIndex(2);
  EXPECT_EQ(1u, filmRedraws.requests.size());
  // Empty and absent entries show no image: a change to them redraws.
  film.catalog.SetImageCount(2);
  film.SetImageIndex(7);
  EXPECT_EQ(2u, filmRedraws.requests.size());
  film.SetFrame(3);
  film.SetFrame(3);
  ASSERT_EQ(3u, filmRedraws.requests.size());
  EXPECT_EQ("0,0 10x10", Tessel::Testing::RectText(filmRedraws.requests.back()));
  // The public settings send nothing.
  film.frameCount = 4;
  film.vertical = false;
  EXPECT_EQ(3u, filmRedraws.requests.size());
  film.GetRedrawEvent().RemoveListener(&filmRedraws);
  multi.GetRedrawEvent().RemoveListener(&multiRedraws);
}

TEST(CMultiFilmStripDrawer, AFrameCountBelowOneCountsAsOne)
{
  const auto strip = Strip(6, 30);
  // Used as they are, 0 would divide by zero and -3 would give a negative length. Counted as 1,
  // the frame is the whole 6 by 30 strip.
  for (int frames : {0, -3})
  {
    SCOPED_TRACE(frames);
    CMultiFilmStripDrawer drawer;
    drawer.catalog.SetImageCount(1);
    drawer.catalog.SetImage(0, *strip, nullptr);
    drawer.frameCount = frames;
    drawer.AdjustSizeToImages();
    EXPECT_EQ(C2DSize(6, 30), drawer.GetSize());
    CTarget target(6, 30);
    drawer.Draw(*target.surface, nullptr);
    EXPECT_EQ(StripWord(5, 29), target.At(5, 29));
    EXPECT_TRUE(drawer.HitTest(C2DPoint(5, 29)));
    // A frame far outside the strip draws nothing and never hits.
    drawer.SetFrame(2147483647);
    // The frame's start, 2147483647 times 30, is beyond a 32-bit int, so this also covers a
    // product that int cannot hold.
    CTarget beyond(6, 30);
    drawer.Draw(*beyond.surface, nullptr);
    EXPECT_EQ(0u, beyond.At(0, 0));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
  }
}
