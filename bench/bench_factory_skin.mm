#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

// A window holding the host's view and a hosted phaser over the built data
// folder, with its global settings in a scratch folder: made once, for
// every opening of the process.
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
    // The instance deletes its editor, whose views are in the host's.
    phaser.reset();
    [window close];
    [window release];
    std::error_code ignored;
    std::filesystem::remove_all(user, ignored);
  }

  std::filesystem::path user;
  std::unique_ptr<Skin::CHostedPhaser> phaser;
  NSWindow* window = nil;
  CHostWidget host;
  bool hosted = false;
};

SEditorHost& EditorHost()
{
  static SEditorHost s_host;
  return s_host;
}

// The instance's editor when the window and the instance are there and the
// factory skin is on disk (a missing one would make the editor ask the user
// for another); otherwise null, and the benchmark is skipped with a message.
Audio::Plugin::CAudioPluginSkinGUI* ReadyEditor(benchmark::State& state)
{
  const std::filesystem::path skin = Skin::DataFolderOf(ModulePath()) / "Skins" / "default.xml";
  Audio::Plugin::CAudioPluginSkinGUI* editor = EditorHost().phaser->GetEditor();
  if (!EditorHost().hosted || editor == nullptr || !std::filesystem::exists(skin))
  {
    state.SkipWithError("no editor host");
    return nullptr;
  }
  return editor;
}

// Opens the editor in the host's view as a host does (its factory skin
// built: pre-parse, publication, load), shows it and draws its first frame;
// adds the wall time of the opening and of the drawing, in milliseconds, to
// the two figures.
bool OpenUpToTheFirstFrame(Audio::Plugin::CAudioPluginSkinGUI& editor, double& openMs, double& drawMs)
{
  SEditorHost& host = EditorHost();
  const auto start = std::chrono::steady_clock::now();
  if (!editor.Open(host.host.GetNativeView()) || !editor.GetSkinWindow().IsLoaded())
    return false;
  editor.SetVisible(true);
  const auto opened = std::chrono::steady_clock::now();
  [host.window displayIfNeeded];
  const auto drawn = std::chrono::steady_clock::now();
  openMs += std::chrono::duration<double, std::milli>(opened - start).count();
  drawMs += std::chrono::duration<double, std::milli>(drawn - opened).count();
  return true;
}

// The opening's and the drawing's share of an opening, per iteration.
void ReportShares(benchmark::State& state, double openMs, double drawMs)
{
  state.counters["open_ms"] = benchmark::Counter(openMs, benchmark::Counter::kAvgIterations);
  state.counters["draw_ms"] = benchmark::Counter(drawMs, benchmark::Counter::kAvgIterations);
}

// The plug-in's editor opened over the plug-in core with the factory skin,
// up to its first frame on screen: the first opening of the process (run
// once, first: the pictures, fonts and parser are cold), then a reopening
// as when the user closes and opens the editor again (its views destroyed,
// the skin built anew).
void BM_FactorySkinFirstOpening(benchmark::State& state)
{
  Audio::Plugin::CAudioPluginSkinGUI* editor = ReadyEditor(state);
  if (editor == nullptr)
    return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  double openMs = 0, drawMs = 0;
  for (auto _ : state)
  {
    if (!OpenUpToTheFirstFrame(*editor, openMs, drawMs))
      state.SkipWithError("the factory skin did not load");
  }
  ReportShares(state, openMs, drawMs);
  editor->Close();
  [pool release];
}
BENCHMARK(BM_FactorySkinFirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FactorySkinReopening(benchmark::State& state)
{
  Audio::Plugin::CAudioPluginSkinGUI* editor = ReadyEditor(state);
  if (editor == nullptr)
    return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  double openMs = 0, drawMs = 0;
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    if (!OpenUpToTheFirstFrame(*editor, openMs, drawMs))
      state.SkipWithError("the factory skin did not load");
    state.PauseTiming();
    editor->Close();
    state.ResumeTiming();
    [framePool release];
  }
  ReportShares(state, openMs, drawMs);
  [pool release];
}
BENCHMARK(BM_FactorySkinReopening)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return Benchmarks::RunWithApplication("bench_factory_skin", argc, argv);
}
