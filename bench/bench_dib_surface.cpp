/*
 * Times drawing one sine trace as a polyline into an off-screen bitmap, at 32 and 8 bits per
 * pixel. Both benchmarks take their points from the same helper and draw through a surface made
 * from the bitmap; the point type picks the integer or the floating-point overload.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/IDrawSurface.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DSize;

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 256;
constexpr int kPoints = 512;

// A curve view's trace: one point per column of a 512 x 256 bitmap.
std::vector<C2DFloatPoint> Trace()
{
  std::vector<C2DFloatPoint> points;
  // Both divisor and factor are 511, so x equals i, from 0 to 511, and y stays between 28 and 228,
  // inside the 256 rows.
  for (int i = 0; i < kPoints; ++i)
    points.emplace_back(static_cast<float>(i) * (kWidth - 1) / (kPoints - 1),
                        128.0f + 100.0f * std::sin(static_cast<float>(i) * 0.05f));
  return points;
}

struct Target
{
  explicit Target(int bitsPerPixel)
    : bitmap(C2DSize(kWidth, kHeight), bitsPerPixel)
    , surface(bitmap.CreateDrawSurface(false))
  {
    surface->SetColor(CRGBColor(40, 200, 120));
  }

  // The surface is created from the bitmap, so the bitmap must be declared first: it is then built
  // before the surface and destroyed after it.
  CDIBBitmap bitmap;
  std::unique_ptr<IDrawSurface> surface;
};

} // namespace

// 511 exact integer segments, as a curve view draws its polyline.
static void BM_IntegerPolyline(benchmark::State& state)
{
  Target target(static_cast<int>(state.range(0)));
  std::vector<C2DPoint> points;
  // The casts cut off the fraction: point 1 has y = 132.998 and becomes (1, 132).
  for (const C2DFloatPoint& p : Trace())
    points.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
  for (auto _ : state)
  {
    target.surface->DrawPolyline(points.data(), kPoints);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kPoints - 1));
}
BENCHMARK(BM_IntegerPolyline)->Arg(32)->Arg(8);

// The same trace as 511 antialiased segments.
static void BM_FloatPolyline(benchmark::State& state)
{
  Target target(static_cast<int>(state.range(0)));
  const std::vector<C2DFloatPoint> points = Trace();
  for (auto _ : state)
  {
    target.surface->DrawPolyline(points.data(), kPoints);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kPoints - 1));
}
BENCHMARK(BM_FloatPolyline)->Arg(32)->Arg(8);
