/*
 * Checks a box drawn from nine images: four corners, four edges and a centre. The pictures store
 * their own coordinates and a part tag in their pixels, so a single pixel read back from a target
 * tells which part was drawn there and from which place in its image. SBox sets the images first
 * and the size last, because SetSize is what computes the layout. Drawn then paints the box on a
 * fresh target, and ExpectPixels compares chosen points with the encoded values. Redraw and size
 * notifications, bad part indexes, transparency and hit tests are checked on the same kind of box.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/CSimple2DRegion.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"
#include "tests/support/SNotificationCount.h"
#include "widgets/CImageGroupBoxGraphics.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Box = CImageGroupBoxGraphics;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// The tag of part i in its pictures: the blue of every pixel.
std::uint8_t PartTag(int part)
{
  // The nine parts get the tags 0x10 to 0x18. None of them is 0, the blue of a cleared pixel, so a
  // drawn part can't be mistaken for an empty place.
  return static_cast<std::uint8_t>(0x10 + part);
}

// What a part's picture shows at (x, y) of the picture.
std::uint32_t PartPixel(int part, int x, int y)
{
  // Alpha is full, red is x, green is y and blue is the tag: pixel (5, 3) of part 4 is 0xFF050314.
  // Coordinates must stay below 256, or they spill into the next channel.
  return 0xFF000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | PartTag(part);
}

// A box whose parts hold opaque place pictures of the given sizes (an
// empty size: no picture), laid out at the size given.
struct SBox
{
  // The vector is indexed up to kPartCount without a check, so a caller must pass an entry for
  // each part, with an empty size where it wants no picture.
  SBox(const std::vector<C2DSize>& parts, C2DSize size)
  {
    for (int i = 0; i < Box::kPartCount; ++i)
      if (parts[i].width > 0 && parts[i].height > 0)
        Set(i, parts[i]);
    // This comes after the images because the layout is worked out from their sizes here. An image
    // set later keeps the old layout until the next SetSize.
    box.SetSize(size);
  }
  void Set(int part, C2DSize size)
  {
    // The picture is released when this method returns, while the box is drawn later, so the tests
    // rely on the box keeping what it needs from it.
    const auto picture = Tessel::Testing::PlacePicture(size.width, size.height, PartTag(part));
    box.SetPartImage(part, *picture, nullptr);
  }

  Box box;
};

std::vector<C2DSize> AllParts(C2DSize size)
{
  return std::vector<C2DSize>(Box::kPartCount, size);
}

// The box drawn on a cleared target of its size.
std::unique_ptr<Tessel::Testing::CTarget> Drawn(Box& box, const Graphics::ISimple2DRegion* update = nullptr)
{
  // The target has the size the box reports, not the size asked for, so set the size before
  // calling this. A null update region draws the whole box.
  auto target = std::make_unique<Tessel::Testing::CTarget>(box.GetSize().width, box.GetSize().height);
  box.Draw(*target->surface, update);
  return target;
}

struct SPixel
{
  int x;
  int y;
  // With -1 the expected pixel is 0, as the target was cleared, and partX and partY are ignored.
  int part; // -1: nothing drawn there
  int partX;
  int partY;
};

void ExpectPixels(const Tessel::Testing::CTarget& target, const std::vector<SPixel>& pixels)
{
  for (const SPixel& p : pixels)
  {
    // The trace adds the point to a failure message, which would otherwise show just two colour
    // values from somewhere in the list.
    SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ")");
    EXPECT_EQ(p.part < 0 ? 0u : PartPixel(p.part, p.partX, p.partY), target.At(p.x, p.y));
  }
}

TEST(CImageGroupBoxGraphics, LaysThePartsOutFromTheirImagesAndTheSize)
{
  struct SCase
  {
    const char* name;
    std::vector<C2DSize> parts;
    C2DSize size;
    // Listed in part index order: top left, top right, bottom left, bottom right, top, left,
    // right, bottom, centre.
    std::vector<std::string> layout; // "x,y wxh" of each part
  };
  // An edge runs between its two corners and has its own thickness; the centre lies between the
  // edges. In the third case the top edge starts at 4 and is 40 - 4 - 5 = 31 wide, while the
  // centre starts at (7, 5) and measures 40 - 7 - 2 = 31 by 30 - 5 - 6 = 19. Lengths stop at 0: in
  // the 15 wide box the top edge would get 15 - 10 - 10 = -5 and gets 0.
  const SCase cases[] = {
    {"10 x 10 parts in 100 x 60",
     AllParts(C2DSize(10, 10)),
     C2DSize(100, 60),
     {"0,0 10x10", "90,0 10x10", "0,50 10x10", "90,50 10x10", "10,0 80x10", "0,10 10x40", "90,10 10x40",
      "10,50 80x10", "10,10 80x40"}},
    {"a box smaller than its corners: no room for edges and centre",
     AllParts(C2DSize(10, 10)),
     C2DSize(15, 12),
     {"0,0 10x10", "5,0 10x10", "0,2 10x10", "5,2 10x10", "10,0 0x10", "0,10 10x0", "5,10 10x0", "10,2 0x10",
      "10,10 0x0"}},
    // Every size different, so that each place shows which part it reads.
    {"parts of their own sizes",
     {C2DSize(4, 3), C2DSize(5, 2), C2DSize(6, 7), C2DSize(3, 4), C2DSize(2, 5), C2DSize(7, 2), C2DSize(2, 3),
      C2DSize(3, 6), C2DSize(9, 8)},
     C2DSize(40, 30),
     {"0,0 4x3", "35,0 5x2", "0,23 6x7", "37,26 3x4", "4,0 31x5", "0,3 7x20", "38,2 2x24", "6,24 31x6",
      "7,5 31x19"}},
    {"missing images take no room",
     {C2DSize(), C2DSize(), C2DSize(), C2DSize(), C2DSize(8, 4), C2DSize(), C2DSize(), C2DSize(), C2DSize(6, 6)},
     C2DSize(20, 10),
     {"0,0 0x0", "20,0 0x0", "0,10 0x0", "20,10 0x0", "0,0 20x4", "0,0 0x10", "20,0 0x10", "0,10 20x0",
      "0,4 20x6"}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SBox shown(c.parts, c.size);
    for (int i = 0; i < Box::kPartCount; ++i)
    {
      SCOPED_TRACE(i);
      EXPECT_EQ(c.layout[i],
                Tessel::Testing::RectText(C2DRectangle(shown.box.GetPartPosition(i), shown.box.GetPartArea(i))));
    }
  }
}

TEST(CImageGroupBoxGraphics, DrawsCornersAndCentreOnceAndTilesTheEdgesPixelExact)
{
  // The edges cover more than one image length, so a point shows the image coordinate modulo 10.
  // At (25, 3) the top edge, which starts at x = 10, shows column 15 mod 10 = 5, and at (5, 49)
  // the left edge shows row 39 mod 10 = 9.
  SBox shown(AllParts(C2DSize(10, 10)), C2DSize(100, 60));
  const auto target = Drawn(shown.box);
  ExpectPixels(*target, {
                          {0, 0, Box::kTopLeft, 0, 0},
                          {9, 9, Box::kTopLeft, 9, 9},
                          {10, 0, Box::kTop, 0, 0},
                          {25, 3, Box::kTop, 5, 3},
                          {89, 9, Box::kTop, 9, 9},
                          {90, 0, Box::kTopRight, 0, 0},
                          {99, 9, Box::kTopRight, 9, 9},
                          {5, 10, Box::kLeft, 5, 0},
                          {5, 49, Box::kLeft, 5, 9},
                          {94, 35, Box::kRight, 4, 5},
                          {0, 50, Box::kBottomLeft, 0, 0},
                          {45, 55, Box::kBottom, 5, 5},
                          {99, 59, Box::kBottomRight, 9, 9},
                          {10, 10, Box::kCenter, 0, 0},
                          {19, 19, Box::kCenter, 9, 9},
                          // The centre image is not repeated over its area.
                          {20, 10, -1, 0, 0},
                          {10, 20, -1, 0, 0},
                          {50, 30, -1, 0, 0},
                          {89, 49, -1, 0, 0},
                        });

  // Smaller than its corners: only the corners, overlapping in index order.
  SBox small(AllParts(C2DSize(10, 10)), C2DSize(15, 12));
  // The right corners start at 15 - 10 = 5 and the lower ones at 12 - 10 = 2. All four cover (5,
  // 2), where the bottom right one wins because it has the highest index.
  ExpectPixels(*Drawn(small.box), {
                                    {4, 1, Box::kTopLeft, 4, 1},
                                    {5, 0, Box::kTopRight, 0, 0},
                                    {0, 2, Box::kBottomLeft, 0, 0},
                                    {5, 2, Box::kBottomRight, 0, 0},
                                    {14, 11, Box::kBottomRight, 9, 9},
                                  });
}

TEST(CImageGroupBoxGraphics, DrawsOnlyWhatTheUpdateRegionHolds)
{
  SBox shown(AllParts(C2DSize(10, 10)), C2DSize(100, 60));
  // The region holds columns 40 to 59 and rows 0 to 54. It cuts the bottom edge after its fifth
  // row, so (50, 50) is drawn and (50, 55) is not. The centre's image ends at column 19 and so
  // leaves no pixel in the region.
  const Graphics::CSimple2DRegion update(C2DRectangle(40, 0, 20, 55));
  const auto target = Drawn(shown.box, &update);
  ExpectPixels(*target, {
                          {40, 0, Box::kTop, 0, 0},
                          {59, 9, Box::kTop, 9, 9},
                          {50, 50, Box::kBottom, 0, 0},
                          {39, 0, -1, 0, 0},
                          {60, 0, -1, 0, 0},
                          {50, 55, -1, 0, 0},
                          {0, 0, -1, 0, 0},
                          {10, 10, -1, 0, 0},
                        });
}

TEST(CImageGroupBoxGraphics, AnImageSetAfterTheSizeRedrawsTheBoxInTheOldLayout)
{
  SBox shown(AllParts(C2DSize(10, 10)), C2DSize(100, 60));
  Tessel::Testing::CRedrawRecorder redraws;
  // The recorder is declared after the box and is destroyed before it, so it has to be removed at
  // the end of the test, or the box's event would keep a listener that no longer exists.
  shown.box.GetRedrawEvent().AddListener(redraws);
  Tessel::Testing::SNotificationCount sizeChanges(shown.box.GetSizeChangedEvent());

  shown.Set(Box::kTopLeft, C2DSize(20, 20));
  // An assertion that stops the test, since the next check reads the first request.
  ASSERT_EQ(1u, redraws.requests.size());
  EXPECT_EQ("0,0 100x60", Tessel::Testing::RectText(redraws.requests[0]));
  EXPECT_EQ("10,0 80x10", Tessel::Testing::RectText(C2DRectangle(shown.box.GetPartPosition(Box::kTop),
                                                         shown.box.GetPartArea(Box::kTop))));
  // The larger corner is cut to its old area; the edges keep their places.
  ExpectPixels(*Drawn(shown.box), {
                                    {9, 9, Box::kTopLeft, 9, 9},
                                    {10, 5, Box::kTop, 0, 5},
                                    {5, 12, Box::kLeft, 5, 2},
                                  });

  // The next SetSize lays it out again, and asks for no redraw itself.
  redraws.requests.clear();
  // The same size as before still causes a new layout, so the top edge now starts after the 20
  // wide corner. It doesn't count as a size change.
  shown.box.SetSize(C2DSize(100, 60));
  EXPECT_TRUE(redraws.requests.empty());
  EXPECT_EQ(0, sizeChanges.count);
  EXPECT_EQ(C2DPoint(20, 0), shown.box.GetPartPosition(Box::kTop));
  ExpectPixels(*Drawn(shown.box), {{15, 5, Box::kTopLeft, 15, 5}, {20, 5, Box::kTop, 0, 5}});
  // A negative width becomes 0, and this first real change of size is the one that is notified.
  shown.box.SetSize(C2DSize(-4, 30));
  EXPECT_EQ(1, sizeChanges.count);
  EXPECT_EQ(C2DSize(0, 30), shown.box.GetSize());
  EXPECT_TRUE(redraws.requests.empty());
  shown.box.GetRedrawEvent().RemoveListener(&redraws);
}

TEST(CImageGroupBoxGraphics, APartIndexOutsideTheNineIsIgnoredWithAWarning)
{
  SBox shown(AllParts(C2DSize(10, 10)), C2DSize(40, 40));
  Tessel::Testing::CRedrawRecorder redraws;
  shown.box.GetRedrawEvent().AddListener(redraws);
  // The blue 0x77 lies outside the part tags, so finding it on the target would mean that a
  // rejected picture was stored.
  const auto picture = Tessel::Testing::PlacePicture(30, 30, 0x77);
  // The values are the nearest ones below and above the valid range 0 to 8, and one far beyond it.
  for (const int index : {-1, 9, 1 << 30})
  {
    SCOPED_TRACE(index);
    // Each index has its own capture, so a warning for one index can't satisfy the check for
    // another. The two calls share it, so the check needs the index to appear at least once
    // between them.
    testing::internal::CaptureStderr();
    shown.box.SetPartImage(index, *picture, nullptr);
    shown.box.SetPartImageWithAlpha(index, *picture, nullptr, 128);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find(std::to_string(index))) << log;
    EXPECT_TRUE(redraws.requests.empty());
  }
  // No part shows the picture, before or after a new layout.
  for (const bool layOut : {false, true})
  {
    // The second pass lays the box out again, because a wrongly stored image might affect the
    // areas only from the next SetSize on.
    if (layOut)
      shown.box.SetSize(C2DSize(40, 40));
    const auto target = Drawn(shown.box);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_NE(0x77u, target->At(x, y) & 0xFF) << x << ", " << y;
  }
  // After that new layout the corner would be 30 x 30 if the picture had reached it.
  EXPECT_EQ(C2DSize(10, 10), shown.box.GetPartArea(Box::kTopLeft));
  shown.box.GetRedrawEvent().RemoveListener(&redraws);
}

TEST(CImageGroupBoxGraphics, IsTransparentUnlessOpaquePartsFillWholeRowsAndColumnsOrTheCentreIsAlone)
{
  const C2DSize part(10, 10);
  const C2DSize none;
  struct SCase
  {
    const char* name;
    std::vector<C2DSize> parts;
    int alphaPart; // set with alpha, -1: none
    bool transparent;
  };
  const SCase cases[] = {
    {"no image", AllParts(none), -1, true},
    {"all nine opaque", AllParts(part), -1, false},
    {"all nine, one with alpha", AllParts(part), Box::kBottom, true},
    {"the middle row only", {none, none, none, none, none, part, none, part, none}, -1, true},
    {"the centre alone", {none, none, none, none, none, none, none, none, part}, -1, false},
    {"the frame without its centre", {part, part, part, part, part, part, part, part, none}, -1, true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SBox shown(c.parts, C2DSize(30, 30));
    if (c.alphaPart >= 0)
    {
      const auto picture = Tessel::Testing::PlacePicture(10, 10, 1);
      // The alpha given is 255, full opacity, and the box is still expected to be transparent:
      // setting a part through this call is enough, whatever the value.
      shown.box.SetPartImageWithAlpha(c.alphaPart, *picture, nullptr, 255);
    }
    EXPECT_EQ(c.transparent, shown.box.IsTransparent());
  }
}

TEST(CImageGroupBoxGraphics, HitTestAsksThePartsInsideTheirAreas)
{
  SBox shown(AllParts(C2DSize(10, 10)), C2DSize(100, 60));
  struct SCase
  {
    C2DPoint point;
    bool hit;
  };
  // Points on the tiled edges hit along their whole length. (50, 30) and (20, 20) lie in the
  // centre's area but beyond its 10 x 10 image, so they miss. The right and bottom borders are
  // exclusive: x = 100 and y = 60 are already outside.
  const SCase cases[] = {
    {{0, 0}, true},   {{50, 5}, true},   {{95, 55}, true},  {{5, 30}, true},   {{15, 15}, true},
    {{50, 30}, false}, {{20, 20}, false}, {{100, 5}, false}, {{-1, 5}, false}, {{50, 60}, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(c.hit, shown.box.HitTest(c.point));
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
