#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Line.h"

using namespace Tessel::Platform::Gfx;

namespace {

const Color kLabelColour{0.1, 0.1, 0.1, 1.0};

} // namespace

// What the text drawer does on every change of its text: make the line and
// read its typographic bounds.
static void BM_MakeAndMeasureLabel(benchmark::State& state)
{
  FontRef font = FontCreateUIFontForLanguage(UIFontType::System, 0, nullptr);
  for (auto _ : state)
  {
    LineRef line = LineCreateWithText("Gain", font, kLabelColour, false);
    double ascent, descent;
    benchmark::DoNotOptimize(LineGetTypographicBounds(line, &ascent, &descent, nullptr));
    LineRelease(line);
  }
  FontRelease(font);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeAndMeasureLabel);

// Making, measuring and drawing the label into a flipped 32-bit context, as
// a draw surface paints a text drawer.
static void BM_MakeMeasureAndDrawLabel(benchmark::State& state)
{
  std::vector<uint32_t> pixels(128 * 32);
  ContextRef context = BitmapContextCreate(pixels.data(), 128, 32, 8, 512, ColorSpace::DeviceRGB, 0x2002);
  ContextTranslateCTM(context, 0, 32);
  ContextScaleCTM(context, 1, -1);
  ContextSetTextMatrix(context, AffineTransformMake(1, 0, 0, -1, 0, 0));
  FontRef font = FontCreateUIFontForLanguage(UIFontType::System, 0, nullptr);
  for (auto _ : state)
  {
    LineRef line = LineCreateWithText("Gain", font, kLabelColour, false);
    double ascent, descent;
    const double width = LineGetTypographicBounds(line, &ascent, &descent, nullptr);
    ContextSetTextPosition(context, (128 - width) / 2, (32 - ascent - descent) / 2 + ascent);
    LineDraw(line, context);
    LineRelease(line);
  }
  FontRelease(font);
  ContextRelease(context);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeMeasureAndDrawLabel);
