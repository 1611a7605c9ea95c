#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "bench/CocoaBenchmarkMain.h"
#include "bench/PostedPointer.h"
#include "bench/ServerPointer.h"
#include "gui/cocoa/CWidget.h"
#include "tests/graphics/TestPictures.h"
#include "tests/platform/cocoa/CXPointer.h"

using namespace Tessel;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 800;
constexpr int kKnobSide = 8;
constexpr int kKnobsPerRow = 100;

// The host's view the skins open in.
class CHostWidget : public GUI::CWidget
{
public:
  bool CreateInWidget(GUI::IWidget& parent) override { return CreateViewInParent(parent); }
};

bool WriteText(const std::string& path, const std::string& text)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// count knobs on one parameter, in rows of a hundred; with hover, each
// shows a picture of its own while the pointer is over it.
std::string KnobsSkin(int count, bool hover = false)
{
  const std::string element = hover ? R"(<IMAGE_PARAM_KNOB param_id="gain" image="knob.png" image_hover="knob_hover.png" images_count="3"/>)"
                                 : R"(<IMAGE_PARAM_KNOB param_id="gain" image="knob.png" images_count="3"/>)";
  std::string text = R"(<SKIN background_color="#000000" width=")" + std::to_string(kWidth) + R"(" height=")" +
                     std::to_string(kHeight) + R"(">
  <PARAM id="gain" min="0" max="10" default="5"/>
  <COLUMN h_position="0" v_position="0">
)";
  for (int row = 0; row * kKnobsPerRow < count; ++row)
  {
    text += "    <ROW>";
    for (int knob = row * kKnobsPerRow; knob < count && knob < (row + 1) * kKnobsPerRow; ++knob)
      text += element;
    text += "</ROW>\n";
  }
  return text + "  </COLUMN>\n</SKIN>\n";
}

// A collection of count items, each a knob on a parameter of its own.
std::string CollectionSkin(int count)
{
  return R"(<SKIN background_color="#000000" width=")" + std::to_string(kWidth) + R"(" height=")" +
         std::to_string(kHeight) + R"(">
  <LAYER_STACK width=")" + std::to_string(kWidth) + R"(" height=")" + std::to_string(kHeight) + R"(">
    <ROW h_position="0" v_position="0">
      <COLLECTION id="band" count=")" + std::to_string(count) + R"(">
        <PARAM id="$item_id$.gain" min="0" max="10" default="5"/>
        <IMAGE_PARAM_KNOB param_id="$item_id$.gain" image="knob.png" images_count="3"/>
      </COLLECTION>
    </ROW>
  </LAYER_STACK>
</SKIN>
)";
}

// A window holding the host's view and a scratch folder with the knob's
// picture and the skins, written as they are asked for: made once.
struct SScaleHost
{
  SScaleHost()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchscaleXXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
      folder = pattern;
    pictures = Tessel::Testing::WritePicture(folder + "/knob.png", kKnobSide, 3 * kKnobSide, [](int, int y) {
      return 0xFF000000u | (y < kKnobSide ? 0xFF0000u : y < 2 * kKnobSide ? 0x00FF00u : 0x0000FFu);
    }) && Tessel::Testing::WritePicture(folder + "/knob_hover.png", kKnobSide, 3 * kKnobSide, [](int, int) {
      return 0xFFFFFFFFu;
    });
    window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, kWidth, kHeight)
                                         styleMask:NSTitledWindowMask
                                           backing:NSBackingStoreBuffered
                                             defer:NO];
    [window setReleasedWhenClosed:NO];
    host.SetSize(Core::C2DSize(kWidth, kHeight));
    hosted = host.CreateViewInNativeParent(reinterpret_cast<GUI::NativeViewHandle>([window contentView]));
    [window orderFront:nil];
  }
  ~SScaleHost()
  {
    [window close];
    [window release];
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // The skin's path; empty when it could not be written.
  std::string Skin(const std::string& name, const std::string& text)
  {
    const std::string path = folder + "/" + name;
    return WriteText(path, text) ? path : std::string();
  }

  std::string folder;
  bool pictures = false;
  NSWindow* window = nil;
  CHostWidget host;
  bool hosted = false;
};

SScaleHost& ScaleHost()
{
  static SScaleHost* s_host = [] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    auto* host = new SScaleHost;
    [pool release];
    return host;
  }();
  return *s_host;
}

// The skin pre-parsed and built in a new skin window, as the editor opens
// one; null when it did not load.
std::unique_ptr<SkinEngine::CGUISkinWindow> Build(const std::string& path)
{
  auto skin = std::make_unique<SkinEngine::CGUISkinWindow>();
  if (skin->PreParse(path.c_str()) == nullptr || !skin->LoadSkin(ScaleHost().host, path.c_str(), true) ||
      skin->GetNativeView() == nullptr)
    return nullptr;
  return skin;
}

// The process's minor page faults so far: first touches of fresh memory,
// which cost this machine's kernel several microseconds each.
double MinorFaults()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt);
}

// Builds (build true) or tears down a skin of the text, timing only that
// step; each iteration builds a new skin window and destroys it.
// "faults": the minor page faults of the timed step, per iteration;
// "heap_bytes": what a build leaves allocated on the heap.
void BuildOrTearDown(benchmark::State& state, const std::string& name, const std::string& text, bool build)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SScaleHost& host = ScaleHost();
  const std::string path = host.Skin(name, text);
  if (!host.hosted || !host.pictures || path.empty())
  {
    state.SkipWithError("no window or no skin");
    [pool release];
    return;
  }
  double faults = 0, heap = 0;
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    if (!build)
      state.PauseTiming();
    double before = MinorFaults();
    const std::size_t heapBefore = mallinfo2().uordblks;
    std::unique_ptr<SkinEngine::CGUISkinWindow> skin = Build(path);
    if (skin == nullptr)
    {
      state.SkipWithError("the skin did not load");
      if (!build)
        state.ResumeTiming();
      [framePool release];
      break;
    }
    if (build)
    {
      faults += MinorFaults() - before;
      heap += static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore);
      state.PauseTiming();
    }
    else
    {
      state.ResumeTiming();
      before = MinorFaults();
    }
    skin.reset();
    if (build)
      state.ResumeTiming();
    else
      faults += MinorFaults() - before;
    [framePool release];
  }
  state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
  if (build)
    state.counters["heap_bytes"] = benchmark::Counter(heap, benchmark::Counter::kAvgIterations);
  [pool release];
}

// A skin of n knobs built in a new skin window up to its first layout (no
// frame drawn): parse, model, widgets, layout, invalidations.
void BM_KnobSkinBuild(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  BuildOrTearDown(state, "knobs" + std::to_string(count) + ".xml", KnobsSkin(count), true);
}
BENCHMARK(BM_KnobSkinBuild)
  ->RangeMultiplier(10)
  ->Range(10, 10000)
  ->UseRealTime()
  ->MeasureProcessCPUTime()
  ->Unit(benchmark::kMillisecond);

// The same skin torn down: its window destroyed with everything it built.
void BM_KnobSkinTeardown(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  BuildOrTearDown(state, "knobs" + std::to_string(count) + ".xml", KnobsSkin(count), false);
}
BENCHMARK(BM_KnobSkinTeardown)
  ->RangeMultiplier(10)
  ->Range(10, 10000)
  ->UseRealTime()
  ->MeasureProcessCPUTime()
  ->Unit(benchmark::kMillisecond);

// A skin whose collection holds n items (a parameter and a knob each) torn
// down: the items leave through the model while the skin comes apart.
void BM_CollectionSkinTeardown(benchmark::State& state)
{
  const int count = static_cast<int>(state.range(0));
  BuildOrTearDown(state, "collection" + std::to_string(count) + ".xml", CollectionSkin(count), false);
}
BENCHMARK(BM_CollectionSkinTeardown)
  ->Arg(100)
  ->Arg(200)
  ->Arg(400)
  ->Arg(1000)
  ->UseRealTime()
  ->MeasureProcessCPUTime()
  ->Unit(benchmark::kMillisecond);

// A pointer move over a skin of n knobs, posted to the window and handed
// to it by the application: each move is hit-tested from the top of the
// knobs down to the first one, added first, which it lands on (no hover
// change, nothing redrawn). What a move costs whatever the skin's size is
// the event's road; what grows with n is the hit test.
void BM_KnobSkinPointerMoveHitTest(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SScaleHost& host = ScaleHost();
  const int count = static_cast<int>(state.range(0));
  const std::string path = host.Skin("knobs" + std::to_string(count) + ".xml", KnobsSkin(count));
  std::unique_ptr<SkinEngine::CGUISkinWindow> skin;
  if (host.hosted && host.pictures && !path.empty())
    skin = Build(path);
  if (skin == nullptr)
  {
    state.SkipWithError("no window or no skin");
    [pool release];
    return;
  }
  NSWindow* window = host.window;
  [window displayIfNeeded];
  NSView* view = reinterpret_cast<NSView*>(skin->GetNativeView());
  const NSPoint points[2] = {Tessel::Benchmarks::InWindow(view, 2.5, 2.5), Tessel::Benchmarks::InWindow(view, 5.5, 5.5)};
  int next = 0;
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    Tessel::Benchmarks::PostMoveAndHandle(window, points[next]);
    next = 1 - next;
    [window displayIfNeeded];
    [framePool release];
  }
  skin.reset();
  [pool release];
}
BENCHMARK(BM_KnobSkinPointerMoveHitTest)
  ->RangeMultiplier(10)
  ->Range(10, 10000)
  ->UseRealTime()
  ->MeasureProcessCPUTime()
  ->Unit(benchmark::kMicrosecond);

// The real pointer moved by the X server (XTEST), as a hand moves it, over
// a skin of n knobs in rows of a hundred: with hover 0 between two bare
// spots of the background below them (nothing to redraw), with hover 1
// between a bare spot and the first knob added, the lowest of all (its hover
// picture drawn and taken back). Both find what is under the pointer among
// every knob; the figure at 10 knobs is the event's road. Process CPU per
// move, every thread, the faking client's round trip included.
void BM_KnobSkinPointerMoveThroughTheXServer(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SScaleHost& host = ScaleHost();
  const int count = static_cast<int>(state.range(0));
  const bool hover = state.range(1) != 0;
  const std::string path = host.Skin("hoverknobs" + std::to_string(count) + ".xml", KnobsSkin(count, true));
  std::unique_ptr<SkinEngine::CGUISkinWindow> skin;
  if (host.hosted && host.pictures && !path.empty())
    skin = Build(path);
  Platform::Cocoa::Testing::CXPointer pointer{Platform::Cocoa::Testing::CXPointer::SOutsideTests{}};
  if (skin == nullptr || !pointer.IsAvailable())
  {
    state.SkipWithError(skin == nullptr ? "no window or no skin" : "no XTEST");
    skin.reset();
    [pool release];
    return;
  }
  NSWindow* window = host.window;
  Benchmarks::DrawUntilDone(window);
  NSView* view = reinterpret_cast<NSView*>(skin->GetNativeView());
  const NSPoint points[2] = {Benchmarks::InWindow(view, 12.5, kHeight - 10.5),
                             hover ? Benchmarks::InWindow(view, 4.5, 4.5)
                                   : Benchmarks::InWindow(view, 20.5, kHeight - 4.5)};
  // The first moves into the window set what the next ones find.
  for (int i = 0; i < 4; ++i)
  {
    pointer.MoveTo(window, points[i % 2].x, points[i % 2].y);
    Benchmarks::HandleMoveTo(window, points[i % 2]);
  }
  int next = 0;
  for (auto _ : state)
  {
    pointer.MoveTo(window, points[next].x, points[next].y);
    if (!Benchmarks::HandleMoveTo(window, points[next]))
    {
      state.SkipWithError("a move did not arrive");
      break;
    }
    next = 1 - next;
  }
  skin.reset();
  [pool release];
}
// Rows of a hundred 8-pixel knobs: 5,000 leave the background's lowest
// rows bare.
BENCHMARK(BM_KnobSkinPointerMoveThroughTheXServer)
  ->ArgNames({"knobs", "hover"})
  ->ArgsProduct({{10, 1000, 5000}, {0, 1}})
  ->UseRealTime()
  ->MeasureProcessCPUTime()
  ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  return Benchmarks::RunWithApplication("bench_skin_scale", argc, argv);
}
