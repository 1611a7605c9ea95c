/*
 * Checks shared images and the functions that work on their pixels: rendering an image into a
 * bitmap, combining it with a mask image, and masking one bitmap by another. FilledImage makes an
 * image by way of a bitmap and PixelOf renders one back, so the checks compare plain 32-bit words.
 * Images and bitmaps returned as raw pointers belong to the caller, which deletes them or gives
 * them to a unique_ptr.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "graphics/ImageFunctions.h"
#include "graphics/NativeGraphics.h"

using namespace Tessel::Graphics;
using namespace Tessel::Platform::Gfx;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;

namespace {

// An image of the size filled with one opaque colour 0xRRGGBB.
CSharedImage* FilledImage(C2DSize size, std::uint32_t rgb)
{
  CDIBBitmap bitmap(size, 32);
  // Rows of 32-bit pixels need no padding, so the bitmap can be filled as one run of width times
  // height words.
  auto* words = static_cast<std::uint32_t*>(bitmap.GetBits());
  for (int i = 0; i < size.width * size.height; ++i)
    words[i] = 0xFF000000u | rgb;
  return dynamic_cast<CSharedImage*>(bitmap.CreateImage());
}

// Each call renders the whole image into a new bitmap and reads word y * width + x, so x and y
// must lie within the image.
std::uint32_t PixelOf(const IImage& image, int x, int y)
{
  const C2DSize size = image.GetSize();
  CDIBBitmap bitmap(size, 32);
  RenderImageToBitmap(image, bitmap, false, C2DPoint(0, 0));
  return static_cast<const std::uint32_t*>(bitmap.GetBits())[y * size.width + x];
}

} // namespace

TEST(CSharedImage, ASharedImageOutlivesTheFirstObject)
{
  auto* first = FilledImage(C2DSize(3, 2), 0x336699);
  EXPECT_EQ(1, first->GetShareCount());
  ISharedImage* second = first->Share();
  ISharedImage* third = static_cast<const ISharedImage*>(second)->Share();
  EXPECT_EQ(3, first->GetShareCount());
  EXPECT_EQ(3, third->GetShareCount());
  EXPECT_EQ(first->GetNativeImage(), third->GetNativeImage());
  // The first object has no special role: the native image stays usable until the last share is
  // deleted.
  delete first;
  delete third;
  EXPECT_EQ(1, second->GetShareCount());
  EXPECT_EQ(C2DSize(3, 2), second->GetSize());
  EXPECT_EQ(32, second->GetBitsPerPixel());
  EXPECT_EQ(0xFF336699u, PixelOf(*second, 2, 1));
  delete second;
}

TEST(CSharedImage, WithoutANativeImageItIsEmptyAndDrawsNothing)
{
  CSharedImage empty(static_cast<ImageRef>(nullptr));
  EXPECT_EQ(C2DSize(), empty.GetSize());
  EXPECT_EQ(0, empty.GetBitsPerPixel());
  CDIBBitmap bitmap(C2DSize(2, 2), 32);
  RenderImageToBitmap(empty, bitmap, false, C2DPoint(0, 0));
  EXPECT_EQ(0u, static_cast<const std::uint32_t*>(bitmap.GetBits())[0]);
  // With nothing to combine the result is a null pointer, not an empty image.
  EXPECT_EQ(nullptr, CombineImageWithMask(empty, empty, false));
  // Into a bitmap without pixels: nothing.
  const std::unique_ptr<CSharedImage> image(FilledImage(C2DSize(2, 2), 0xFFFFFF));
  CDIBBitmap none(C2DSize(0, 0), 32);
  RenderImageToBitmap(*image, none, false, C2DPoint(0, 0));
}

TEST(RenderImageToBitmap, DrawsTheWholeImageAtTheDestination)
{
  const std::unique_ptr<CSharedImage> image(FilledImage(C2DSize(2, 1), 0x102030));
  CDIBBitmap bitmap(C2DSize(4, 3), 32);
  RenderImageToBitmap(*image, bitmap, false, C2DPoint(1, 2));
  const auto* words = static_cast<const std::uint32_t*>(bitmap.GetBits());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(y == 2 && (x == 1 || x == 2) ? 0xFF102030u : 0u, words[y * 4 + x]) << x << ", " << y;
}

TEST(CombineImageWithMask, TheMaskBrightnessBecomesAlphaAndScalesTheColours)
{
  const std::unique_ptr<CSharedImage> image(FilledImage(C2DSize(2, 2), 0xC86432));
  struct Case
  {
    const char* name;
    std::uint32_t mask;
    std::uint32_t expected;
  };
  // The expected word for brightness l: alpha is l, and the colours 200, 100 and 50 of 0xC86432
  // are scaled by l / 255, rounded down. l = 128 gives 100, 50 and 25, so 0x80643219.
  const auto scaled = [](std::uint32_t l) {
    return l << 24 | (200 * l / 255) << 16 | (100 * l / 255) << 8 | (50 * l / 255);
  };
  // Red weighs about a quarter of the brightness and green about half: 255 / 4 = 63 and 255 / 2 =
  // 127, rounded down.
  const Case cases[] = {
    {"white", 0xFFFFFF, 0xFFC86432u},
    {"black", 0x000000, 0u},
    {"mid grey", 0x808080, scaled(128)},
    {"pure red", 0xFF0000, scaled(63)},
    {"pure green", 0x00FF00, scaled(127)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CSharedImage> mask(FilledImage(C2DSize(2, 2), c.mask));
    const std::unique_ptr<ISharedImage> combined(CombineImageWithMask(*image, *mask, false));
    ASSERT_NE(nullptr, combined);
    EXPECT_EQ(C2DSize(2, 2), combined->GetSize());
    EXPECT_EQ(1, combined->GetShareCount());
    EXPECT_EQ(c.expected, PixelOf(*combined, 1, 1));
  }
}

TEST(CombineImageWithMask, ASmallerMaskLeavesTheUncoveredPartTransparent)
{
  const std::unique_ptr<CSharedImage> image(FilledImage(C2DSize(3, 2), 0xC86432));
  const std::unique_ptr<CSharedImage> mask(FilledImage(C2DSize(1, 1), 0xFFFFFF));
  // The mask is neither stretched nor repeated, so it covers pixel (0, 0) alone.
  const std::unique_ptr<ISharedImage> combined(CombineImageWithMask(*image, *mask, false));
  ASSERT_NE(nullptr, combined);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(x == 0 && y == 0 ? 0xFFC86432u : 0u, PixelOf(*combined, x, y)) << x << ", " << y;
}

TEST(CreateMaskedBitmap, BitmapsThatDoNotMatchGiveABitmapWithoutPixels)
{
  CDIBBitmap image(C2DSize(3, 2), 32);
  struct Case
  {
    const char* name;
    C2DSize maskSize;
    int maskDepth;
  };
  // Against the 3 by 2 image of 32 bits, each mask is wrong in either its size or its depth.
  const Case cases[] = {
    {"smaller mask", {2, 2}, 32},
    {"larger mask", {30, 20}, 32},
    {"grey mask", {3, 2}, 8},
    {"mask without pixels", {0, 0}, 32},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CDIBBitmap mask(c.maskSize, c.maskDepth);
    ::testing::internal::CaptureStderr();
    // A refusal gives a message on stderr and a bitmap object whose GetBits is null, so a caller
    // has to test the bits and not the pointer. The capture must start before this call to catch
    // the message.
    const std::unique_ptr<IBitmap> masked(CreateMaskedBitmap(image, mask));
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("no masked bitmap"));
    ASSERT_NE(nullptr, masked);
    EXPECT_EQ(nullptr, masked->GetBits());
  }
  // Image and mask agree in size and depth here, yet at 16 bits they are refused too, so matching
  // alone is not enough.
  CDIBBitmap grey(C2DSize(3, 2), 16);
  ::testing::internal::CaptureStderr();
  const std::unique_ptr<IBitmap> masked(CreateMaskedBitmap(grey, grey));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(nullptr, masked->GetBits());
}
