/*
 * Checks bitmaps that own their pixels, adapters that borrow a context, and the pixel access,
 * snapshots and shares made from them. Many checks read the raw memory behind GetBits, so they fix
 * the row padding and the byte order as well as the colours. Shares count the holders of one set
 * of pixels, which lives until the last of them is deleted; adapters hold no reference, so the
 * context must be kept alive by someone else.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/CBitmapAdapter.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "graphics/IRGBPixelAccess.h"
#include "graphics/NativeGraphics.h"
#include "tests/graphics/OwnedContext.h"

using namespace Tessel::Graphics;
using namespace Tessel::Platform::Gfx;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;

using Tessel::Testing::OwnedContext;

TEST(CDIBBitmap, SizesDepthsAndRowLengths)
{
  struct Case
  {
    C2DSize size;
    int requested;
    int bitsPerPixel;
    size_t rowLength;
  };
  // Rows are padded to a multiple of 4 bytes: 3 pixels take 3 bytes at depth 8 and become 4, or 6
  // bytes at depth 16 and become 8. A request for 24 is raised to 32, giving 12, and a request for
  // 1 is raised to 8.
  const Case cases[] = {
    {{2, 2}, 32, 32, 8}, {{3, 1}, 8, 8, 4}, {{3, 1}, 16, 16, 8}, {{3, 1}, 24, 32, 12}, {{3, 1}, 1, 8, 4},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height << " at " << c.requested);
    CDIBBitmap bitmap(c.size, c.requested);
    ASSERT_NE(nullptr, bitmap.GetNativeContext());
    EXPECT_EQ(c.size, bitmap.GetSize());
    EXPECT_EQ(c.bitsPerPixel, bitmap.GetBitsPerPixel());
    EXPECT_EQ(c.rowLength, BitmapContextGetBytesPerRow(bitmap.GetNativeContext()));
    const std::vector<unsigned char> zeros(c.rowLength * c.size.height);
    EXPECT_EQ(0, std::memcmp(zeros.data(), bitmap.GetBits(), zeros.size()));
    EXPECT_EQ(1, bitmap.GetShareCount());
  }
}

TEST(CDIBBitmap, WithoutAContextEveryOperationAnswersNothing)
{
  // An extent of 0 and the depth 12 both leave the bitmap without a context.
  for (const auto& [size, depth] : {std::pair{C2DSize(0, 5), 32}, {C2DSize(4, 0), 8}, {C2DSize(4, 4), 12}})
  {
    SCOPED_TRACE(depth);
    CDIBBitmap bitmap(size, depth);
    EXPECT_EQ(nullptr, bitmap.GetNativeContext());
    EXPECT_EQ(C2DSize(), bitmap.GetSize());
    // The requested depth is still reported, although the size reads as empty.
    EXPECT_EQ(depth, bitmap.GetBitsPerPixel());
    EXPECT_EQ(nullptr, bitmap.GetBits());
    EXPECT_EQ(nullptr, bitmap.CreateDrawSurface(false));
    EXPECT_EQ(nullptr, bitmap.CreatePixelAccess());
    EXPECT_EQ(nullptr, bitmap.CreateImage());
    bitmap.Clear();
    const std::unique_ptr<ISharedBitmap> share(bitmap.Share());
    // Sharing works without a context too: the bitmap and its share make 2.
    EXPECT_EQ(2, share->GetShareCount());
    EXPECT_EQ(nullptr, share->GetNativeContext());
  }
}

TEST(RGBPixelAccess, RoundTripsInEachFormat)
{
  struct Case
  {
    int bitsPerPixel;
    CRGBColor back;
    std::vector<unsigned char> bytes;
  };
  // Colours are stored blue first, with an alpha byte of 255 at depth 32. Depth 16 keeps 5 bits a
  // channel: 200, 100, 50 become 25, 12, 6, packed as 0x6586 and stored low byte first, and read
  // back times 8 as 200, 96, 48. Depth 8 keeps a single grey.
  const Case cases[] = {
    {32, {200, 100, 50}, {50, 100, 200, 255}},
    {24, {200, 100, 50}, {50, 100, 200}},
    {16, {200, 96, 48}, {0x86, 0x65}},
    {8, {112, 112, 112}, {112}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.bitsPerPixel);
    // An adapter over a context made here reaches depth 24, which CDIBBitmap would turn into 32.
    OwnedContext owned(c.bitsPerPixel, 3, 2);
    CBitmapAdapter bitmap(owned.context);
    const std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    ASSERT_NE(nullptr, access);
    access->SetPixel(C2DPoint(1, 1), CRGBColor(200, 100, 50));
    EXPECT_EQ(c.back, access->GetPixel(C2DPoint(1, 1)));
    const size_t row = BitmapContextGetBytesPerRow(owned.context);
    // Point (1, 1) lies one row and one pixel in, and the length of the expected bytes is the size
    // of a pixel: at depth 16 that is the row length plus 2.
    const size_t at = row + c.bytes.size();
    EXPECT_EQ(0, std::memcmp(c.bytes.data(), owned.pixels.data() + at, c.bytes.size()));
    EXPECT_EQ(CRGBColor(), access->GetPixel(C2DPoint(0, 0)));
  }
}

TEST(RGBPixelAccess, PointsOutsideTheBitmapReadBlackAndWriteNothing)
{
  CDIBBitmap bitmap(C2DSize(3, 2), 32);
  const std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
  ASSERT_NE(nullptr, access);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      access->SetPixel(C2DPoint(x, y), CRGBColor(9, 9, 9));
  // Without a check on x, (3, 0) would land on the first pixel of the next row, since 3 pixels of
  // 4 bytes leave no padding.
  for (const C2DPoint& p : {C2DPoint(-1, 0), C2DPoint(3, 0), C2DPoint(0, 2), C2DPoint(0, -1), C2DPoint(INT32_MIN, 1)})
  {
    SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
    access->SetPixel(p, CRGBColor(255, 255, 255));
    EXPECT_EQ(CRGBColor(), access->GetPixel(p));
  }
  const auto* words = static_cast<const std::uint32_t*>(bitmap.GetBits());
  // For the same reason the 6 pixels can be read as one run of words.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(0xFF090909u, words[i]) << i;
}

TEST(CSharedBitmap, SharesCountUpAndBackWithThePixelsIntact)
{
  auto* first = new CDIBBitmap(C2DSize(2, 2), 32);
  static_cast<std::uint32_t*>(first->GetBits())[3] = 0xFF123456u;
  ISharedBitmap* second = first->Share();
  // Sharing a share through a const pointer joins the same count rather than starting another.
  ISharedBitmap* third = static_cast<const ISharedBitmap*>(second)->Share();
  for (const ISharedBitmap* b : {static_cast<const ISharedBitmap*>(first), static_cast<const ISharedBitmap*>(second),
                                 static_cast<const ISharedBitmap*>(third)})
  {
    EXPECT_EQ(3, b->GetShareCount());
    EXPECT_EQ(first->GetBits(), b->GetBits());
  }
  // The bitmap that made the pixels goes first; the remaining shares must not depend on it.
  delete first;
  delete second;
  EXPECT_EQ(1, third->GetShareCount());
  EXPECT_EQ(0xFF123456u, static_cast<const std::uint32_t*>(third->GetBits())[3]);
  delete third;
}

TEST(CBitmap, ResizeKeepsTheCurrentSizeAndEmptiesForAnEmptyOne)
{
  CDIBBitmap bitmap(C2DSize(4, 3), 16);
  void* bits = bitmap.GetBits();
  static_cast<unsigned char*>(bits)[0] = 7;
  // Mended: the current size keeps the bitmap and its pixels.
  bitmap.Resize(C2DSize(4, 3));
  EXPECT_EQ(bits, bitmap.GetBits());
  EXPECT_EQ(7, static_cast<unsigned char*>(bitmap.GetBits())[0]);

  // A different size gets new, zeroed pixels at the old depth; the 7 written above is not carried
  // over.
  bitmap.Resize(C2DSize(5, 2));
  EXPECT_EQ(C2DSize(5, 2), bitmap.GetSize());
  EXPECT_EQ(16, bitmap.GetBitsPerPixel());
  EXPECT_EQ(0, static_cast<unsigned char*>(bitmap.GetBits())[0]);

  bitmap.Resize(C2DSize(0, 2));
  EXPECT_EQ(nullptr, bitmap.GetNativeContext());
  // Without a context the requested depth makes the next one.
  bitmap.Resize(C2DSize(2, 2));
  EXPECT_EQ(16, bitmap.GetBitsPerPixel());
  EXPECT_EQ(C2DSize(2, 2), bitmap.GetSize());
}

TEST(CBitmap, ASnapshotKeepsItsPixelsAfterClear)
{
  CDIBBitmap bitmap(C2DSize(2, 1), 32);
  static_cast<std::uint32_t*>(bitmap.GetBits())[1] = 0xFF00FF00u;
  const std::unique_ptr<IImage> image(bitmap.CreateImage());
  ASSERT_NE(nullptr, image);
  EXPECT_EQ(C2DSize(2, 1), image->GetSize());
  EXPECT_EQ(32, image->GetBitsPerPixel());
  // Cleared after the snapshot was taken, so an image that merely pointed at the bitmap's pixels
  // would lose its green one.
  bitmap.Clear();
  EXPECT_EQ(0u, static_cast<std::uint32_t*>(bitmap.GetBits())[1]);

  // The image's pixels are read by drawing it into a second bitmap and looking at that one's
  // memory.
  CDIBBitmap copy(C2DSize(2, 1), 32);
  const std::unique_ptr<IDrawSurface> surface(copy.CreateDrawSurface(false));
  surface->DrawImage(*image, C2DPoint(), C2DPoint(), C2DSize(2, 1));
  EXPECT_EQ(0xFF00FF00u, static_cast<std::uint32_t*>(copy.GetBits())[1]);
}

TEST(CBitmap, ClearZeroesEveryRowOfTheKnownDepths)
{
  for (int depth : {8, 16, 32})
  {
    SCOPED_TRACE(depth);
    CDIBBitmap bitmap(C2DSize(3, 3), depth);
    // Whole rows are counted, padding included: at depth 8 that is 3 rows of 4 bytes, so the
    // padding must be zeroed as well.
    const size_t length = 3 * BitmapContextGetBytesPerRow(bitmap.GetNativeContext());
    std::memset(bitmap.GetBits(), 0xAB, length);
    bitmap.Clear();
    const std::vector<unsigned char> zeros(length);
    EXPECT_EQ(0, std::memcmp(zeros.data(), bitmap.GetBits(), length));
  }
}

TEST(CBitmapAdapter, NeverFreesWhatItBorrows)
{
  OwnedContext owned(32, 2, 2);
  // This extra reference is paired with the ContextRelease below.
  ContextRetain(owned.context);
  {
    CBitmapAdapter adapter(owned.context);
    EXPECT_EQ(owned.pixels.data(), adapter.GetBits());
    // Another context without a Detach first: the old one stays alive.
    OwnedContext other(8, 2, 2);
    adapter.SetNativeContext(other.context);
    EXPECT_EQ(8, adapter.GetBitsPerPixel());
  }
  // Still alive, with its one extra reference: draw into it.
  ContextSetRGBFillColor(owned.context, 1, 0, 0, 1);
  ContextFillRect(owned.context, RectMake(0, 0, 2, 2));
  // Byte 3 is the alpha of the first pixel, 255 after an opaque fill.
  EXPECT_EQ(0xFFu, owned.pixels[3]);
  ContextRelease(owned.context);

  CBitmapAdapter adapter(owned.context);
  // The adapter never owned a reference, so none comes with the returned context and the test
  // releases nothing.
  EXPECT_EQ(owned.context, adapter.Detach());
  EXPECT_EQ(nullptr, adapter.GetNativeContext());
}
