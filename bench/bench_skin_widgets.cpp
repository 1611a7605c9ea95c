#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "bench/CocoaBenchmarkMain.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "gui/LightWidgets/CGraphicsLightWidget.h"
#include "tests/gui/GUI/CRecordingHost.h"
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

} // namespace

// The system colours are the application's, which needs an X display; the
// test command gives the benchmarks one.
int main(int argc, char** argv)
{
  return Tessel::Benchmarks::RunWithApplication("bench_skin_widgets", argc, argv);
}
