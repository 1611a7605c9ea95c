#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "bench/CocoaBenchmarkMain.h"
#include "bench/CountedAllocations.h"
#include "graphics/CColorDrawer.h"
#include "gui/cocoa/CWidget.h"

using namespace Tessel;

namespace {

// A plain widget painting one colour.
class CColourWidget : public GUI::CWidget
{
public:
  CColourWidget() : m_colour(Core::CRGBColor(0x20, 0x80, 0xC0), true) {}
  bool CreateInWidget(GUI::IWidget& parent) override { return CreateViewInParent(parent); }
  Graphics::I2DGraphics* GetGraphics() override { return &m_colour; }

private:
  Graphics::CColorDrawer m_colour;
};

// A redraw of an 800 x 600 widget: the drawer painted through a surface
// over the bridge's image (directly: range 1, or into the back buffer and
// from there into the image: range 2), and the image composited into the
// window; all of it (second range 0) or a 64 x 64 rectangle in the middle,
// as when a knob turns. CPU time is the process's; wall time includes
// what the X server does before the next redraw can start.
void BM_WidgetRedraw(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSWindow* window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, 800, 600)
                                                 styleMask:NSBorderlessWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
  [window setReleasedWhenClosed:YES];
  auto widget = std::make_unique<CColourWidget>();
  widget->SetSize(Core::C2DSize(800, 600));
  widget->SetOffscreenType(static_cast<int>(state.range(0)));
  if (!widget->CreateViewInNativeParent(reinterpret_cast<GUI::NativeViewHandle>([window contentView])))
  {
    state.SkipWithError("no view");
    return;
  }
  [window orderFront:nil];
  NSView* view = reinterpret_cast<NSView*>(widget->GetNativeView());
  const double side = static_cast<double>(state.range(1));
  const NSRect dirty = side > 0 ? NSMakeRect(400 - side / 2, 300 - side / 2, side, side) : [view bounds];
  [view display];
  std::size_t allocations = 0;
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    Benchmarks::t_countingAllocations = true;
    [view displayRect:dirty];
    Benchmarks::t_countingAllocations = false;
    [framePool release];
  }
  allocations = Benchmarks::t_countedAllocations;
  Benchmarks::t_countedAllocations = 0;
  state.counters["allocations"] =
    benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  widget.reset();
  [window close];
  [pool release];
}
BENCHMARK(BM_WidgetRedraw)
  ->ArgNames({"offscreen", "side"})
  ->Args({1, 0})
  ->Args({2, 0})
  ->Args({1, 64})
  ->Args({2, 64})
  ->MeasureProcessCPUTime()
  ->Unit(benchmark::kMicrosecond);

} // namespace

// Windows need an X display; the test command gives the benchmarks one.
int main(int argc, char** argv)
{
  return Tessel::Benchmarks::RunWithApplication("bench_widget_redraw", argc, argv);
}
