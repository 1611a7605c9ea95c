#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "graphics/CDIBBitmap.h"
#include "graphics/CImageGraphics.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;

namespace {

constexpr int kSide = 256;

// An opaque picture with some texture.
std::unique_ptr<ISharedImage> Picture(int side)
{
  CDIBBitmap bitmap(C2DSize(side, side), 32);
  auto* words = static_cast<std::uint32_t*>(bitmap.GetBits());
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      words[y * side + x] = 0xFF000000u | std::uint32_t(x * 7 & 255) << 16 | std::uint32_t(y * 3 & 255) << 8;
  return std::unique_ptr<ISharedImage>(dynamic_cast<ISharedImage*>(bitmap.CreateImage()));
}

struct Target
{
  Target()
    : bitmap(C2DSize(kSide, kSide), 32)
    , surface(bitmap.CreateDrawSurface(false))
  {
  }

  CDIBBitmap bitmap;
  std::unique_ptr<IDrawSurface> surface;
};

} // namespace

// A background repainted whole in the given mode from a picture of the given
// side: stretched, the cache is copied unscaled; tiled, 16 x 16 tiles.
static void BM_Repaint(benchmark::State& state, CImageGraphics::EDrawMode mode, int pictureSide)
{
  const auto image = Picture(pictureSide);
  CImageGraphics drawer;
  drawer.SetImage(*image, nullptr);
  drawer.SetDrawMode(mode);
  drawer.SetSize(C2DSize(kSide, kSide));
  Target target;
  for (auto _ : state)
  {
    drawer.Draw(*target.surface, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK_CAPTURE(BM_Repaint, StretchedRepaint, CImageGraphics::kStretched, 64);
BENCHMARK_CAPTURE(BM_Repaint, TiledRepaint, CImageGraphics::kTiled, 16);

// The same picture stretched afresh for every repaint, for comparison.
static void BM_DirectStretch(benchmark::State& state)
{
  const auto image = Picture(64);
  Target target;
  for (auto _ : state)
  {
    target.surface->StretchImage(*image, C2DRectangle(0, 0, 64, 64), C2DRectangle(0, 0, kSide, kSide));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_DirectStretch);
