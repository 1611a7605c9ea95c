#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageFile.h"
#include "tests/support/TestPaths.h"
#include "tools/SkinImage.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Tools;

namespace {

const std::filesystem::path kSkins =
  std::filesystem::path(TESSEL_PLUGIN_MODULE_PATH).parent_path() / "QuorvaneStereoPhaser data" / "Skins";

constexpr double kPi = 3.14159265358979323846;

// A picture of the built data folder as premultiplied 0xAARRGGBB words, row
// 0 at the top.
struct Pixels
{
  int width = 0;
  int height = 0;
  std::vector<uint32_t> words;

  uint32_t At(int x, int y) const { return words[static_cast<size_t>(y) * width + x]; }
  // One frame of a strip stacked top to bottom.
  std::vector<uint32_t> Frame(int frame, int frameHeight) const
  {
    const auto begin = words.begin() + static_cast<ptrdiff_t>(frame) * frameHeight * width;
    return std::vector<uint32_t>(begin, begin + static_cast<ptrdiff_t>(frameHeight) * width);
  }
};

Pixels Load(const std::string& file)
{
  Pixels pixels;
  const std::string path = (kSkins / file).string();
  ImageRef image = ImageCreateWithFile(path.c_str());
  if (!image)
  {
    ADD_FAILURE() << path << " does not load";
    return pixels;
  }
  pixels.width = static_cast<int>(ImageGetWidth(image));
  pixels.height = static_cast<int>(ImageGetHeight(image));
  pixels.words.assign(static_cast<size_t>(pixels.width) * pixels.height, 0);
  ContextRef c = BitmapContextCreate(pixels.words.data(), pixels.width, pixels.height, 8, pixels.width * 4u,
                                     ColorSpace::DeviceRGB, kBitmapByteOrder32Little | kImageAlphaPremultipliedFirst);
  ContextDrawImage(c, RectMake(0, 0, pixels.width, pixels.height), image);
  ContextRelease(c);
  ImageRelease(image);
  return pixels;
}

uint32_t Alpha(uint32_t word)
{
  return word >> 24;
}

int Brightness(uint32_t word)
{
  return static_cast<int>((word >> 16 & 255) + (word >> 8 & 255) + (word & 255));
}

SkinImage Find(const std::string& file)
{
  for (const SkinImage& image : SkinImages())
    if (image.file == file)
      return image;
  ADD_FAILURE() << file << " is not listed";
  return SkinImage{};
}

} // namespace

TEST(SkinImages, EveryListedPictureLoadsWithItsSizeAndFrameCount)
{
  for (const SkinImage& image : SkinImages())
  {
    SCOPED_TRACE(image.file);
    const Pixels pixels = Load(image.file);
    EXPECT_EQ(image.width, pixels.width);
    EXPECT_EQ(image.frameHeight * image.frames, pixels.height);
  }
}

TEST(SkinImages, ShapesSitOnTheBackgroundWithTransparentCornersAndOpaqueCentres)
{
  for (const SkinImage& image : SkinImages())
  {
    SCOPED_TRACE(image.file);
    const Pixels pixels = Load(image.file);
    if (pixels.words.empty())
      continue;
    // The background is the panel itself: opaque everywhere.
    const uint32_t cornerAlpha = image.file == "background.png" ? 255 : 0;
    for (int frame = 0; frame < image.frames; ++frame)
    {
      const int top = frame * image.frameHeight, bottom = top + image.frameHeight - 1;
      for (const auto& [x, y] : {std::pair{0, top}, std::pair{image.width - 1, top}, std::pair{0, bottom},
                                 std::pair{image.width - 1, bottom}})
        ASSERT_EQ(cornerAlpha, Alpha(pixels.At(x, y))) << "frame " << frame << " at " << x << ", " << y;
      ASSERT_EQ(255u, Alpha(pixels.At(image.width / 2, top + image.frameHeight / 2))) << "frame " << frame;
    }
  }
}

TEST(SkinImages, KnobPointersTurnMonotonicallyFromTheStartOfTheArcToItsEnd)
{
  for (const char* file : {"knob_bipolar.png", "knob_bipolar_hover.png", "knob_small.png", "knob_small_hover.png",
                           "knob_small_bipolar.png", "knob_small_bipolar_hover.png"})
  {
    SCOPED_TRACE(file);
    const SkinImage image = Find(file);
    const Pixels pixels = Load(file);
    ASSERT_EQ(image.frameHeight * image.frames, pixels.height);
    const double centre = (image.width - 1) / 2.0;
    double previous = -1.0;
    for (int frame = 0; frame < image.frames; ++frame)
    {
      // The pointer is the brightest thing: the centroid of the pixels near
      // the frame's brightest gives its direction.
      const std::vector<uint32_t> words = pixels.Frame(frame, image.frameHeight);
      int brightest = 0;
      for (uint32_t w : words)
        brightest = std::max(brightest, Brightness(w));
      double sx = 0, sy = 0;
      int count = 0;
      for (int y = 0; y < image.frameHeight; ++y)
        for (int x = 0; x < image.width; ++x)
          if (Brightness(words[static_cast<size_t>(y) * image.width + x]) * 20 >= brightest * 19)
          {
            sx += x - centre;
            sy += centre - y; // y-up
            ++count;
          }
      ASSERT_GT(count, 0);
      // How far the pointer has turned clockwise from the start of the arc.
      double turned = std::fmod(kKnobStartAngle - std::atan2(sy, sx) + 4 * kPi, 2 * kPi);
      if (turned > 2 * kPi - 0.5)
        turned -= 2 * kPi;
      if (frame == 0)
      {
        EXPECT_NEAR(0.0, turned, 0.08);
      }
      if (frame == image.frames - 1)
      {
        EXPECT_NEAR(kKnobSweep, turned, 0.08);
      }
      ASSERT_GT(turned, previous) << "frame " << frame;
      previous = turned;
    }
  }
}

// A knob frame's lit scale, as counts of lit pixels left and right of the
// centre column (the top of the scale lies on it, and the pointer is white,
// never lit).
struct LitHalves
{
  int left = 0;
  int right = 0;
};

LitHalves LitScale(const std::vector<uint32_t>& frame, int side)
{
  LitHalves lit;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
    {
      const uint32_t w = frame[static_cast<size_t>(y) * side + x];
      const int r = w >> 16 & 255, g = w >> 8 & 255, b = w & 255;
      if (g < 120 || b < 140 || r > 120)
        continue;
      if (x < side / 2 - 3)
        ++lit.left;
      else if (x > side / 2 + 3)
        ++lit.right;
    }
  return lit;
}

// A plain strip lights its scale from the start: nothing at the first
// frame, both sides at the last. A bipolar strip lights it from the top:
// nothing at its centre frame, only the left side below it, only the right
// above it.
TEST(SkinImages, PlainKnobsLightTheirScaleFromTheStartBipolarOnesFromTheTop)
{
  for (const char* file : {"knob_bipolar.png", "knob_bipolar_hover.png", "knob_small.png", "knob_small_hover.png",
                           "knob_small_bipolar.png", "knob_small_bipolar_hover.png"})
  {
    SCOPED_TRACE(file);
    const SkinImage image = Find(file);
    const Pixels pixels = Load(file);
    ASSERT_EQ(image.frameHeight * image.frames, pixels.height);
    const int last = image.frames - 1;
    const auto at = [&](int frame) { return LitScale(pixels.Frame(frame, image.frameHeight), image.width); };
    if (std::string(file).find("_bipolar") == std::string::npos)
    {
      EXPECT_EQ(at(0).left + at(0).right, 0);
      EXPECT_GT(at(last).left, 0);
      EXPECT_GT(at(last).right, 0);
      continue;
    }
    ASSERT_EQ(image.frames % 2, 1) << "no centre frame";
    const LitHalves centre = at(last / 2), low = at(0), high = at(last);
    EXPECT_EQ(centre.left + centre.right, 0);
    EXPECT_GT(low.left, 0);
    EXPECT_EQ(low.right, 0);
    EXPECT_EQ(high.left, 0);
    EXPECT_GT(high.right, 0);
    // Just off the centre, a sliver on its side.
    EXPECT_GT(at(last / 2 + 12).right, 0);
    EXPECT_EQ(at(last / 2 + 12).left, 0);
  }
}

TEST(SkinImages, SwitchFramesAndButtonStatesEachLookDifferent)
{
  for (const char* file : {"bypass.png", "lfo_shape.png"})
  {
    SCOPED_TRACE(file);
    const SkinImage image = Find(file);
    ASSERT_EQ(2, image.frames);
    const Pixels pixels = Load(file);
    ASSERT_EQ(image.frameHeight * 2, pixels.height);
    EXPECT_NE(pixels.Frame(0, image.frameHeight), pixels.Frame(1, image.frameHeight));
  }
  for (const std::string& symbol : ButtonSymbols())
  {
    SCOPED_TRACE(symbol);
    std::vector<std::vector<uint32_t>> states;
    for (const std::string& state : ButtonStates())
      states.push_back(Load(ButtonFile(symbol, state)).words);
    for (size_t i = 0; i < states.size(); ++i)
      for (size_t j = i + 1; j < states.size(); ++j)
        EXPECT_NE(states[i], states[j]) << ButtonStates()[i] << " and " << ButtonStates()[j];
  }
  // The symbols tell the buttons apart.
  for (size_t i = 0; i < ButtonSymbols().size(); ++i)
    for (size_t j = i + 1; j < ButtonSymbols().size(); ++j)
      EXPECT_NE(Load(ButtonFile(ButtonSymbols()[i], "")).words, Load(ButtonFile(ButtonSymbols()[j], "")).words);
}
