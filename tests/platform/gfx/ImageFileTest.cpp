#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/gfx/ImageFile.h"
#include "platform/gfx/Objects.h"
#include "tests/platform/gfx/GfxTestSupport.h"
#include "tests/platform/gfx/ImageFiles.h"
#include "tests/platform/gfx/StripFrames.h"
#include "tests/support/TemporaryFolder.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Platform::Gfx::Testing;

namespace {

// A folder of its own for each test, removed afterwards.
class ImageFile : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }

  std::string Path(const char* name) const { return m_folder.Path(name); }

  Tessel::Testing::CTemporaryFolder m_folder{"tessel_gfx"};
};

// The image's premultiplied words, row 0 first (an unscaled draw copies them).
std::vector<uint32_t> Words(ImageRef image)
{
  const int width = static_cast<int>(ImageGetWidth(image));
  const int height = static_cast<int>(ImageGetHeight(image));
  CBitmap target(32, width, height);
  ContextDrawImage(target.Context(), RectMake(0, 0, width, height), image);
  std::vector<uint32_t> words;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      words.push_back(target.Value(x, y));
  return words;
}

uint32_t Premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
  auto times = [a](uint32_t c) { return static_cast<uint32_t>(std::lround(c * a / 255.0)); };
  return a << 24 | times(r) << 16 | times(g) << 8 | times(b);
}

uint32_t Eight(uint32_t sixteen)
{
  return static_cast<uint32_t>(std::lround(sixteen * 255.0 / 65535.0));
}

struct PNGCase
{
  const char* name;
  PNGLayout layout;
  size_t bitsPerPixel;
  std::vector<uint32_t> expected; // 4 x 2 premultiplied words
};

std::vector<PNGCase> PNGCases()
{
  const Bytes grey = {0, 60, 200, 255, 10, 20, 30, 40};
  const Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 99, 199, 1, 2, 3, 40, 50, 60, 70, 80, 90, 255, 255, 255};
  std::vector<uint32_t> greyWords, rgbWords;
  for (unsigned char v : grey)
    greyWords.push_back(Premultiplied(v, v, v, 255));
  for (size_t i = 0; i < rgb.size(); i += 3)
    rgbWords.push_back(Premultiplied(rgb[i], rgb[i + 1], rgb[i + 2], 255));

  std::vector<PNGCase> cases;
  cases.push_back({"grey", {4, 2, 8, PNG_COLOR_TYPE_GRAY, false, grey, {}, {}}, 24, greyWords});
  cases.push_back({"grey, interlaced", {4, 2, 8, PNG_COLOR_TYPE_GRAY, true, grey, {}, {}}, 24, greyWords});
  cases.push_back({"grey, 2 bits", {4, 2, 2, PNG_COLOR_TYPE_GRAY, false, {0x1B, 0xE4}, {}, {}}, 24,
                   {Premultiplied(0, 0, 0, 255), Premultiplied(85, 85, 85, 255), Premultiplied(170, 170, 170, 255),
                    Premultiplied(255, 255, 255, 255), Premultiplied(255, 255, 255, 255),
                    Premultiplied(170, 170, 170, 255), Premultiplied(85, 85, 85, 255), Premultiplied(0, 0, 0, 255)}});
  {
    std::vector<uint32_t> keyed = greyWords;
    keyed[1] = 0; // grey 60 is the transparent key
    cases.push_back({"grey, transparency chunk", {4, 2, 8, PNG_COLOR_TYPE_GRAY, false, grey, {}, {0, 60}}, 32, keyed});
  }
  {
    Bytes greyAlpha;
    std::vector<uint32_t> words;
    for (size_t i = 0; i < grey.size(); ++i)
    {
      const unsigned char a = static_cast<unsigned char>(i * 36);
      greyAlpha.insert(greyAlpha.end(), {grey[i], a});
      words.push_back(Premultiplied(grey[i], grey[i], grey[i], a));
    }
    cases.push_back({"grey and alpha", {4, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, greyAlpha, {}, {}}, 32, words});
  }
  cases.push_back({"RGB", {4, 2, 8, PNG_COLOR_TYPE_RGB, false, rgb, {}, {}}, 24, rgbWords});
  cases.push_back({"RGB, interlaced", {4, 2, 8, PNG_COLOR_TYPE_RGB, true, rgb, {}, {}}, 24, rgbWords});
  {
    Bytes rgba;
    std::vector<uint32_t> words;
    const unsigned char alphas[] = {255, 0, 1, 128, 254, 77, 200, 255};
    for (size_t i = 0; i < 8; ++i)
    {
      rgba.insert(rgba.end(), {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], alphas[i]});
      words.push_back(Premultiplied(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], alphas[i]));
    }
    cases.push_back({"RGBA", {4, 2, 8, PNG_COLOR_TYPE_RGB_ALPHA, false, rgba, {}, {}}, 32, words});
    cases.push_back({"RGBA, interlaced", {4, 2, 8, PNG_COLOR_TYPE_RGB_ALPHA, true, rgba, {}, {}}, 32, words});
  }
  {
    // 16 bits a sample, big-endian, some not multiples of 257.
    const uint16_t samples[] = {0xFFFF, 0x0000, 0x1280, 0x8000, 0x7FFF, 0x0101, 0xFEFE, 0x00FF};
    Bytes rgb16, rgba16;
    std::vector<uint32_t> opaque, translucent;
    for (int i = 0; i < 8; ++i)
    {
      const uint16_t r = samples[i], g = samples[(i + 3) % 8], b = samples[(i + 5) % 8], a = samples[(i + 1) % 8];
      for (uint16_t s : {r, g, b})
        rgb16.insert(rgb16.end(), {static_cast<unsigned char>(s >> 8), static_cast<unsigned char>(s)});
      for (uint16_t s : {r, g, b, a})
        rgba16.insert(rgba16.end(), {static_cast<unsigned char>(s >> 8), static_cast<unsigned char>(s)});
      opaque.push_back(Premultiplied(Eight(r), Eight(g), Eight(b), 255));
      translucent.push_back(Premultiplied(Eight(r), Eight(g), Eight(b), Eight(a)));
    }
    cases.push_back({"RGB, 16 bits", {4, 2, 16, PNG_COLOR_TYPE_RGB, false, rgb16, {}, {}}, 24, opaque});
    cases.push_back({"RGBA, 16 bits", {4, 2, 16, PNG_COLOR_TYPE_RGB_ALPHA, false, rgba16, {}, {}}, 32, translucent});
  }
  {
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 128, 0}, {10, 20, 30}, {255, 255, 255}};
    const Bytes indices = {0, 1, 2, 3, 3, 2, 1, 0};
    std::vector<uint32_t> words, translucent;
    const unsigned char alphas[] = {255, 0, 100};
    for (unsigned char i : indices)
    {
      words.push_back(Premultiplied(palette[i].red, palette[i].green, palette[i].blue, 255));
      const unsigned char a = i < 3 ? alphas[i] : 255; // entries past the chunk are opaque
      translucent.push_back(Premultiplied(palette[i].red, palette[i].green, palette[i].blue, a));
    }
    cases.push_back({"palette", {4, 2, 8, PNG_COLOR_TYPE_PALETTE, false, indices, palette, {}}, 24, words});
    cases.push_back({"palette, transparency chunk",
                     {4, 2, 8, PNG_COLOR_TYPE_PALETTE, false, indices, palette, {255, 0, 100}}, 32, translucent});
    cases.push_back({"palette, 2 bits, interlaced",
                     {4, 2, 2, PNG_COLOR_TYPE_PALETTE, true, {0x1B, 0xE4}, palette, {}}, 24, words});
  }
  return cases;
}

} // namespace

TEST_F(ImageFile, LoadsEveryKindOfPNGWithExactPixels)
{
  for (const PNGCase& c : PNGCases())
  {
    SCOPED_TRACE(c.name);
    const std::string path = Path("picture.png");
    ASSERT_TRUE(WritePNGFile(path, c.layout));
    ImageRef image = ImageCreateWithFile(path.c_str());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(4u, ImageGetWidth(image));
    EXPECT_EQ(2u, ImageGetHeight(image));
    EXPECT_EQ(c.bitsPerPixel, ImageGetBitsPerPixel(image));
    EXPECT_EQ(c.expected, Words(image));
    ImageRelease(image);
  }
}

TEST_F(ImageFile, LoadsGreyRGBAndCMYKJPEGsAsOpaqueImagesCloseToTheirSource)
{
  // 32 x 32 in four flat quadrants, one chroma block each, so that the
  // compression keeps them close. The inks are inverted as Adobe's are:
  // each the light it lets through, black's for the grey quadrant.
  const uint32_t quadrants[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xC0C0C0};
  const uint32_t inks[4] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFC0};
  Bytes rgb, grey, cmyk;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
    {
      const int quadrant = (y / 16) * 2 + x / 16;
      for (int shift : {16, 8, 0})
        rgb.push_back(static_cast<unsigned char>(quadrants[quadrant] >> shift));
      for (int shift : {24, 16, 8, 0})
        cmyk.push_back(static_cast<unsigned char>(inks[quadrant] >> shift));
      grey.push_back(static_cast<unsigned char>(40 + 50 * quadrant));
    }
  struct Case
  {
    const char* name;
    int components;
    const Bytes& samples;
    bool ycck;
  };
  const Case cases[] = {{"grey", 1, grey, false}, {"RGB", 3, rgb, false}, {"CMYK", 4, cmyk, false},
                        {"YCCK", 4, cmyk, true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::string path = Path("picture.jpg");
    ASSERT_TRUE(WriteJPEGFile(path, 32, 32, c.components, c.samples, c.ycck));
    ImageRef image = ImageCreateWithFile(path.c_str());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(32u, ImageGetWidth(image));
    EXPECT_EQ(32u, ImageGetHeight(image));
    EXPECT_EQ(24u, ImageGetBitsPerPixel(image));
    const std::vector<uint32_t> words = Words(image);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
      {
        const uint32_t w = words[y * 32 + x];
        ASSERT_EQ(0xFFu, w >> 24);
        if (x % 16 < 2 || x % 16 > 13 || y % 16 < 2 || y % 16 > 13)
          continue; // colours are interpolated across the edges of quadrants
        const int quadrant = (y / 16) * 2 + x / 16;
        const uint32_t source = c.components == 1 ? (40 + 50 * quadrant) * 0x010101u : quadrants[quadrant];
        for (int shift : {16, 8, 0})
          ASSERT_NEAR(static_cast<int>(source >> shift & 255), static_cast<int>(w >> shift & 255), 12)
            << x << ", " << y;
      }
    ImageRelease(image);
  }
}

TEST_F(ImageFile, WrittenPNGsReadBackTheSamePixelsAndDepth)
{
  // Translucent premultiplied pixels from a context: written as RGBA.
  CBitmap bitmap(32, 3, 2);
  const uint32_t words[] = {0xFFFF0000u, 0x00000000u, 0x80402010u, 0x01010101u, 0xFE7F3F00u, 0x40404040u};
  for (int i = 0; i < 6; ++i)
    bitmap.SetValue(i % 3, i / 3, words[i]);
  const std::string translucent = Path("translucent.png");
  ASSERT_TRUE(BitmapContextWritePNG(bitmap.Context(), translucent.c_str()));
  ImageRef image = ImageCreateWithFile(translucent.c_str());
  ASSERT_NE(nullptr, image);
  EXPECT_EQ(32u, ImageGetBitsPerPixel(image));
  EXPECT_EQ(std::vector<uint32_t>(words, words + 6), Words(image));

  // An opaque image from a file: written as RGB and read as 24 bits again.
  const std::string opaque = Path("opaque.png");
  const std::vector<PNGCase> kinds = PNGCases();
  const auto rgb =
    std::find_if(kinds.begin(), kinds.end(), [](const PNGCase& c) { return c.name == std::string("RGB"); });
  ASSERT_NE(kinds.end(), rgb);
  ASSERT_TRUE(WritePNGFile(opaque, rgb->layout));
  ImageRef original = ImageCreateWithFile(opaque.c_str());
  const std::string copy = Path("copy.png");
  ASSERT_TRUE(ImageWritePNG(original, copy.c_str()));
  ImageRef reread = ImageCreateWithFile(copy.c_str());
  ASSERT_NE(nullptr, reread);
  EXPECT_EQ(24u, ImageGetBitsPerPixel(reread));
  EXPECT_EQ(Words(original), Words(reread));
  ImageRelease(reread);
  ImageRelease(original);
  ImageRelease(image);

  CLogCapture log;
  EXPECT_FALSE(ImageWritePNG(nullptr, copy.c_str()));
  EXPECT_TRUE(log.Logged("null image"));
  CBitmap small(8, 1, 1);
  EXPECT_FALSE(BitmapContextWritePNG(small.Context(), Path("no/such/folder.png").c_str()));
  EXPECT_TRUE(log.Logged("cannot create"));
}

TEST_F(ImageFile, BadFilesGiveNullAndALoggedMessage)
{
  const std::string goodPNG = Path("good.png");
  const std::string goodJPEG = Path("good.jpg");
  PNGLayout layout{64, 64, 8, PNG_COLOR_TYPE_RGB, false, Bytes(64 * 64 * 3), {}, {}};
  for (size_t i = 0; i < layout.rows.size(); ++i)
    layout.rows[i] = static_cast<unsigned char>(i * 7);
  ASSERT_TRUE(WritePNGFile(goodPNG, layout));
  ASSERT_TRUE(WriteJPEGFile(goodJPEG, 64, 64, 3, layout.rows));
  const Bytes png = ReadFile(goodPNG);
  const Bytes jpeg = ReadFile(goodJPEG);
  ASSERT_GT(png.size(), 100u);
  ASSERT_GT(jpeg.size(), 100u);

  auto cut = [](Bytes b, size_t size) {
    b.resize(size);
    return b;
  };
  auto flip = [](Bytes b, size_t at) {
    b[at] ^= 0x5A;
    return b;
  };
  // Width and height of a baseline JPEG's frame header, after "FF C0 length precision".
  auto jpegSize = [](Bytes b, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 8 < b.size(); ++i)
      if (b[i] == 0xFF && b[i + 1] == 0xC0)
      {
        b[i + 5] = static_cast<unsigned char>(height >> 8);
        b[i + 6] = static_cast<unsigned char>(height);
        b[i + 7] = static_cast<unsigned char>(width >> 8);
        b[i + 8] = static_cast<unsigned char>(width);
        break;
      }
    return b;
  };
  struct Case
  {
    const char* name;
    Bytes contents;
    const char* logged;
  };
  const Case cases[] = {
    {"empty", {}, "empty file"},
    {"one byte", {0x89}, "neither a PNG nor a JPEG"},
    {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "neither a PNG nor a JPEG"},
    {"PNG without its signature's last byte", flip(png, 7), "neither a PNG nor a JPEG"},
    {"PNG signature only", cut(png, 8), "damaged PNG"},
    {"PNG cut in its header", cut(png, 20), "damaged PNG"},
    {"PNG cut in its data", cut(png, png.size() / 2), "damaged PNG"},
    {"PNG with a damaged header chunk", flip(png, 18), "damaged PNG"},
    {"PNG with damaged data", flip(png, png.size() / 2), "damaged PNG"},
    {"PNG claiming 40000 x 10", WithPNGSize(png, 40000, 10), "beyond the limits"},
    {"PNG claiming 10 x 32768", WithPNGSize(png, 10, 32768), "beyond the limits"},
    {"PNG claiming 2^31 x 10", WithPNGSize(png, 0x80000000u, 10), "damaged PNG"},
    {"PNG claiming 10000 x 10000", WithPNGSize(png, 10000, 10000), "beyond the limits"},
    {"PNG too small for its size", WithPNGSize(png, 4000, 4000), "cannot hold"},
    {"PNG claiming no width", WithPNGSize(png, 0, 10), "damaged PNG"},
    {"JPEG cut after its start", cut(jpeg, 3), "damaged JPEG"},
    {"JPEG cut in its header", cut(jpeg, 100), "damaged JPEG"},
    {"JPEG cut in its data", cut(jpeg, jpeg.size() - 200), "damaged JPEG"},
    {"JPEG with damaged data", flip(flip(jpeg, jpeg.size() - 300), jpeg.size() - 200), "damaged JPEG"},
    {"JPEG claiming 30000 x 30000", jpegSize(jpeg, 30000, 30000), "beyond the limits"},
    {"JPEG claiming no width", jpegSize(jpeg, 0, 64), "damaged JPEG"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::string path = Path("bad");
    WriteFile(path, c.contents);
    CLogCapture log;
    ImageRef image = ImageCreateWithFile(path.c_str());
    EXPECT_EQ(nullptr, image);
    ImageRelease(image);
    EXPECT_TRUE(log.Logged(c.logged));
  }

  struct PathCase
  {
    const char* name;
    const char* path;
    const char* logged;
  };
  const std::string missing = Path("missing.png");
  const PathCase paths[] = {
    {"null path", nullptr, "no path"},
    {"empty path", "", "no path"},
    {"missing file", missing.c_str(), "cannot open"},
    {"directory", m_folder.Path().c_str(), "not a file"},
  };
  for (const PathCase& c : paths)
  {
    SCOPED_TRACE(c.name);
    CLogCapture log;
    EXPECT_EQ(nullptr, ImageCreateWithFile(c.path));
    EXPECT_TRUE(log.Logged(c.logged));
  }
}

TEST_F(ImageFile, DeferredPNGsDecodeAtTheFirstDrawingWithTheSamePixels)
{
  for (const PNGCase& c : PNGCases())
  {
    SCOPED_TRACE(c.name);
    const std::string path = Path("picture.png");
    ASSERT_TRUE(WritePNGFile(path, c.layout));
    ImageRef image = ImageCreateWithFileDeferred(path.c_str());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(4u, ImageGetWidth(image));
    EXPECT_EQ(2u, ImageGetHeight(image));
    EXPECT_EQ(c.bitsPerPixel, ImageGetBitsPerPixel(image));
    EXPECT_EQ(c.expected, Words(image));
    // A part is copied from the same pixels.
    ImageRef part = ImageCreateWithImageInRect(image, RectMake(1, 0, 2, 2));
    ASSERT_NE(nullptr, part);
    const std::vector<uint32_t> words = Words(part);
    EXPECT_EQ((std::vector<uint32_t>{c.expected[1], c.expected[2], c.expected[5], c.expected[6]}), words);
    ImageRelease(part);
    ImageRelease(image);
  }
}

namespace {

// The picture drawn three ways (as it stands, at half opacity, scaled up
// with filtering) over a colour with alpha, as the context's words.
std::vector<uint32_t> DrawnOverColour(ImageRef image)
{
  CBitmap target(32, 14, 8);
  ContextRef context = target.Context();
  ContextSetRGBFillColor(context, 0.2, 0.6, 0.4, 0.8);
  ContextFillRect(context, RectMake(0, 0, 14, 8));
  ContextDrawImage(context, RectMake(0, 0, 4, 2), image);
  ContextSaveGState(context);
  ContextSetAlpha(context, 0.5);
  ContextDrawImage(context, RectMake(0, 3, 4, 2), image);
  ContextRestoreGState(context);
  ContextDrawImage(context, RectMake(5.5, 0.25, 8, 7.5), image);
  std::vector<uint32_t> words;
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x)
      words.push_back(target.Value(x, y));
  return words;
}

} // namespace

// Pictures whose every pixel is opaque are drawn from a view of their pixels
// that copies where the others blend: only once the whole picture is
// decoded, never for a picture with a pixel short of opaque, and with
// exactly the pixels a blend gives.
TEST_F(ImageFile, OnlyWhollyOpaquePicturesAreDrawnAsOpaqueAndLookTheSame)
{
  for (const PNGCase& c : PNGCases())
  {
    const bool opaque =
      std::all_of(c.expected.begin(), c.expected.end(), [](uint32_t word) { return word >> 24 == 0xFF; });
    const std::string path = Path("picture.png");
    ASSERT_TRUE(WritePNGFile(path, c.layout));
    for (const bool deferred : {true, false})
    {
      SCOPED_TRACE(std::string(c.name) + (deferred ? ", deferred" : ", read whole"));
      ImageRef image = deferred ? ImageCreateWithFileDeferred(path.c_str()) : ImageCreateWithFile(path.c_str());
      ASSERT_NE(nullptr, image);
      if (deferred)
      {
        EXPECT_EQ(nullptr, image->OpaquePixels());
      }
      // A copy never has the view: it is drawn by blending.
      ImageRef blended = ImageCreateWithImageInRect(image, RectMake(0, 0, 4, 2));
      ASSERT_NE(nullptr, blended);
      EXPECT_EQ(nullptr, blended->OpaquePixels());
      EXPECT_EQ(opaque, image->OpaquePixels() != nullptr);
      EXPECT_EQ(DrawnOverColour(blended), DrawnOverColour(image));
      ImageRelease(blended);
      ImageRelease(image);
    }
  }

  // A JPEG is opaque; a strip drawn a frame at a time only once all of it is.
  const std::string jpeg = Path("picture.jpg");
  ASSERT_TRUE(WriteJPEGFile(jpeg, 4, 2, 3, Bytes(24, 90)));
  ImageRef photo = ImageCreateWithFileDeferred(jpeg.c_str());
  ASSERT_NE(nullptr, photo);
  EXPECT_NE(nullptr, photo->OpaquePixels());
  ImageRelease(photo);

  // Frames far taller than the bands rows are kept by, so that a draw's
  // reach past its frame stays within the next one.
  constexpr int kFrame = 64;
  const std::string strip = Path("strip.png");
  Bytes rows;
  for (int i = 0; i < 4 * kFrame * 4 * 3; ++i)
    rows.push_back(static_cast<unsigned char>(i * 7));
  ASSERT_TRUE(WritePNGFile(strip, {4, 4 * kFrame, 8, PNG_COLOR_TYPE_RGB, false, rows, {}, {}}));
  ImageRef frames = ImageCreateWithFileDeferred(strip.c_str());
  ASSERT_NE(nullptr, frames);
  CBitmap target(32, 4, kFrame);
  for (int frame = 0; frame < 4; ++frame)
  {
    EXPECT_EQ(nullptr, frames->OpaquePixels()) << "before frame " << frame;
    ContextDrawImage(target.Context(), RectMake(0, -(3 - frame) * kFrame, 4, 4 * kFrame), frames);
  }
  EXPECT_NE(nullptr, frames->OpaquePixels());
  ImageRelease(frames);
}

// A deferred strip decodes down to the frame drawn and no further: frames
// drawn in any order show what a whole decoding shows, and a file damaged
// below the frames drawn first still shows them; the damage, once reached,
// leaves the whole picture transparent, as a picture that fails at once.
TEST_F(ImageFile, ADeferredStripDecodesDownToTheFrameDrawn)
{
  constexpr int kFrame = 16;
  for (const bool interlaced : {false, true})
  {
    SCOPED_TRACE(interlaced ? "interlaced, read whole" : "read by rows");
    const std::string path = Path("strip.png");
    ASSERT_TRUE(WritePNGFile(path, NoisyStrip(interlaced, 16)));
    ImageRef whole = ImageCreateWithFile(path.c_str());
    ImageRef deferred = ImageCreateWithFileDeferred(path.c_str());
    ASSERT_NE(nullptr, whole);
    ASSERT_NE(nullptr, deferred);
    for (const int frame : {3, 0, 15, 7, 8})
    {
      SCOPED_TRACE(frame);
      const std::vector<uint32_t> expected = FrameWords(whole, frame, kFrame);
      EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](uint32_t word) { return word != 0; }))
        << "the frame is blank";
      EXPECT_EQ(expected, FrameWords(deferred, frame, kFrame));
    }
    ImageRelease(deferred);

    // The lower half cut off after the header was read.
    const Bytes original = ReadFile(path);
    deferred = ImageCreateWithFileDeferred(path.c_str());
    Bytes cut = original;
    cut.resize(original.size() / 2);
    WriteFile(path, cut);
    CLogCapture log;
    const std::vector<uint32_t> top = FrameWords(deferred, 1, kFrame);
    const std::vector<uint32_t> transparent(top.size(), 0u);
    EXPECT_EQ(interlaced ? transparent : FrameWords(whole, 1, kFrame), top);
    EXPECT_EQ(transparent, FrameWords(deferred, 15, kFrame));
    EXPECT_TRUE(log.Logged("damaged PNG"));
    EXPECT_EQ(transparent, FrameWords(deferred, 1, kFrame));
    EXPECT_EQ(std::vector<uint32_t>(16 * 256, 0u), Words(deferred));
    ImageRelease(deferred);
    ImageRelease(whole);
  }
}

// The pixels of a strip's first frame drawn are all its memory holds: the
// frames above it are decoded only to pass them, and nothing below it is
// read; a frame above it drawn later is then kept too. (Fresh pages are
// what a first opening pays most for.)
TEST_F(ImageFile, ADeferredStripKeepsOnlyTheFramesDrawn)
{
  constexpr int kFrame = 16;
  constexpr int kFrames = 256; // 16 x 4096 words: 256 KiB, pages of its own
  const std::string path = Path("strip.png");
  ASSERT_TRUE(WritePNGFile(path, NoisyStrip(false, kFrames)));
  ImageRef whole = ImageCreateWithFile(path.c_str());
  ImageRef deferred = ImageCreateWithFileDeferred(path.c_str());
  ASSERT_NE(nullptr, whole);
  ASSERT_NE(nullptr, deferred);
  const long page = sysconf(_SC_PAGESIZE);
  // Whether the page holding row y's pixels was ever written.
  auto resident = [&](int y) {
    const auto* pixels = cairo_image_surface_get_data(deferred->PixelsOfRows(0, 0));
    const auto at = reinterpret_cast<uintptr_t>(pixels) + static_cast<uintptr_t>(y) * 16 * 4;
    unsigned char in = 0;
    EXPECT_EQ(0, mincore(reinterpret_cast<void*>(at - at % page), static_cast<size_t>(page), &in));
    return (in & 1) != 0;
  };
  EXPECT_EQ(FrameWords(whole, 200, kFrame), FrameWords(deferred, 200, kFrame));
  EXPECT_TRUE(resident(200 * kFrame + 8));
  for (const int frame : {0, 40, 150, 230})
  {
    SCOPED_TRACE(frame);
    EXPECT_FALSE(resident(frame * kFrame + 8));
  }
  EXPECT_EQ(FrameWords(whole, 40, kFrame), FrameWords(deferred, 40, kFrame));
  EXPECT_TRUE(resident(40 * kFrame + 8));
  EXPECT_FALSE(resident(150 * kFrame + 8));
  EXPECT_EQ(FrameWords(whole, 200, kFrame), FrameWords(deferred, 200, kFrame));
  ImageRelease(deferred);
  ImageRelease(whole);
}

// Where a strip written by frames keeps its frame index and image data.
struct SFramedStrip
{
  size_t index = 0; // the "stRP" chunk's data
  size_t data = 0;  // the one IDAT chunk's data
  std::vector<uint32_t> offsets;
};

SFramedStrip FindFrames(const Bytes& file)
{
  auto word = [&](size_t at) {
    return uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 | uint32_t{file[at + 2]} << 8 | file[at + 3];
  };
  SFramedStrip strip;
  for (size_t at = 8; at + 8 <= file.size(); at += 12 + word(at))
  {
    const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
    if (type == "stRP")
    {
      strip.index = at + 8;
      for (uint32_t frame = 0; frame < word(at + 12); ++frame)
        strip.offsets.push_back(word(at + 16 + 4 * frame));
    }
    else if (type == "IDAT")
    {
      strip.data = at + 8;
    }
  }
  return strip;
}

// A strip written by frames is an ordinary PNG file to a whole reading, and
// a deferred image reads a frame of it without inflating the frames above:
// their compressed bytes wrecked, the frames below them still draw, while
// a wrecked frame is a logged fault (then the whole picture is transparent,
// as for any damage). An index that does not fit the image
// data is not used: the strip is read from the top.
TEST_F(ImageFile, AStripWrittenByFramesIsReadFromTheFrameDrawn)
{
  constexpr int kFrame = 16;
  constexpr int kFrames = 64;
  ASSERT_TRUE(WritePNGFile(Path("noise.png"), NoisyStrip(false, kFrames)));
  ImageRef source = ImageCreateWithFile(Path("noise.png").c_str());
  ASSERT_NE(nullptr, source);
  const std::string path = Path("framed.png");
  ASSERT_TRUE(ImageWritePNGStrip(source, path.c_str(), kFrame));
  ImageRelease(source);
  ImageRef whole = ImageCreateWithFile(path.c_str());
  ASSERT_NE(nullptr, whole);
  const Bytes original = ReadFile(path);
  const SFramedStrip strip = FindFrames(original);
  ASSERT_EQ(static_cast<size_t>(kFrames), strip.offsets.size());
  ASSERT_NE(0u, strip.data);

  ImageRef deferred = ImageCreateWithFileDeferred(path.c_str());
  ASSERT_NE(nullptr, deferred);
  for (const int frame : {40, 3, 0, 63, 41, 7, 40})
  {
    SCOPED_TRACE(frame);
    const std::vector<uint32_t> expected = FrameWords(whole, frame, kFrame);
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](uint32_t word) { return word != 0; }))
      << "the frame is blank";
    EXPECT_EQ(expected, FrameWords(deferred, frame, kFrame));
  }
  ImageRelease(deferred);

  // Frames 1 to 9 wrecked: an invalid deflate block wherever they start.
  Bytes wrecked = original;
  std::fill(wrecked.begin() + static_cast<long>(strip.data + strip.offsets[1]),
            wrecked.begin() + static_cast<long>(strip.data + strip.offsets[10]), 0xFF);
  WriteFile(path, wrecked);
  {
    CLogCapture log;
    EXPECT_EQ(nullptr, ImageCreateWithFile(path.c_str()));
    EXPECT_TRUE(log.Logged("damaged PNG"));
  }
  deferred = ImageCreateWithFileDeferred(path.c_str());
  ASSERT_NE(nullptr, deferred);
  EXPECT_EQ(FrameWords(whole, 40, kFrame), FrameWords(deferred, 40, kFrame));
  EXPECT_EQ(FrameWords(whole, 20, kFrame), FrameWords(deferred, 20, kFrame));
  {
    CLogCapture log;
    EXPECT_EQ(std::vector<uint32_t>(kFrame * kFrame, 0u), FrameWords(deferred, 5, kFrame));
    EXPECT_TRUE(log.Logged("damaged PNG"));
  }
  ImageRelease(deferred);

  struct Case
  {
    const char* name;
    size_t at; // into the index's data
    uint32_t value;
  };
  const Case lies[] = {
    {"a frame past the data", 8 + 4 * 30, 0x7FFFFFF0u},
    {"frames out of order", 8 + 4 * 30, strip.offsets[2]},
    {"frames that do not fill the strip", 0, kFrame + 1},
    {"more frames than the index holds", 4, kFrames + 1},
  };
  for (const Case& c : lies)
  {
    SCOPED_TRACE(c.name);
    Bytes lying = original;
    for (int b = 0; b < 4; ++b)
      lying[strip.index + c.at + static_cast<size_t>(b)] = static_cast<unsigned char>(c.value >> (24 - 8 * b));
    WriteFile(path, lying);
    deferred = ImageCreateWithFileDeferred(path.c_str());
    ASSERT_NE(nullptr, deferred);
    EXPECT_EQ(FrameWords(whole, 40, kFrame), FrameWords(deferred, 40, kFrame));
    EXPECT_EQ(FrameWords(whole, 3, kFrame), FrameWords(deferred, 3, kFrame));
    ImageRelease(deferred);
  }
  ImageRelease(whole);
}

// What a deferred image does when its file is no longer what its header
// said: its pixels are transparent, with a message; a bad header is
// refused at once, as by ImageCreateWithFile.
TEST_F(ImageFile, ADeferredPictureWhoseFileChangedOrBrokeDrawsTransparent)
{
  const std::vector<PNGCase> kinds = PNGCases();
  const PNGCase& rgba = kinds.front();
  const std::string path = Path("picture.png");
  ASSERT_TRUE(WritePNGFile(path, rgba.layout));
  const Bytes original = ReadFile(path);
  PNGLayout larger{8, 8, 8, PNG_COLOR_TYPE_RGB_ALPHA, false, Bytes(8 * 8 * 4, 0xFF), {}, {}};
  ASSERT_TRUE(WritePNGFile(Path("larger.png"), larger));
  auto cut = [](Bytes b, size_t size) {
    b.resize(size);
    return b;
  };
  struct Case
  {
    const char* name;
    Bytes later;
    const char* logged;
  };
  const Case cases[] = {
    {"another size", ReadFile(Path("larger.png")), "changed"},
    {"cut in its data", cut(original, original.size() - 20), "damaged PNG"},
    {"removed", {}, "cannot open"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    WriteFile(path, original);
    ImageRef image = ImageCreateWithFileDeferred(path.c_str());
    ASSERT_NE(nullptr, image);
    if (c.later.empty())
      std::remove(path.c_str());
    else
      WriteFile(path, c.later);
    CLogCapture log;
    EXPECT_EQ(std::vector<uint32_t>(8, 0u), Words(image));
    EXPECT_TRUE(log.Logged(c.logged));
    ImageRelease(image);
  }

  WriteFile(path, cut(original, 20));
  CLogCapture log;
  EXPECT_EQ(nullptr, ImageCreateWithFileDeferred(path.c_str()));
  EXPECT_TRUE(log.Logged("damaged PNG"));
}
