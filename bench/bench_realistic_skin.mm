#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "bench/CocoaBenchmarkMain.h"
#include "gui/cocoa/CWidget.h"
#include "tests/Tessel/SkinEngine/UI/CPhaserInstance.h"
#include "tests/Tessel/SkinEngine/UI/RealisticSkin.h"

using namespace Tessel;
namespace Skin = Tessel::SkinEngine::Testing::RealisticSkin;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The host's view the skin opens in.
class CHostWidget : public GUI::CWidget
{
public:
  bool CreateInWidget(GUI::IWidget& parent) override { return CreateViewInParent(parent); }
};

// A window holding the host's view, the phaser's core whose parameters the
// skin binds to, and the realistic skin written twice into a scratch
// folder, with and without its 3D view: made once, for every opening of the
// process.
struct SSkinHost
{
  SSkinHost()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchrealisticXXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
      folder = pattern;
    std::filesystem::create_directories(folder + "/3d");
    flat = Skin::WriteRealisticSkin(folder, false);
    with3D = Skin::WriteRealisticSkin(folder + "/3d", true);
    window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, Skin::kWidth, Skin::kHeight)
                                         styleMask:NSTitledWindowMask
                                           backing:NSBackingStoreBuffered
                                             defer:NO];
    [window setReleasedWhenClosed:NO];
    host.SetSize(Core::C2DSize(Skin::kWidth, Skin::kHeight));
    hosted = host.CreateViewInNativeParent(reinterpret_cast<GUI::NativeViewHandle>([window contentView]));
    [window orderFront:nil];
  }
  ~SSkinHost()
  {
    [window close];
    [window release];
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::string folder;
  std::string flat;
  std::string with3D;
  SkinEngine::Testing::CPhaserInstance phaser;
  NSWindow* window = nil;
  CHostWidget host;
  bool hosted = false;
};

// Made inside a pool of its own: the window and the skins' files are made
// before any benchmark runs.
std::unique_ptr<SSkinHost> MakeSkinHost()
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  auto host = std::make_unique<SSkinHost>();
  [pool release];
  return host;
}

SSkinHost& SkinHost()
{
  static const std::unique_ptr<SSkinHost> s_host = MakeSkinHost();
  return *s_host;
}

// The wall time of each step of openings, in milliseconds, summed.
struct SSteps
{
  double preParse = 0, publish = 0, build = 0, firstFrame = 0, unload = 0;

  // Per iteration, as counters of the benchmark; "open_ms" is what the user
  // waits for: pre-parse, publication, build and first frame.
  void Report(benchmark::State& state) const
  {
    const auto average = [](double ms) { return benchmark::Counter(ms, benchmark::Counter::kAvgIterations); };
    state.counters["pre_parse_ms"] = average(preParse);
    state.counters["publish_ms"] = average(publish);
    state.counters["build_ms"] = average(build);
    state.counters["first_frame_ms"] = average(firstFrame);
    state.counters["open_ms"] = average(preParse + publish + build + firstFrame);
    state.counters["unload_ms"] = average(unload);
  }
};

// Opens the skin as the editor does, up to its first frame on screen,
// adding each step's time; false when it did not load.
bool Open(SkinEngine::CGUISkinWindow& skin, const std::string& path, SSteps& steps)
{
  SSkinHost& host = SkinHost();
  const Clock::time_point start = Clock::now();
  SkinEngine::ISkinModelExposure* exposure = skin.PreParse(path.c_str());
  if (exposure == nullptr)
    return false;
  const Clock::time_point preParsed = Clock::now();
  host.phaser.Publish(skin, *exposure);
  const Clock::time_point published = Clock::now();
  if (!skin.LoadSkin(host.host, path.c_str(), true) || skin.GetNativeView() == nullptr)
    return false;
  const Clock::time_point built = Clock::now();
  [host.window displayIfNeeded];
  const Clock::time_point drawn = Clock::now();
  steps.preParse += Ms(start, preParsed);
  steps.publish += Ms(preParsed, published);
  steps.build += Ms(published, built);
  steps.firstFrame += Ms(built, drawn);
  return true;
}

bool HostReady(benchmark::State& state)
{
  const bool ready = SkinHost().hosted && !SkinHost().flat.empty() && !SkinHost().with3D.empty();
  if (!ready)
    state.SkipWithError("no window or no skin");
  return ready;
}

// A first opening: a new skin window each time (its pictures decoded anew,
// nothing of an earlier opening kept), opened and unloaded.
void FirstOpenings(benchmark::State& state, const std::string& path)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SSteps steps;
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    auto skin = std::make_unique<SkinEngine::CGUISkinWindow>();
    if (!Open(*skin, path, steps))
      state.SkipWithError("the skin did not load");
    const Clock::time_point start = Clock::now();
    skin.reset();
    steps.unload += Ms(start, Clock::now());
    [framePool release];
  }
  steps.Report(state);
  [pool release];
}

// The realistic skin without its 3D view, opened in a new skin window.
void BM_RealisticSkinFirstOpening(benchmark::State& state)
{
  if (HostReady(state))
    FirstOpenings(state, SkinHost().flat);
}
BENCHMARK(BM_RealisticSkinFirstOpening)->Unit(benchmark::kMillisecond);

// The same skin window opened again after its view was closed, as when the
// user closes and opens the editor: the state kept, the skin built anew.
void BM_RealisticSkinReopening(benchmark::State& state)
{
  if (!HostReady(state))
    return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  auto skin = std::make_unique<SkinEngine::CGUISkinWindow>();
  SSteps steps;
  if (!Open(*skin, SkinHost().flat, steps))
    state.SkipWithError("the skin did not load");
  steps = SSteps();
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    const Clock::time_point start = Clock::now();
    skin->Destroy();
    steps.unload += Ms(start, Clock::now());
    if (!Open(*skin, SkinHost().flat, steps))
      state.SkipWithError("the skin did not load");
    [framePool release];
  }
  steps.Report(state);
  skin.reset();
  [pool release];
}
BENCHMARK(BM_RealisticSkinReopening)->Unit(benchmark::kMillisecond);

// With its 3D view: the difference to the first is the OpenGL context and
// the 3D objects, the driver's cost more than the skin's; a few runs.
void BM_RealisticSkinWith3DFirstOpening(benchmark::State& state)
{
  if (HostReady(state))
    FirstOpenings(state, SkinHost().with3D);
}
BENCHMARK(BM_RealisticSkinWith3DFirstOpening)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return Benchmarks::RunWithApplication("bench_realistic_skin", argc, argv);
}
