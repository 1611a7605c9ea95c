#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/FormulaCompiler.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "bench/CocoaBenchmarkMain.h"
#include "bench/CountedAllocations.h"
#include "datamodel/Controls/CCurveViewer.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Containers/TI2WaysIterator.h"
#include "graphics/C2DFloatPoint.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/LightWidgets/CGraphicsLightWidget.h"
#include "math/TFunction.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "widgets/CCurveGraphics.h"
#include "widgets/CGUIColorScaleViewer.h"
#include "widgets/CGUIGrid.h"
#include "widgets/CGUIImageParamJoystick.h"
#include "widgets/CGUIImageParamKnob.h"
#include "widgets/CGUIImageParamLinearMeter.h"
#include "widgets/CGUIImageParamMeter.h"
#include "widgets/CGUIParamTextControl.h"
#include "widgets/CGUIParamTextWidget.h"
#include "widgets/CGUIRuler.h"
#include "widgets/CGUISurfaceColorMap.h"
#include "widgets/CSkinLinearParamSlider.h"
#include "widgets/CXYCurvesGraphics.h"

using namespace Tessel;
using Core::C2DPoint;
using Core::C2DSize;

namespace {

// A root on a host that records what is invalidated, and the 32-bit surface
// the root is drawn on.
struct SRepaintedRoot
{
  explicit SRepaintedRoot(const C2DSize& size) : host(size), target(size, 32), surface(target.CreateDrawSurface(false))
  {
    root.GetGraphics()->SetSize(size);
    root.SetHost(&host, nullptr);
  }

  // Owned by the root from here on.
  void Add(GUI::CLightWidget* widget, const C2DPoint& position)
  {
    widget->SetPosition(position);
    root.AddChild(widget, true);
  }

  // Draws everything, then records only what changes.
  void DrawAll(std::size_t invalidations)
  {
    host.invalidated.reserve(invalidations);
    root.GetRecursiveGraphics().Draw(*surface, nullptr);
    host.invalidated.clear();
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

  Testing::CRecordingHost host;
  GUI::LightWidgets::CGraphicsLightWidget root{new Graphics::CColorDrawer(Graphics::CRGBColor(0x30, 0x30, 0x30), false),
                                               true};
  Graphics::CDIBBitmap target;
  std::unique_ptr<Graphics::IDrawSurface> surface;
};

constexpr int kColumns = 10;
constexpr int kRows = 10;
constexpr C2DSize kCell(100, 20);
constexpr C2DSize kRootSize(kColumns * kCell.width, kRows * kCell.height);

// The text drawer of a read-only text or of an editing text control.
Graphics::CTextDrawer& TextDrawerOf(DataModel::GUIWidgets::CGUIParamTextWidget& text)
{
  return *text.GetGraphics();
}
Graphics::CTextDrawer& TextDrawerOf(DataModel::GUIWidgets::CGUIParamTextControl& text)
{
  return text.GetGraphics()->GetTextDrawer();
}

template <typename Text>
Text* NewText(DataModel::Objects::CCaptureParam& param);
template <>
DataModel::GUIWidgets::CGUIParamTextWidget* NewText(DataModel::Objects::CCaptureParam& param)
{
  return new DataModel::GUIWidgets::CGUIParamTextWidget(param);
}
template <>
DataModel::GUIWidgets::CGUIParamTextControl* NewText(DataModel::Objects::CCaptureParam& param)
{
  // Transparent, as a skin makes it.
  return new DataModel::GUIWidgets::CGUIParamTextControl(param, true);
}

// A skin's panel of value texts of one kind, a parameter per text.
template <typename Text>
struct SPanel
{
  SPanel()
  {
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
      {
        auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
        param->GetParamInfo().SetMax(1000.0f);
        param->GetParamInfo().SetUnit("Hz");
        Text* text = NewText<Text>(*param);
        TextDrawerOf(*text).SetAutoSize(false);
        text->SetSize(kCell);
        screen.Add(text, C2DPoint(column * kCell.width, row * kCell.height));
        params.push_back(std::move(param));
      }
    screen.DrawAll(4 * kRows * kColumns);
  }

  // Declared before the root: the texts go before their parameters.
  std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> params;
  SRepaintedRoot screen{kRootSize};
};

// Every text's parameter changes (to a text of the same length, as a
// moving knob does), then the panel repaints what they invalidated.
template <typename Text>
void ChangeAndRepaint(benchmark::State& state)
{
  SPanel<Text> panel;
  int turn = 0;
  for (auto _ : state)
  {
    const float base = (turn++ & 1) != 0 ? 100.0f : 500.0f;
    for (std::size_t i = 0; i < panel.params.size(); ++i)
      panel.params[i]->SetValue(base + static_cast<float>(i));
    panel.screen.Repaint();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void BM_ParamTextsChangeAndRepaint(benchmark::State& state)
{
  ChangeAndRepaint<DataModel::GUIWidgets::CGUIParamTextWidget>(state);
}
BENCHMARK(BM_ParamTextsChangeAndRepaint)->Unit(benchmark::kMillisecond);

// The same texts in the controls that edit them.
void BM_ParamTextControlsChangeAndRepaint(benchmark::State& state)
{
  ChangeAndRepaint<DataModel::GUIWidgets::CGUIParamTextControl>(state);
}
BENCHMARK(BM_ParamTextControlsChangeAndRepaint)->Unit(benchmark::kMillisecond);

// A skin's level meters: 32 film-strip meters of 32 frames and 32 vertical
// bars of 16 x 128 with a thumb wider than the bar, a parameter per meter.
constexpr int kMeterColumns = 16;
constexpr int kMeterPitch = 40;
constexpr C2DSize kMeterFrame(32, 32);
constexpr int kMeterFrames = 32;
constexpr C2DSize kLevelBar(16, 128);
constexpr C2DSize kLevelThumb(24, 10);
constexpr int kLevelRowHeight = 150;
constexpr C2DSize kMeterRootSize(kMeterColumns * kMeterPitch, 2 * kMeterPitch + 2 * kLevelRowHeight);

// An opaque picture whose colour varies over it.
std::unique_ptr<Graphics::ISharedImage> Picture(const C2DSize& size, std::uint32_t tint)
{
  return Testing::MakePicture(size.width, size.height, [tint](int x, int y) {
    return 0xFF000000u | tint | std::uint32_t((x * 7 + y * 3) & 255);
  });
}

struct SMeterPanel
{
  SMeterPanel()
  {
    strip = Picture(C2DSize(kMeterFrame.width, kMeterFrame.height * kMeterFrames), 0x204000);
    plain = Picture(kLevelBar, 0x102000);
    selected = Picture(kLevelBar, 0x20C000);
    thumb = Picture(kLevelThumb, 0xE0E000);
    for (int i = 0; i < 2 * kMeterColumns; ++i)
    {
      auto* meter = new DataModel::GUIWidgets::CGUIImageParamMeter(NewParam());
      DataModel::GUIWidgets::CGUIImageParamMeterGraphics& drawer = *meter->GetGraphics();
      drawer.SetImagesCount(kMeterFrames);
      drawer.SetStateImage(0, *strip, nullptr);
      drawer.SetStateImage(1, *strip, nullptr);
      drawer.FitSizeToImages();
      screen.Add(meter, C2DPoint(i % kMeterColumns * kMeterPitch, i / kMeterColumns * kMeterPitch));
    }
    for (int i = 0; i < 2 * kMeterColumns; ++i)
    {
      auto* meter = new DataModel::GUIWidgets::CGUIImageParamLinearMeter(NewParam());
      DataModel::GUIWidgets::CGUIImageParamLinearMeterGraphics& drawer = *meter->GetGraphics();
      DataModel::GUIWidgets::CMultiBitmapLinearDrawer& bar = drawer.GetBarDrawer();
      for (int state = 0; state < 2; ++state)
      {
        bar.GetEmptyCatalog().SetImage(state, *plain, nullptr);
        bar.GetFilledCatalog().SetImage(state, *selected, nullptr);
        drawer.GetThumbDrawer().GetCatalog().SetImageWithAlpha(state, *thumb, nullptr, 255);
      }
      bar.AdjustSizeToImages();
      drawer.GetThumbDrawer().AdjustSizeToImages();
      drawer.SetSize(drawer.GetRequiredSize());
      screen.Add(meter, C2DPoint(i % kMeterColumns * kMeterPitch,
                                 2 * kMeterPitch + i / kMeterColumns * kLevelRowHeight));
    }
    screen.DrawAll(8 * params.size());
  }

  DataModel::Objects::CCaptureParam& NewParam()
  {
    params.push_back(std::make_unique<DataModel::Objects::CCaptureParam>());
    params.back()->GetParamInfo().SetMax(1.0f);
    return *params.back();
  }

  std::unique_ptr<Graphics::ISharedImage> strip;
  std::unique_ptr<Graphics::ISharedImage> plain;
  std::unique_ptr<Graphics::ISharedImage> selected;
  std::unique_ptr<Graphics::ISharedImage> thumb;
  // Declared before the root: the meters go before their parameters.
  std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> params;
  SRepaintedRoot screen{kMeterRootSize};
};

// One timer tick of a level display: every meter's parameter moves (to a
// value it did not have), then the panel repaints what they invalidated.
void BM_MetersChangeAndRepaint(benchmark::State& state)
{
  SMeterPanel panel;
  int turn = 0;
  for (auto _ : state)
  {
    ++turn;
    for (std::size_t i = 0; i < panel.params.size(); ++i)
      panel.params[i]->SetValue(static_cast<float>((turn * 7 + static_cast<int>(i) * 13) % 101) / 100.0f);
    panel.screen.Repaint();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(panel.params.size()));
}
BENCHMARK(BM_MetersChangeAndRepaint)->Unit(benchmark::kMillisecond);

// A skin's bank of knobs: 50 knobs of 64 frames of 64 x 64, a parameter per
// knob, each turned by the wheel as the user turns it.
constexpr int kKnobColumns = 10;
constexpr int kKnobCount = 50;
constexpr int kKnobFrames = 64;
constexpr C2DSize kKnobFrame(64, 64);
constexpr C2DSize kKnobRootSize(kKnobColumns * kKnobFrame.width,
                                (kKnobCount + kKnobColumns - 1) / kKnobColumns * kKnobFrame.height);

// A wheel notch of a given delta, Shift up.
class CWheelNotch : public Testing::CFakeEvent
{
public:
  int GetDelta() const override { return delta; }
  int delta = 1;
};

struct SKnobPanel
{
  SKnobPanel()
  {
    strip = Picture(C2DSize(kKnobFrame.width, kKnobFrame.height * kKnobFrames), 0x603000);
    for (int i = 0; i < kKnobCount; ++i)
    {
      params.push_back(std::make_unique<DataModel::Objects::CCaptureParam>());
      params.back()->GetParamInfo().SetMax(1.0f);
      auto* knob = new DataModel::GUIWidgets::CGUIImageParamKnob(*params.back());
      DataModel::GUIWidgets::CParamKnobGraphics& drawer = *knob->GetGraphics();
      drawer.SetImagesCount(kKnobFrames);
      for (int state = 0; state < 5; ++state)
        drawer.SetStateImage(state, *strip, nullptr);
      drawer.FitSizeToImages();
      screen.Add(knob, C2DPoint(i % kKnobColumns * kKnobFrame.width, i / kKnobColumns * kKnobFrame.height));
      knobs.push_back(knob);
    }
    screen.DrawAll(4 * kKnobCount);
  }

  std::unique_ptr<Graphics::ISharedImage> strip;
  // Declared before the root: the knobs go before their parameters.
  std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> params;
  SRepaintedRoot screen{kKnobRootSize};
  std::vector<DataModel::GUIWidgets::CGUIImageParamKnob*> knobs;
};

// Every knob turns by one notch, one frame (up, then back down on the next
// pass), then the panel repaints what they invalidated. "turn_allocations"
// counts the C++ allocations of the turns per pass, "allocations" those of
// the whole pass (the repaint's walk over the widget tree included).
void BM_KnobsTurnAFrameAndRepaint(benchmark::State& state)
{
  SKnobPanel panel;
  CWheelNotch notch;
  std::size_t turnAllocations = 0;
  Benchmarks::t_countedAllocations = 0;
  for (auto _ : state)
  {
    const std::size_t before = Benchmarks::t_countedAllocations;
    Benchmarks::t_countingAllocations = true;
    for (DataModel::GUIWidgets::CGUIImageParamKnob* knob : panel.knobs)
      knob->GetUserMouseTarget().OnMouseWheel(notch);
    turnAllocations += Benchmarks::t_countedAllocations - before;
    panel.screen.Repaint();
    Benchmarks::t_countingAllocations = false;
    notch.delta = -notch.delta;
    benchmark::ClobberMemory();
  }
  state.counters["turn_allocations"] =
    benchmark::Counter(static_cast<double>(turnAllocations), benchmark::Counter::kAvgIterations);
  state.counters["allocations"] =
    benchmark::Counter(static_cast<double>(Benchmarks::t_countedAllocations), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * kKnobCount);
}
BENCHMARK(BM_KnobsTurnAFrameAndRepaint)->Unit(benchmark::kMillisecond);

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

constexpr C2DSize kXYGraphSize(512, 256);
constexpr int kXYPositions = 1024;

// A Lissajous figure: sines of two and of three periods against each other
// over a 512 x 256 graph of 1024 positions on a 32-bit surface.
struct SXYCurvesGraph
{
  SXYCurvesGraph() : target(kXYGraphSize, 32), surface(target.CreateDrawSurface(false))
  {
    for (auto* c : {&x, &y})
    {
      c->SetValue(Math::TFunction<&Math::FunctionsLibrary::Sin>());
      c->GetInfo().GetYInfo().SetMin(-1.0f);
      c->GetInfo().GetYInfo().SetMax(1.0f);
    }
    x.GetInfo().GetXInfo().SetMax(12.566371f);
    y.GetInfo().GetXInfo().SetMax(18.849556f);
    graphics.SetSize(kXYGraphSize);
    graphics.SetColor(Graphics::CRGBColor(40, 200, 120));
    graphics.SetPositionsCount(kXYPositions);
  }

  DataModel::Objects::CCaptureCurve x;
  DataModel::Objects::CCaptureCurve y;
  DataModel::Controls::CCurveViewer xViewer{x};
  DataModel::Controls::CCurveViewer yViewer{y};
  DataModel::GUIWidgets::CXYCurvesGraphics graphics{xViewer, yViewer};
  Graphics::CDIBBitmap target;
  std::unique_ptr<Graphics::IDrawSurface> surface;
};

// Arguments: anti-aliased (float coordinates), curve (else dots).
void BM_XYCurvesGraphDraw(benchmark::State& state)
{
  SXYCurvesGraph graph;
  graph.graphics.SetAntiAlias(state.range(0) != 0);
  graph.graphics.SetGraphStyle(state.range(1) != 0 ? DataModel::GUIWidgets::CXYCurvesGraphics::kCurve
                                                   : DataModel::GUIWidgets::CXYCurvesGraphics::kDots);
  for (auto _ : state)
  {
    graph.graphics.Draw(*graph.surface, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kXYPositions);
}
BENCHMARK(BM_XYCurvesGraphDraw)
  ->ArgNames({"float", "curve"})
  ->ArgsProduct({{0, 1}, {0, 1}})
  ->Unit(benchmark::kMicrosecond);

// The baseline: the bare surface polyline or points of the same 1024
// points, computed once. Arguments as above.
void BM_XYCurvesGraphBaseline(benchmark::State& state)
{
  SXYCurvesGraph graph;
  const float w1 = static_cast<float>(kXYGraphSize.width - 1);
  const float h1 = static_cast<float>(kXYGraphSize.height - 1);
  std::vector<C2DPoint> points;
  std::vector<Graphics::C2DFloatPoint> floatPoints;
  for (int i = 0; i < kXYPositions; ++i)
  {
    const float t = static_cast<float>(i) / static_cast<float>(kXYPositions - 1);
    const float px = graph.xViewer.CurvePositionAt(t, false);
    const float py = graph.yViewer.CurvePositionAt(t, false);
    floatPoints.emplace_back(px * w1, static_cast<float>(kXYGraphSize.height) - py * h1 - 1.0f);
    points.emplace_back(static_cast<int>(px * w1 + 0.5f), kXYGraphSize.height - 1 - static_cast<int>(py * h1 + 0.5f));
  }
  graph.surface->SetColor(Graphics::CRGBColor(40, 200, 120));
  const bool antiAliased = state.range(0) != 0;
  const bool curve = state.range(1) != 0;
  for (auto _ : state)
  {
    if (antiAliased)
      curve ? graph.surface->DrawPolyline(floatPoints.data(), kXYPositions)
            : graph.surface->DrawPoints(floatPoints.data(), kXYPositions);
    else
      curve ? graph.surface->DrawPolyline(points.data(), kXYPositions)
            : graph.surface->DrawPoints(points.data(), kXYPositions);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kXYPositions);
}
BENCHMARK(BM_XYCurvesGraphBaseline)
  ->ArgNames({"float", "curve"})
  ->ArgsProduct({{0, 1}, {0, 1}})
  ->Unit(benchmark::kMicrosecond);

// What no drawer of the graph can avoid: the 1024 positions of both curves
// through their viewers, without drawing.
void BM_XYCurvesGraphSamplingOnly(benchmark::State& state)
{
  SXYCurvesGraph graph;
  const float step = 1.0f / static_cast<float>(kXYPositions - 1);
  for (auto _ : state)
  {
    float sum = 0.0f;
    float t = 0.0f;
    for (int i = 0; i < kXYPositions; ++i, t += step)
      sum += graph.xViewer.CurvePositionAt(t, false) + graph.yViewer.CurvePositionAt(t, false);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kXYPositions);
}
BENCHMARK(BM_XYCurvesGraphSamplingOnly)->Unit(benchmark::kMicrosecond);
// A timer-driven colour map: a model surface of a formula, 256 x 128 at one
// cell per pixel, and the 256-pixel scale of its z axis beside it, each
// drawn whole into a 32-bit bitmap surface.
constexpr C2DSize kColorMapSize(256, 128);
constexpr C2DSize kColorScaleSize(256, 16);

struct SColorMapPanel
{
  SColorMapPanel()
  {
    formula.reset(BuildBinaryFunctionFromFormula("sin(x * 6.283) * cos(y * 3.1416) * 0.5 + 0.5", "x", "y"));
    for (DataModel::Objects::CParamInfo* axis :
         {&surface.GetInfo().GetXInfo(), &surface.GetInfo().GetYInfo(), &surface.GetInfo().GetZInfo()})
    {
      axis->SetType(2);
      axis->SetMax(1.0f);
    }
    surface.SetValue(*formula->GetFunction());
    map.GetGraphics()->SetLowColor(Graphics::CRGBColor(0, 0, 128));
    map.GetGraphics()->SetHighColor(Graphics::CRGBColor(255, 255, 0));
    map.GetGraphics()->SetSize(kColorMapSize);
    scale.GetGraphics()->SetLowColor(Graphics::CRGBColor(0, 0, 128));
    scale.GetGraphics()->SetHighColor(Graphics::CRGBColor(255, 255, 0));
    scale.GetGraphics()->SetSize(kColorScaleSize);
  }

  std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> formula;
  DataModel::Objects::CCaptureSurface surface;
  DataModel::GUIWidgets::CGUISurfaceColorMap map{surface};
  DataModel::GUIWidgets::CGUIColorScaleViewer scale{surface.GetInfo().GetZInfo()};
  Graphics::CDIBBitmap target{kColorMapSize, 32};
  std::unique_ptr<Graphics::IDrawSurface> on{target.CreateDrawSurface(false)};
};

// Draws of the drawer once its strip has grown; "allocations" counts the C++
// allocations per draw: those of the surface's stretch alone (a snapshot
// of the strip and its cut-out), none of the drawer's.
void DrawRepeatedly(benchmark::State& state, Graphics::I2DGraphics& drawer, Graphics::IDrawSurface& surface)
{
  drawer.Draw(surface, nullptr);
  Benchmarks::t_countedAllocations = 0;
  for (auto _ : state)
  {
    Benchmarks::t_countingAllocations = true;
    drawer.Draw(surface, nullptr);
    Benchmarks::t_countingAllocations = false;
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] =
    benchmark::Counter(static_cast<double>(Benchmarks::t_countedAllocations), benchmark::Counter::kAvgIterations);
}

void BM_ColorMapDraw(benchmark::State& state)
{
  SColorMapPanel panel;
  DrawRepeatedly(state, *panel.map.GetGraphics(), *panel.on);
  state.SetItemsProcessed(state.iterations() * kColorMapSize.width * kColorMapSize.height);
}
BENCHMARK(BM_ColorMapDraw)->Unit(benchmark::kMillisecond);

void BM_ColorScaleDraw(benchmark::State& state)
{
  SColorMapPanel panel;
  DrawRepeatedly(state, *panel.scale.GetGraphics(), *panel.on);
  state.SetItemsProcessed(state.iterations() * kColorScaleSize.width);
}
BENCHMARK(BM_ColorScaleDraw)->Unit(benchmark::kMicrosecond);

// A pointer event at a point of the widget, as the host hands it on.
struct CPointerEvent : Testing::CFakeEvent
{
  C2DPoint GetPosition() const override { return at; }
  C2DPoint at;
};

constexpr C2DSize kJoystickSize(256, 256);
constexpr C2DSize kJoystickThumb(32, 32);

// A joystick with a 32 x 32 thumb (transparent corners) on a 32-bit
// surface, its thumb held after a press in the middle.
struct SHeldJoystick
{
  SHeldJoystick()
  {
    for (DataModel::Objects::CCaptureParam* param : {&x, &y})
    {
      param->GetParamInfo().SetMax(1.0f);
      param->SetValue(0.5f);
    }
    thumb = Testing::MakePicture(kJoystickThumb.width, kJoystickThumb.height, [](int px, int py) {
      const int dx = px - kJoystickThumb.width / 2;
      const int dy = py - kJoystickThumb.height / 2;
      return dx * dx + dy * dy < 16 * 16 ? 0xFF000000u | 0xC08020u : 0u;
    });
    stick = new DataModel::GUIWidgets::CGUIImageParamJoystick(x, y, z);
    for (int state = 0; state < DataModel::GUIWidgets::CImageJoystickGraphics::kStateCount; ++state)
      stick->GetGraphics()->SetStateImage(state, *thumb, nullptr);
    stick->SetSize(kJoystickSize);
    screen.Add(stick, C2DPoint(0, 0));
    screen.DrawAll(16);
    press.at = C2DPoint(kJoystickSize.width / 2, kJoystickSize.height / 2);
    stick->GetMouseTarget().OnLeftButtonDown(press);
    screen.Repaint();
  }

  DataModel::Objects::CCaptureParam x;
  DataModel::Objects::CCaptureParam y;
  DataModel::Objects::CCaptureParam z;
  std::unique_ptr<Graphics::ISharedImage> thumb;
  // Declared after the parameters and the thumb: the joystick goes first.
  SRepaintedRoot screen{kJoystickSize};
  DataModel::GUIWidgets::CGUIImageParamJoystick* stick = nullptr;
  CPointerEvent press;
};

// One step of a held thumb: a drag event one pixel on (right and back,
// sweeping 64 pixels), then the repaint of the old and the new thumb
// rectangles.
void BM_JoystickDragStepAndRepaint(benchmark::State& state)
{
  SHeldJoystick held;
  CPointerEvent drag;
  drag.at = held.press.at;
  int step = 1;
  for (auto _ : state)
  {
    if (drag.at.x >= held.press.at.x + 32 || drag.at.x <= held.press.at.x - 32)
      step = -step;
    drag.at.x += step;
    held.stick->GetMouseTarget().OnMouseDrag(drag);
    held.screen.Repaint();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JoystickDragStepAndRepaint)->Unit(benchmark::kMicrosecond);

constexpr int kSliderBar = 200;
constexpr C2DSize kSliderThumb(16, 24);

// A horizontal 200-pixel slider (bar images 200 x 16, a 16 x 24 thumb with
// transparent corners) on a 32-bit surface, held after a press at the
// start of its travel.
struct SHeldSlider
{
  SHeldSlider()
  {
    param.GetParamInfo().SetMax(1.0f);
    plain = Testing::MakePicture(kSliderBar, 16, [](int, int) { return 0xFF203040u; });
    selected = Testing::MakePicture(kSliderBar, 16, [](int, int) { return 0xFF4080C0u; });
    thumb = Testing::MakePicture(kSliderThumb.width, kSliderThumb.height, [](int px, int py) {
      const bool corner = (px < 2 || px >= kSliderThumb.width - 2) && (py < 2 || py >= kSliderThumb.height - 2);
      return corner ? 0u : 0xFFE0E0E0u;
    });
    slider = new DataModel::GUIWidgets::CSkinLinearParamSlider(param);
    slider->SetHorizontal(true);
    DataModel::GUIWidgets::CSkinParamLinearSliderGraphics& drawer = *slider->GetGraphics();
    for (int state = 0; state < 4; ++state)
    {
      drawer.GetBarDrawer().GetEmptyCatalog().SetImage(state, *plain, nullptr);
      drawer.GetBarDrawer().GetFilledCatalog().SetImage(state, *selected, nullptr);
      drawer.GetThumbDrawer().GetCatalog().SetImage(state, *thumb, nullptr);
    }
    drawer.GetBarDrawer().AdjustSizeToImages();
    drawer.GetThumbDrawer().AdjustSizeToImages();
    drawer.SetSize(drawer.GetRequiredSize());
    screen.Add(slider, C2DPoint(0, 0));
    screen.DrawAll(16);
    press.at = drawer.GetThumbOffset();
    press.at.x += drawer.GetThumbCenter().x;
    press.at.y += drawer.GetThumbCenter().y;
    slider->GetUserMouseTarget().OnLeftButtonDown(press);
    screen.Repaint();
  }

  DataModel::Objects::CCaptureParam param;
  std::unique_ptr<Graphics::ISharedImage> plain;
  std::unique_ptr<Graphics::ISharedImage> selected;
  std::unique_ptr<Graphics::ISharedImage> thumb;
  // Declared after the parameter and the images: the slider goes first.
  SRepaintedRoot screen{C2DSize(kSliderBar + kSliderThumb.width, kSliderThumb.height)};
  DataModel::GUIWidgets::CSkinLinearParamSlider* slider = nullptr;
  CPointerEvent press;
};

// One step of a held slider: a drag event one pixel on (over the whole
// travel and back), then the repaint it asks for. "drag_allocations" counts
// the C++ allocations of the drag events per step, "allocations" those of
// the whole step (the repaint's walk over the widget tree included).
void BM_SliderDragStepAndRepaint(benchmark::State& state)
{
  SHeldSlider held;
  CPointerEvent drag;
  drag.at = held.press.at;
  int step = 1;
  std::size_t dragAllocations = 0;
  Benchmarks::t_countedAllocations = 0;
  for (auto _ : state)
  {
    if (drag.at.x >= held.press.at.x + kSliderBar - 1 || (step < 0 && drag.at.x <= held.press.at.x))
      step = -step;
    drag.at.x += step;
    const std::size_t before = Benchmarks::t_countedAllocations;
    Benchmarks::t_countingAllocations = true;
    held.slider->GetUserMouseTarget().OnMouseDrag(drag);
    dragAllocations += Benchmarks::t_countedAllocations - before;
    held.screen.Repaint();
    Benchmarks::t_countingAllocations = false;
    benchmark::ClobberMemory();
  }
  state.counters["drag_allocations"] =
    benchmark::Counter(static_cast<double>(dragAllocations), benchmark::Counter::kAvgIterations);
  state.counters["allocations"] =
    benchmark::Counter(static_cast<double>(Benchmarks::t_countedAllocations), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SliderDragStepAndRepaint)->Unit(benchmark::kMicrosecond);

// A grid of 17 positions and 4 subdivisions on each axis over 512 x 256, and
// a 512-pixel ruler of 11 centred labels, each drawn whole into a 32-bit
// bitmap surface. Argument "far": the axes zoomed 10^6 times on a window far
// from their defaults, which the walks reach without stepping there.
constexpr C2DSize kGridSize(512, 256);

struct SGridAndRuler
{
  explicit SGridAndRuler(bool far)
  {
    for (DataModel::Objects::CParamInfo* info : {&xInfo, &yInfo, &rulerInfo})
    {
      info->SetType(2);
      info->SetMax(1.0f);
    }
    for (DataModel::Controls::CParamViewerConfig* axis : {&grid.GetXAxis(), &grid.GetYAxis(), &ruler.GetAxis()})
    {
      axis->SetPositionsCount(axis == &ruler.GetAxis() ? 11 : 17);
      if (far)
      {
        axis->SetZoom(1.0e6f);
        axis->SetOffset(0.9f);
      }
    }
    grid.GetGraphics()->SetXSubdivCount(4);
    grid.GetGraphics()->SetYSubdivCount(4);
    grid.GetGraphics()->SetSize(kGridSize);
    ruler.GetGraphics()->SetSize(C2DSize(kGridSize.width, 20));
    ruler.GetGraphics()->FitHeightToLabels();
  }

  DataModel::Objects::CParamInfo xInfo;
  DataModel::Objects::CParamInfo yInfo;
  DataModel::Objects::CParamInfo rulerInfo;
  DataModel::GUIWidgets::CGUIGrid grid{xInfo, yInfo};
  DataModel::GUIWidgets::CGUIRuler ruler{rulerInfo};
  Graphics::CDIBBitmap target{kGridSize, 32};
  std::unique_ptr<Graphics::IDrawSurface> on{target.CreateDrawSurface(false)};
};

void BM_GridDraw(benchmark::State& state)
{
  SGridAndRuler panel(state.range(0) != 0);
  DrawRepeatedly(state, *panel.grid.GetGraphics(), *panel.on);
}
BENCHMARK(BM_GridDraw)->ArgName("far")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RulerDraw(benchmark::State& state)
{
  SGridAndRuler panel(state.range(0) != 0);
  DrawRepeatedly(state, *panel.ruler.GetGraphics(), *panel.on);
}
BENCHMARK(BM_RulerDraw)->ArgName("far")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);


// A skin's curve display as its elements build it: a 400 x 200 CURVE_GRAPH
// of two sine periods over a GRID of 9 x 5 lines with 4 subdivisions, a
// vertical RULER on its left and a horizontal one under it, on a 32-bit
// surface. A curve animated at the skin's refresh period redraws all of it
// on every tick.
struct SCurveDisplay
{
  SCurveDisplay()
  {
    curve.SetValue(Math::TFunction<&Math::FunctionsLibrary::Sin>());
    curve.GetInfo().GetXInfo().SetMax(12.566371f);
    curve.GetInfo().GetYInfo().SetMin(-1.0f);
    curve.GetInfo().GetYInfo().SetMax(1.0f);
    time.GetParamInfo().SetMax(12.566371f);
    level.GetParamInfo().SetMin(-1.0f);
    level.GetParamInfo().SetMax(1.0f);
    SkinEngine::CSkinModel& model = rig.skin.GetModel();
    model.AddCurve("wave", &curve, 1, 0);
    model.AddCaptureParam("time", &time, 3, 0);
    model.AddCaptureParam("level", &level, 3, 0);
    SkinEngine::CSkinUIElementsHandler::CHandlerState state;
    state.container = &layout;
    state.lightHost = &screen.root;
    rig.handler.SetState(state);
    const bool built =
      rig.Parse(R"(<ROW width="440" height="230">
        <RULER param_info_id="level.info" orientation="vertical" positions_count="5" width="40" height="200"/>
        <COLUMN>
          <LAYER_STACK width="400" height="200">
            <GRID x_param_info_id="time.info" y_param_info_id="level.info" x_positions_count="9"
                  y_positions_count="5" x_subdiv_count="4" y_subdiv_count="4" color="#606060" width="400" height="200"/>
            <CURVE_GRAPH curve_id="wave" color="#40C878" width="400" height="200"/>
          </LAYER_STACK>
          <RULER param_info_id="time.info" positions_count="9" width="400"/>
        </COLUMN></ROW>)") &&
      rig.handler.BuildWidgets();
    layout.Layout(Core::C2DRectangle(0, 0, kCurveDisplaySize.width, kCurveDisplaySize.height));
    if (!built || ShownWidgets() != 4)
      std::fprintf(stderr, "the curve display's skin was refused or laid out empty\n");
  }

  int ShownWidgets()
  {
    int shown = 0;
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(screen.root.GetChildren());
    for (children->First(); !children->IsDone(); children->Next())
    {
      const C2DSize size = children->Current().GetSize();
      shown += size.width > 0 && size.height > 0 ? 1 : 0;
    }
    return shown;
  }
  ~SCurveDisplay() { rig.skin.Clear(); }

  DataModel::Objects::CCaptureCurve curve;
  DataModel::Objects::CCaptureParam time;
  DataModel::Objects::CCaptureParam level;
  static constexpr C2DSize kCurveDisplaySize{440, 230};
  SRepaintedRoot screen{kCurveDisplaySize};
  Layout::CGroupLayoutCell layout{0, 0, 0, 0, 0, 1};
  SkinEngine::Testing::CHandlerRig rig;
};

void BM_CurveDisplayRedraw(benchmark::State& state)
{
  SCurveDisplay display;
  display.screen.DrawAll(0);
  for (auto _ : state)
  {
    display.screen.root.GetRecursiveGraphics().Draw(*display.screen.surface, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurveDisplayRedraw)->Unit(benchmark::kMicrosecond);

// A skin's row of bands as a collection builds it: each band holds a knob
// on a parameter of its own, the parameter's value text and a meter of it;
// the count is read out by a text beside the bands. The pictures are files,
// as a skin's are.
struct SBandRow
{
  SBandRow()
  {
    Testing::WritePicture(rig.folder.Path("knob.png"), 20, 60, [](int, int y) { return 0xFF000000u | (y * 4); });
    Testing::WritePicture(rig.folder.Path("meter.png"), 8, 160, [](int, int y) { return 0xFF002000u | (y / 40 * 60); });
    const std::string path = rig.folder.Write("skin.xml", R"(<ROW width="800" height="60">
        <PARAM_TEXT param_id="band.count" width="30"/>
        <COLLECTION id="band" count="4" max_count="16">
          <PARAM id="$item_id$.gain" min="0" max="1" default="0.5"/>
          <IMAGE_PARAM_KNOB param_id="$item_id$.gain" image="knob.png" images_count="3"/>
          <PARAM_TEXT param_id="$item_id$.gain" width="40"/>
          <IMAGE_PARAM_METER param_id="$item_id$.gain" image="meter.png" images_count="4"/>
        </COLLECTION></ROW>)");
    SkinEngine::CSkinUIElementsHandler::CHandlerState state;
    state.container = &layout;
    state.lightHost = &screen.root;
    rig.handler.SetState(state);
    // Both passes, as a skin window runs them: the declarations make the
    // items' parameters.
    rig.parser.ResetElementHandlers();
    rig.handler.RegisterPreParseHandlers();
    bool built = rig.handler.GetModelFactory().ParseDeclarations(path.c_str());
    rig.parser.ResetElementHandlers();
    rig.handler.RegisterElementHandlers();
    built = rig.parser.Parse(path.c_str()) && rig.handler.BuildWidgets() && built;
    layout.Layout(Core::C2DRectangle(0, 0, kBandRowSize.width, kBandRowSize.height));
    count = SkinEngine::FindObjectById<SkinEngine::IParamObject>(rig.skin.GetModel().GetObjects(), "band.count", false);
    if (!built || count == nullptr || Widgets() != 1 + 3 * 4)
      std::fprintf(stderr, "the band row's skin was refused or built wrong\n");
  }
  ~SBandRow() { rig.skin.Clear(); }

  int Widgets()
  {
    int widgets = 0;
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(screen.root.GetChildren());
    for (children->First(); !children->IsDone(); children->Next())
      ++widgets;
    return widgets;
  }

  static constexpr C2DSize kBandRowSize{800, 60};
  SRepaintedRoot screen{kBandRowSize};
  Layout::CGroupLayoutCell layout{0, 0, 0, 0, 0, 1};
  SkinEngine::Testing::CHandlerRig rig;
  SkinEngine::IParamObject* count = nullptr;
};

// A user adds four bands at once: the count goes from 4 to 8 through the
// model, the new items are built and laid out, and the row is drawn once.
// The way back to 4 is not timed.
void BM_CollectionGrowsFrom4To8Bands(benchmark::State& state)
{
  SBandRow row;
  if (row.count == nullptr)
  {
    state.SkipWithError("no band row");
    return;
  }
  row.screen.DrawAll(0);
  for (auto _ : state)
  {
    row.count->SetValue(8.0f);
    row.screen.root.GetRecursiveGraphics().Draw(*row.screen.surface, nullptr);
    benchmark::ClobberMemory();
    state.PauseTiming();
    if (row.Widgets() != 1 + 3 * 8)
      state.SkipWithError("the bands were not built");
    row.count->SetValue(4.0f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_CollectionGrowsFrom4To8Bands)->Unit(benchmark::kMillisecond);
} // namespace

// The system colours are the application's, which needs an X display; the
// test command gives the benchmarks one.
int main(int argc, char** argv)
{
  return Tessel::Benchmarks::RunWithApplication("bench_skin_widgets", argc, argv);
}
