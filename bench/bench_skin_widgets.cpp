#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "datamodel/Controls/CCurveViewer.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "graphics/C2DFloatPoint.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "gui/LightWidgets/CGraphicsLightWidget.h"
#include "math/TFunction.h"
#include "platform/cocoa/ApplicationLoad.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "widgets/CCurveGraphics.h"
#include "widgets/CGUIParamTextWidget.h"

using namespace Tessel;
using Core::C2DPoint;
using Core::C2DSize;

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 10;
constexpr C2DSize kCell(100, 20);
constexpr C2DSize kRootSize(kColumns * kCell.width, kRows * kCell.height);

// A skin's panel of value texts: a plain root on a host that records what is
// invalidated, a parameter per text, and the 32-bit surface the root is
// drawn on.
struct SPanel
{
  SPanel() : target(kRootSize, 32), surface(target.CreateDrawSurface(false))
  {
    root.GetGraphics()->SetSize(kRootSize);
    root.SetHost(&host, nullptr);
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
      {
        auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
        param->GetParamInfo().SetMax(1000.0f);
        param->GetParamInfo().SetUnit("Hz");
        auto* text = new DataModel::GUIWidgets::CGUIParamTextWidget(*param);
        text->GetGraphics()->SetAutoSize(false);
        text->SetSize(kCell);
        text->SetPosition(C2DPoint(column * kCell.width, row * kCell.height));
        root.AddChild(text, true);
        params.push_back(std::move(param));
      }
    host.invalidated.reserve(4 * kRows * kColumns);
    root.GetRecursiveGraphics().Draw(*surface, nullptr);
  }

  // Repaints what was invalidated since the last repaint.
  void Repaint()
  {
    for (const Core::C2DRectangle& rectangle : host.invalidated)
    {
      const Graphics::CSimple2DRegion region(rectangle);
      root.GetRecursiveGraphics().Draw(*surface, &region);
    }
    host.invalidated.clear();
  }

  Testing::CRecordingHost host{kRootSize};
  // Declared before the root: the texts go before their parameters.
  std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> params;
  GUI::LightWidgets::CGraphicsLightWidget root{new Graphics::CColorDrawer(Graphics::CRGBColor(0x30, 0x30, 0x30), false),
                                               true};
  Graphics::CDIBBitmap target;
  std::unique_ptr<Graphics::IDrawSurface> surface;
};

// Every text's parameter changes (to a text of the same length, as a
// moving knob does), then the panel repaints what they invalidated.
void BM_ParamTextsChangeAndRepaint(benchmark::State& state)
{
  SPanel panel;
  int turn = 0;
  for (auto _ : state)
  {
    const float base = (turn++ & 1) != 0 ? 100.0f : 500.0f;
    for (std::size_t i = 0; i < panel.params.size(); ++i)
      panel.params[i]->SetValue(base + static_cast<float>(i));
    panel.Repaint();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_ParamTextsChangeAndRepaint)->Unit(benchmark::kMillisecond);

constexpr C2DSize kGraphSize(1024, 256);

// A timer-driven curve display: two periods of a sine from the model's
// function library over a 1024 x 256 graph on a 32-bit surface.
struct SCurveGraph
{
  SCurveGraph() : target(kGraphSize, 32), surface(target.CreateDrawSurface(false))
  {
    curve.SetValue(Math::TFunction<&Math::FunctionsLibrary::Sin>());
    DataModel::Objects::CParamInfo& x = curve.GetInfo().GetXInfo();
    x.SetMax(12.566371f);
    DataModel::Objects::CParamInfo& y = curve.GetInfo().GetYInfo();
    y.SetMin(-1.0f);
    y.SetMax(1.0f);
    graphics.SetSize(kGraphSize);
    graphics.SetColor(Graphics::CRGBColor(40, 200, 120));
  }

  DataModel::Objects::CCaptureCurve curve;
  DataModel::Controls::CCurveViewer viewer{curve};
  DataModel::GUIWidgets::CCurveGraphics graphics{viewer};
  Graphics::CDIBBitmap target;
  std::unique_ptr<Graphics::IDrawSurface> surface;
};

// Arguments: anti-aliased, bar graph, vertical (0 or 1 each).
void BM_CurveGraphDraw(benchmark::State& state)
{
  SCurveGraph graph;
  graph.graphics.SetAntiAlias(state.range(0) != 0);
  graph.graphics.SetGraphStyle(state.range(1) != 0 ? DataModel::GUIWidgets::CCurveGraphics::kBarGraph
                                                   : DataModel::GUIWidgets::CCurveGraphics::kLineGraph);
  graph.viewer.SetVertical(state.range(2) != 0);
  for (auto _ : state)
  {
    graph.graphics.Draw(*graph.surface, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (state.range(2) != 0 ? kGraphSize.height : kGraphSize.width));
}
BENCHMARK(BM_CurveGraphDraw)
  ->ArgNames({"float", "bars", "vertical"})
  ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
  ->Unit(benchmark::kMicrosecond);

// The baseline of the horizontal line graphs: the bare surface polyline of
// the 1024 points they draw, computed once. Argument: anti-aliased.
void BM_CurveGraphBaselinePolyline(benchmark::State& state)
{
  SCurveGraph graph;
  const float h1 = static_cast<float>(kGraphSize.height - 1);
  const float inverseWidth = 1.0f / static_cast<float>(kGraphSize.width - 1);
  std::vector<C2DPoint> points;
  std::vector<Graphics::C2DFloatPoint> floatPoints;
  for (int i = 0; i < kGraphSize.width; ++i)
  {
    const float position = graph.viewer.CurvePositionAt(static_cast<float>(i) * inverseWidth, false);
    floatPoints.emplace_back(static_cast<float>(i), static_cast<float>(kGraphSize.height) - position * h1 - 1.0f);
    points.emplace_back(i, kGraphSize.height - 1 - static_cast<int>(position * h1 + 0.5f));
  }
  graph.surface->SetColor(Graphics::CRGBColor(40, 200, 120));
  const bool antiAliased = state.range(0) != 0;
  for (auto _ : state)
  {
    if (antiAliased)
      graph.surface->DrawPolyline(floatPoints.data(), kGraphSize.width);
    else
      graph.surface->DrawPolyline(points.data(), kGraphSize.width);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kGraphSize.width);
}
BENCHMARK(BM_CurveGraphBaselinePolyline)->ArgName("float")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What no drawer of the graph can avoid: the 1024 curve positions through
// the viewer (the curve's own evaluation and the axis mappings), without
// drawing.
void BM_CurveGraphSamplingOnly(benchmark::State& state)
{
  SCurveGraph graph;
  const float inverseWidth = 1.0f / static_cast<float>(kGraphSize.width - 1);
  for (auto _ : state)
  {
    float sum = 0.0f;
    float x = 0.0f;
    for (int i = 0; i < kGraphSize.width; ++i, x += 1.0f)
      sum += graph.viewer.CurvePositionAt(x * inverseWidth, false);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kGraphSize.width);
}
BENCHMARK(BM_CurveGraphSamplingOnly)->Unit(benchmark::kMicrosecond);

} // namespace

// The system colours are the application's, which needs an X display; the
// test command gives the benchmarks one.
int main(int argc, char** argv)
{
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
  {
    std::printf("bench_skin_widgets: no X display, nothing measured\n");
    return 0;
  }
  if (!Platform::Cocoa::ApplicationLoad())
    return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
