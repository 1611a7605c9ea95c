#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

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

// Builds the factory skin as the editor does and draws its first frame.
bool OpenUpToTheFirstFrame(SkinEngine::CGUISkinWindow& skin)
{
  SEditorHost& host = EditorHost();
  const std::string path = (Skin::DataFolderOf(ModulePath()) / "Skins" / "default.xml").string();
  if (!Skin::LoadAsTheEditorDoes(skin, host.host, path, host.phaser->GetConnections(), host.actions) ||
      skin.GetNativeView() == nullptr)
    return false;
  [host.window displayIfNeeded];
  return true;
}

// The factory skin opened in the editor's skin window over the plug-in core,
// up to its first frame on screen: the first opening of the process (run
// once, first: the pictures, fonts and parser are cold), then a reopening
// as when the user closes and opens the editor again (the view destroyed,
// the skin built anew in the same skin window).
void BM_FactorySkinFirstOpening(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  if (!EditorHost().hosted || EditorHost().phaser->GetConnections() == nullptr)
  {
    state.SkipWithError("no editor host");
    [pool release];
    return;
  }
  std::unique_ptr<SkinEngine::CGUISkinWindow> skin;
  for (auto _ : state)
  {
    skin = std::make_unique<SkinEngine::CGUISkinWindow>();
    if (!OpenUpToTheFirstFrame(*skin))
      state.SkipWithError("the factory skin did not load");
  }
  skin.reset();
  [pool release];
}
BENCHMARK(BM_FactorySkinFirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FactorySkinReopening(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  if (!EditorHost().hosted || EditorHost().phaser->GetConnections() == nullptr)
  {
    state.SkipWithError("no editor host");
    [pool release];
    return;
  }
  auto skin = std::make_unique<SkinEngine::CGUISkinWindow>();
  if (!OpenUpToTheFirstFrame(*skin))
    state.SkipWithError("the factory skin did not load");
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    skin->Destroy();
    if (!OpenUpToTheFirstFrame(*skin))
      state.SkipWithError("the factory skin did not load");
    [framePool release];
  }
  skin.reset();
  [pool release];
}
BENCHMARK(BM_FactorySkinReopening)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return Benchmarks::RunWithApplication("bench_factory_skin", argc, argv);
}
