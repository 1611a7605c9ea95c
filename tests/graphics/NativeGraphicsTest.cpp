/*
 * Exercises the native layer's helpers for bitmap contexts, fonts and image files. Contexts are
 * checked for format, row length and clearing, for the sizes and depths they refuse, and for the
 * direction of their rows. Pictures are written as PNG into a temporary folder, loaded, then drawn
 * into a 32-bit context so that their pixels can be compared as words. The last test shows that
 * loading shares one image for as long as the file is unchanged, with a reference to release for
 * each load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/CFontDescription.h"
#include "graphics/NativeGraphics.h"
#include "platform/gfx/ImageFile.h"
#include "tests/support/TemporaryFolder.h"

using namespace Tessel::Graphics;
using namespace Tessel::Platform::Gfx;
using Tessel::Core::C2DSize;

TEST(NativeGraphics, BitmapContextsTakeTheFormatAndRowLengthOfTheirDepth)
{
  struct Case
  {
    C2DSize size;
    int requested;
    int bitsPerPixel;
    size_t rowLength;
  };
  // Rows are rounded up to a multiple of four bytes: 3 pixels at 16 bits take 6 bytes and get 8,
  // and 5 at 8 bits also get 8. A request for 1 bit is served with 8 and one for 24 with 32, hence
  // 3 * 4 = 12.
  const Case cases[] = {
    {{3, 2}, 16, 16, 8}, {{4, 2}, 16, 16, 8},  {{1, 1}, 16, 16, 4}, {{3, 2}, 1, 8, 4},   {{5, 2}, 8, 8, 8},
    {{4, 1}, 8, 8, 4},   {{3, 1}, 24, 32, 12}, {{3, 1}, 32, 32, 12}, {{1, 3}, 32, 32, 4},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height << " at " << c.requested);
    ContextRef context = CreateBitmapContext(c.size, c.requested);
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(context, GetBitmapContext(context));
    EXPECT_EQ(c.bitsPerPixel, GetBitmapContextBitsPerPixel(context));
    EXPECT_EQ(c.size, GetBitmapContextSize(context));
    EXPECT_EQ(c.rowLength, BitmapContextGetBytesPerRow(context));
    const auto* data = static_cast<const unsigned char*>(GetBitmapContextData(context));
    ASSERT_NE(nullptr, data);
    // Covers whole rows, so the padding at their ends has to be cleared as well.
    const std::vector<unsigned char> zeros(c.rowLength * c.size.height);
    EXPECT_EQ(0, std::memcmp(zeros.data(), data, zeros.size()));
    FreeBitmapContext(context);
  }
}

TEST(NativeGraphics, RefusesEmptySizesOtherDepthsAndBuffersTooLarge)
{
  const struct
  {
    C2DSize size;
    int depth;
  } quiet[] = {{{0, 10}, 32}, {{10, 0}, 32}, {{-1, 5}, 32}, {{10, 10}, 12}, {{10, 10}, 0}, {{10, 10}, 64}};
  // For these only the null answer is checked; the sizes further down must also leave a message.
  for (const auto& c : quiet)
    EXPECT_EQ(nullptr, CreateBitmapContext(c.size, c.depth)) << c.size.width << " x " << c.size.height;

  // Mended: a buffer whose length does not fit is refused, logged, before
  // anything is allocated.
  const C2DSize huge[] = {{INT_MAX, INT_MAX}, {INT_MAX / 2, 3}, {40000, 1}, {1, 40000}};
  // {40000, 1} needs just 160000 bytes at 32 bits and is refused all the same: a single long side
  // is enough, whatever the product.
  for (const C2DSize& size : huge)
    for (int depth : {8, 16, 32})
    {
      ::testing::internal::CaptureStderr();
      // Capturing starts anew for each call, so a message from an earlier refusal cannot satisfy a
      // later one.
      EXPECT_EQ(nullptr, CreateBitmapContext(size, depth)) << size.width << " x " << size.height;
      EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("too large"));
    }
}

TEST(NativeGraphics, AFlippedContextFillingUserRowZeroColoursTheFirstRowInMemory)
{
  ContextRef context = CreateFlippedBitmapContext(C2DSize(10, 20), 32);
  ASSERT_NE(nullptr, context);
  const AffineTransform text = ContextGetTextMatrix(context);
  EXPECT_EQ(1.0, text.a);
  // The negative d turns glyphs upright again in a context whose y axis runs down.
  EXPECT_EQ(-1.0, text.d);
  ContextSetRGBFillColor(context, 1, 0, 0, 1);
  ContextFillRect(context, RectMake(0, 0, 10, 1));
  // Ten pixels of four bytes need no padding, so words[10 + x] is the second row. It must stay
  // clear, which also shows that the fill is one row high.
  const auto* words = static_cast<const uint32_t*>(GetBitmapContextData(context));
  for (int x = 0; x < 10; ++x)
  {
    EXPECT_EQ(0xFFFF0000u, words[x]) << x;
    EXPECT_EQ(0u, words[10 + x]) << x;
  }
  FreeBitmapContext(context);
}

TEST(NativeGraphics, NullArgumentsAnswerNothing)
{
  EXPECT_EQ(nullptr, GetBitmapContext(nullptr));
  EXPECT_EQ(nullptr, GetBitmapContextData(nullptr));
  EXPECT_EQ(0, GetBitmapContextBitsPerPixel(nullptr));
  EXPECT_EQ(C2DSize(), GetBitmapContextSize(nullptr));
  EXPECT_EQ(C2DSize(), GetImageSize(nullptr));
  EXPECT_EQ(0, GetImageBitsPerPixel(nullptr));
  ReleaseIfNotNull(static_cast<ContextRef>(nullptr));
  ReleaseIfNotNull(NativeRef{});
  FreeBitmapContext(nullptr);
  CFontDescription description;
  FillFontDescription(nullptr, description);
  // With no font to read from, the description keeps the values it was made with.
  EXPECT_TRUE(description.Equals(CFontDescription()));

  // A context that exists but is no bitmap gets the same answer as null. Its pixels belong to the
  // vector, so a plain release is enough.
  std::vector<uint32_t> window(4);
  ContextRef notBitmap = WindowContextCreate(window.data(), 2, 2, 8);
  EXPECT_EQ(nullptr, GetBitmapContext(notBitmap));
  ContextRelease(notBitmap);
}

TEST(NativeGraphics, LoadsImageFilesAndTurnsOpaqueOnesInto32Bits)
{
  const Tessel::Testing::CTemporaryFolder folder("tessel_graphics");
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder.Path("opaque.png");
  // A 24-bit context's snapshot reports 24 bits and is written as RGB.
  std::vector<unsigned char> pixels(4 * 2);
  // Two pixels in the order blue, green, red. They fill 6 of the row's 8 bytes; the last two are
  // padding.
  const unsigned char bgr[] = {10, 20, 30, 40, 50, 60};
  std::memcpy(pixels.data(), bgr, 6);
  ContextRef source = BitmapContextCreate(pixels.data(), 2, 1, 8, 8, ColorSpace::DeviceRGB, kImageAlphaNone);
  ASSERT_TRUE(BitmapContextWritePNG(source, path.c_str()));
  ContextRelease(source);

  ImageRef image = LoadImageFile(path.c_str());
  ASSERT_NE(nullptr, image);
  // The file holds three components a pixel, so the 32 bits come from the loading.
  EXPECT_EQ(32, GetImageBitsPerPixel(image));
  EXPECT_EQ(C2DSize(2, 1), GetImageSize(image));
  ContextRef target = CreateBitmapContext(C2DSize(2, 1), 32);
  ContextDrawImage(target, RectMake(0, 0, 2, 1), image);
  const auto* words = static_cast<const uint32_t*>(GetBitmapContextData(target));
  // 30, 20 and 10 are 0x1E, 0x14 and 0x0A: red, green and blue under a full alpha.
  EXPECT_EQ(0xFF1E140Au, words[0]);
  EXPECT_EQ(0xFF3C3228u, words[1]);
  FreeBitmapContext(target);
  ImageRelease(image);

  const std::string damaged = folder.Path("damaged.png");
  if (FILE* file = std::fopen(damaged.c_str(), "wb"))
  {
    // Begins with the proper PNG signature, so a check of the first bytes alone would accept it
    // and the failure has to be found further in.
    std::fputs("\x89PNG\r\n\x1a\n and then nothing of the kind", file);
    std::fclose(file);
  }
  ::testing::internal::CaptureStderr();
  // No name, an empty name, a folder and a damaged file: each has to answer null.
  for (const char* bad : {static_cast<const char*>(nullptr), "", folder.Path().c_str(), damaged.c_str()})
    EXPECT_EQ(nullptr, LoadImageFile(bad)) << (bad ? bad : "null");
  ::testing::internal::GetCapturedStderr();
}

// Pictures are kept by file: the same file again gives the same image
// without reading it, a file written since (or replaced) is read anew.
TEST(NativeGraphics, ImageFilesAreReadOncePerVersionOfTheFile)
{
  constexpr std::uint32_t kPremultiplied32 = kBitmapByteOrder32Little | kImageAlphaPremultipliedFirst;
  const Tessel::Testing::CTemporaryFolder folder("tessel_graphics");
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder.Path("picture.png");
  const auto write = [&](std::uint32_t word, int width) {
    // One row filled with a single word. The context draws on this vector, which therefore has to
    // live until the release below.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width), word);
    ContextRef context = BitmapContextCreate(words.data(), static_cast<size_t>(width), 1, 8, 4 * width,
                                             ColorSpace::DeviceRGB, kPremultiplied32);
    const bool written = BitmapContextWritePNG(context, path.c_str());
    ContextRelease(context);
    return written;
  };
  const auto firstWord = [](ImageRef image) {
    std::uint32_t word = 0;
    ContextRef target = BitmapContextCreate(&word, 1, 1, 8, 4, ColorSpace::DeviceRGB, kPremultiplied32);
    // The image is drawn at its full width into a target one pixel wide, so just its first pixel
    // lands there, unscaled; fitting it to the target would blend its pixels.
    ContextDrawImage(target, RectMake(0, 0, static_cast<double>(ImageGetWidth(image)), 1), image);
    ContextRelease(target);
    return word;
  };
  ASSERT_TRUE(write(0xFF402010u, 2));
  ImageRef first = LoadImageFile(path.c_str());
  ImageRef again = LoadImageFile(path.c_str());
  ASSERT_NE(nullptr, first);
  // Equal addresses show that the second load reused the first image; equal pixels would not.
  EXPECT_EQ(first, again);
  EXPECT_EQ(0xFF402010u, firstWord(again));

  struct SCase
  {
    const char* name;
    std::uint32_t word;
    int width;
  };
  // In the first case the dimensions stay as they were, so they cannot be what gives the new
  // version away.
  const SCase cases[] = {
    {"rewritten in place, same size", 0xFF201008u, 2},
    {"rewritten larger", 0xFF00FF00u, 3},
  };
  // An additional reference, so that the loop can release previous in the same way on each pass
  // while first keeps its own until the end.
  ImageRef previous = ImageRetain(first);
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Another version of the file, whatever the clock's resolution: a new
    // file renamed over the old one is another inode.
    const std::string old = path + ".old";
    ASSERT_EQ(0, std::rename(path.c_str(), old.c_str()));
    ASSERT_TRUE(write(c.word, c.width));
    ImageRef image = LoadImageFile(path.c_str());
    ASSERT_NE(nullptr, image);
    // previous is still held here. Were it released earlier, the new image could be given the same
    // address and the comparison would mean nothing.
    EXPECT_NE(previous, image);
    EXPECT_EQ(static_cast<size_t>(c.width), ImageGetWidth(image));
    EXPECT_EQ(c.word, firstWord(image));
    ImageRelease(previous);
    previous = image;
    // Removed only after the load: while the old file exists, its inode cannot be given to the new
    // one.
    std::remove(old.c_str());
  }
  // The last image from the loop goes here, then the two references from the first two loads,
  // which point to one image.
  ImageRelease(previous);
  ImageRelease(again);
  ImageRelease(first);
}
