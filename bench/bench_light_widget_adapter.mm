#include <benchmark/benchmark.h>

#include <memory>

#include "bench/CocoaBenchmarkMain.h"
#include "graphics/CColorDrawer.h"
#include "gui/LightWidgets/CGraphicsLightWidget.h"
#include "gui/cocoa/CDummyEvent.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"

using namespace Tessel;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

// A pointer move with no button or modifier down, at a position in the host.
class CMoveEvent : public GUI::IMouseEvent, public GUI::Private::CDummyEvent
{
public:
  explicit CMoveEvent(const C2DPoint& position) : m_position(position) {}

  GUI::INativeEvent& GetNativeEvent() const override { return CDummyEvent::GetNativeEvent(); }
  C2DPoint GetPosition() const override { return m_position; }
  bool IsModifierDown(int) const override { return false; }
  bool IsButtonDown(int) const override { return false; }
  bool IsAnyButtonDown() const override { return false; }

private:
  C2DPoint m_position;
};

constexpr C2DSize kCell(20, 20);
constexpr int kColumns = 25;

std::unique_ptr<GUI::LightWidgets::CGraphicsLightWidget> ColourWidget(const C2DRectangle& rectangle)
{
  auto widget = std::make_unique<GUI::LightWidgets::CGraphicsLightWidget>(
    new Graphics::CColorDrawer(Core::CRGBColor(0x20, 0x80, 0xC0), true), true);
  widget->SetSize(C2DSize(rectangle.width, rectangle.height));
  widget->SetPosition(C2DPoint(rectangle.x, rectangle.y));
  return widget;
}

// An adapter (no view: only the routing is measured) over a root holding
// range(0) light widgets in rows of 25 cells, and 1,000 pointer moves to and
// fro over the last ten of them, the topmost, as over a skin's controls
// added after its panels: each move leaves one widget and enters the next.
// The hit test walks only the siblings above the point, so the cost of a
// move is the same in a tree of 50 widgets as in one of 5,000.
void BM_AdapterMouseMoves(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  const int rows = (count + kColumns - 1) / kColumns;
  auto root = ColourWidget(C2DRectangle(0, 0, kColumns * kCell.width, rows * kCell.height));
  root->SetHitTestEnabled(false);
  for (int i = 0; i < count; ++i)
    root->AddChild(
      ColourWidget(C2DRectangle((i % kColumns) * kCell.width, (i / kColumns) * kCell.height, kCell.width, kCell.height))
        .release(),
      true);
  GUI::CLightWidgetAdapter adapter(root.get(), false);
  GUI::IMouseTarget& target = adapter.GetMouseTarget();
  for (auto _ : state)
  {
    for (int move = 0; move < 1000; ++move)
    {
      const int i = count - 1 - move % 20 / 2;
      target.OnMouseMove(CMoveEvent(C2DPoint((i % kColumns) * kCell.width + 5 + move % 2 * 5,
                                             (i / kColumns) * kCell.height + 10)));
    }
  }
  // Seconds per move.
  state.counters["per_move"] =
    benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdapterMouseMoves)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

// Windows need an X display; the test command gives the benchmarks one.
int main(int argc, char** argv)
{
  return Tessel::Benchmarks::RunWithApplication("bench_light_widget_adapter", argc, argv);
}
