#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"

using namespace Tessel::Platform::Gfx;

namespace {

// A 256 x 256 bitmap context of the given depth over its own buffer, flipped
// to y-down as the graphics classes use it.
struct Target
{
  explicit Target(int bitsPerPixel)
    : pixels(256 * 256 * 4)
  {
    context = bitsPerPixel == 32
                ? BitmapContextCreate(pixels.data(), 256, 256, 8, 1024, ColorSpace::DeviceRGB, 0x2002)
                : BitmapContextCreate(pixels.data(), 256, 256, 8, 256, ColorSpace::DeviceGray, kImageAlphaNone);
    ContextTranslateCTM(context, 0, 256);
    ContextScaleCTM(context, 1, -1);
  }
  ~Target() { ContextRelease(context); }

  std::vector<unsigned char> pixels;
  ContextRef context;
};

ImageRef MakeStrip()
{
  std::vector<uint32_t> pixels(64 * 640);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  ContextRef context = BitmapContextCreate(pixels.data(), 64, 640, 8, 256, ColorSpace::DeviceRGB, 0x2002);
  ImageRef image = BitmapContextCreateImage(context);
  ContextRelease(context);
  return image;
}

} // namespace

// A widget background: a 32 x 24 fill at whole pixels.
static void BM_FillRect(benchmark::State& state)
{
  Target target(static_cast<int>(state.range(0)));
  ContextSetRGBFillColor(target.context, 0.2, 0.4, 0.6, 1.0);
  for (auto _ : state)
    ContextFillRect(target.context, RectMake(16, 16, 32, 24));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillRect)->Arg(32)->Arg(8);

// One 64 x 64 frame of a film strip, cut and drawn unscaled with the local
// flip, as the draw surface draws an image part.
static void BM_DrawImagePart(benchmark::State& state)
{
  Target target(static_cast<int>(state.range(0)));
  ImageRef strip = MakeStrip();
  for (auto _ : state)
  {
    ImageRef frame = ImageCreateWithImageInRect(strip, RectMake(0, 192, 64, 64));
    ContextSaveGState(target.context);
    ContextTranslateCTM(target.context, 0, 40 + 64);
    ContextScaleCTM(target.context, 1, -1);
    ContextDrawImage(target.context, RectMake(20, 0, 64, 64), frame);
    ContextRestoreGState(target.context);
    ImageRelease(frame);
  }
  ImageRelease(strip);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawImagePart)->Arg(32)->Arg(8);
