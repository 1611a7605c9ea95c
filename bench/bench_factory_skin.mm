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
#include "tests/rtas/FactorySkinRig.h"

using namespace Tessel;
namespace Skin = Tessel::Testing::FactorySkin;

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 320;

// The plug-in module of this build: $TESSEL_PLUGIN_MODULE, else the one built
// beside the benchmarks (<build>/rtas next to <build>/bench).
std::filesystem::path ModulePath()
{
  if (const char* path = std::getenv("TESSEL_PLUGIN_MODULE"))
    return path;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "rtas" / "QuorvaneStereoPhaser.so";
}

// The host's view the editor opens in.
class CHostWidget : public GUI::CWidget
{
public:
  bool CreateInWidget(GUI::IWidget& parent) override { return CreateViewInParent(parent); }
};

// A window holding the host's view, a hosted phaser over the built data
// folder with its global settings in a scratch folder, and the built-in
// actions: made once, for every opening of the process.
struct SEditorHost
{
  SEditorHost()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchskinXXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
      user = pattern;
    phaser = std::make_unique<Skin::CHostedPhaser>(Skin::DataFolderOf(ModulePath()), user);
    window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, kWidth, kHeight)
                                         styleMask:NSTitledWindowMask
                                           backing:NSBackingStoreBuffered
                                             defer:NO];
    [window setReleasedWhenClosed:NO];
    host.SetSize(Core::C2DSize(kWidth, kHeight));
    hosted = host.CreateViewInNativeParent(reinterpret_cast<GUI::NativeViewHandle>([window contentView]));
    [window orderFront:nil];
  }
  ~SEditorHost()
  {
    [window close];
    [window release];
    phaser.reset();
    std::error_code ignored;
    std::filesystem::remove_all(user, ignored);
  }

  std::filesystem::path user;
  std::unique_ptr<Skin::CHostedPhaser> phaser;
  Skin::CBuiltInActions actions;
  NSWindow* window = nil;
  CHostWidget host;
  bool hosted = false;
};

SEditorHost& EditorHost()
{
  static SEditorHost s_host;
  return s_host;
}

// Whether the window and the instance are there; the benchmark is skipped
// with a message when not.
bool EditorHostReady(benchmark::State& state)
{
  const bool ready = EditorHost().hosted && EditorHost().phaser->GetConnections() != nullptr;
  if (!ready)
    state.SkipWithError("no editor host");
  return ready;
}

// Builds the factory skin as the editor does and draws its first frame;
// adds the wall time of the build and of the drawing, in milliseconds, to
// the two figures.
bool OpenUpToTheFirstFrame(SkinEngine::CGUISkinWindow& skin, double& buildMs, double& drawMs)
{
  SEditorHost& host = EditorHost();
  const std::string path = (Skin::DataFolderOf(ModulePath()) / "Skins" / "default.xml").string();
  const auto start = std::chrono::steady_clock::now();
  if (!Skin::LoadAsTheEditorDoes(skin, host.host, path, host.phaser->GetConnections(), host.actions) ||
      skin.GetNativeView() == nullptr)
    return false;
  const auto built = std::chrono::steady_clock::now();
  [host.window displayIfNeeded];
  const auto drawn = std::chrono::steady_clock::now();
  buildMs += std::chrono::duration<double, std::milli>(built - start).count();
  drawMs += std::chrono::duration<double, std::milli>(drawn - built).count();
  return true;
}

// The build's and the drawing's share of an opening, per iteration.
void ReportShares(benchmark::State& state, double buildMs, double drawMs)
{
  state.counters["build_ms"] = benchmark::Counter(buildMs, benchmark::Counter::kAvgIterations);
  state.counters["draw_ms"] = benchmark::Counter(drawMs, benchmark::Counter::kAvgIterations);
}

// The factory skin opened in the editor's skin window over the plug-in core,
// up to its first frame on screen: the first opening of the process (run
// once, first: the pictures, fonts and parser are cold), then a reopening
// as when the user closes and opens the editor again (the view destroyed,
// the skin built anew in the same skin window).
void BM_FactorySkinFirstOpening(benchmark::State& state)
{
  if (!EditorHostReady(state))
    return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  std::unique_ptr<SkinEngine::CGUISkinWindow> skin;
  double buildMs = 0, drawMs = 0;
  for (auto _ : state)
  {
    skin = std::make_unique<SkinEngine::CGUISkinWindow>();
    if (!OpenUpToTheFirstFrame(*skin, buildMs, drawMs))
      state.SkipWithError("the factory skin did not load");
  }
  ReportShares(state, buildMs, drawMs);
  skin.reset();
  [pool release];
}
BENCHMARK(BM_FactorySkinFirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FactorySkinReopening(benchmark::State& state)
{
  if (!EditorHostReady(state))
    return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  auto skin = std::make_unique<SkinEngine::CGUISkinWindow>();
  double buildMs = 0, drawMs = 0;
  if (!OpenUpToTheFirstFrame(*skin, buildMs, drawMs))
    state.SkipWithError("the factory skin did not load");
  buildMs = drawMs = 0;
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    skin->Destroy();
    if (!OpenUpToTheFirstFrame(*skin, buildMs, drawMs))
      state.SkipWithError("the factory skin did not load");
    [framePool release];
  }
  ReportShares(state, buildMs, drawMs);
  skin.reset();
  [pool release];
}
BENCHMARK(BM_FactorySkinReopening)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return Benchmarks::RunWithApplication("bench_factory_skin", argc, argv);
}
