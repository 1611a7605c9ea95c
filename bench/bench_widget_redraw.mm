#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/CocoaBenchmarkMain.h"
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

// One full redraw of an 800 x 600 widget: the bridge's image cleared, the
// drawer painted through a surface over it (directly, or into the back
// buffer and from there onto the surface: range 2), and the image
// composited into the window.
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
  [view display];
  for (auto _ : state)
    [view display];
  widget.reset();
  [window close];
  [pool release];
}
BENCHMARK(BM_WidgetRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

// Windows need an X display; the test command gives the benchmarks one.
int main(int argc, char** argv)
{
  return Tessel::Benchmarks::RunWithApplication("bench_widget_redraw", argc, argv);
}
