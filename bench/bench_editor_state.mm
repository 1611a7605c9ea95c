#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "audio/Plugin/CAudioPluginFilePathsBase.h"
#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "audio/Plugin/TAudioPluginConfig.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "bench/CocoaBenchmarkMain.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "gui/GUI/Alerts.h"
#include "gui/cocoa/CWidget.h"

using namespace Tessel;

namespace {

using Clock = std::chrono::steady_clock;

// The per-user settings file in a scratch folder, so that nothing of the
// user's is read or written.
class CScratchPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
  CScratchPaths() { m_globalSettingsPath = (s_scratch + "/global.pref").c_str(); }
  static inline std::string s_scratch;
};

// The host's view.
class CHostView : public GUI::CWidget
{
public:
  bool CreateInWidget(GUI::IWidget& parent) override { return CreateViewInParent(parent); }
};

void IgnoreAlert(GUI::NativeViewHandle, const char*, const char*, int) {}

// A skin of a size a plug-in shows, with forty persistent parameters whose
// values the editor's state carries.
std::string WriteSkin(const std::string& folder)
{
  std::string skin = R"(<SKIN background_color="#203040" width="400" height="300">)";
  for (int i = 0; i < 40; ++i)
    skin += R"(<PARAM id="p)" + std::to_string(i) + R"(" min="0" max="10" default="1" persistent="true"/>)";
  skin += "</SKIN>";
  const std::string path = folder + "/skin.xml";
  std::ofstream(path, std::ios::binary) << skin;
  return path;
}

// The host saving the whole plug-in state (as its chunk's XML document) from
// a thread of its own, as it does at every autosave, while the GUI thread
// runs its events. Range 0: the editor is closed, its state written on the
// host's thread; 1: open, the editor's part runs on the GUI thread, the
// host's thread waiting. The difference is the cost of that hop.
void BM_WritePluginStateFromTheHostThread(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  std::string folder = (std::filesystem::temp_directory_path() / "benchstateXXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr)
  {
    state.SkipWithError("no scratch folder");
    return;
  }
  CScratchPaths::s_scratch = folder;
  const GUI::AlertPresenter previous = GUI::SetAlertPresenter(&IgnoreAlert);
  {
    Audio::Plugin::TAudioPluginConfig<CScratchPaths> settings;
    auto* filter = new PluginsFilters::CStereoPhaser;
    filter->Initialize(44100.0, nullptr, true);
    auto* editor = new Audio::Plugin::CAudioPluginSkinGUI;
    Audio::Plugin::CAudioPluginInternalsBase internals(filter, nullptr, 20.0, editor, nullptr, &settings);
    internals.Init(nullptr, nullptr, nullptr);
    // The instance has read its settings: the skin goes in after, and the
    // editor takes it when connected again.
    settings.GetDefaultSettings()->SetSkinFile(WriteSkin(folder).c_str());
    editor->Connect(const_cast<Audio::Plugin::IPluginGUIConnections*>(&internals.GetConnections()));

    NSWindow* window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, 400, 300)
                                                   styleMask:NSBorderlessWindowMask
                                                     backing:NSBackingStoreBuffered
                                                       defer:NO];
    [window setReleasedWhenClosed:YES];
    CHostView host;
    host.SetSize(Core::C2DSize(400, 300));
    if (!host.CreateViewInNativeParent(reinterpret_cast<GUI::NativeViewHandle>([window contentView])))
      state.SkipWithError("no host view");
    else if (state.range(0) == 1 && !(editor->Open(host.GetNativeView()) && editor->GetSkinWindow().IsLoaded()))
      state.SkipWithError("the editor does not open");
    [window orderFront:nil];

    for (auto _ : state)
    {
      std::atomic<bool> done{false};
      Clock::duration took{};
      std::thread hostThread([&] {
        Serialization::CXmlDataObject document("Preset", 0);
        const Clock::time_point start = Clock::now();
        if (!internals.Serialize(document))
          state.SkipWithError("not written");
        took = Clock::now() - start;
        done = true;
      });
      // The GUI thread runs its events meanwhile.
      while (!done.load())
      {
        NSAutoreleasePool* turn = [[NSAutoreleasePool alloc] init];
        [[NSRunLoop currentRunLoop] runMode:NSDefaultRunLoopMode
                                 beforeDate:[NSDate dateWithTimeIntervalSinceNow:0.001]];
        [turn release];
      }
      hostThread.join();
      state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    editor->Close();
    internals.Shutdown();
    [window close];
  }
  GUI::SetAlertPresenter(previous);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  [pool release];
}
BENCHMARK(BM_WritePluginStateFromTheHostThread)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

// Windows need an X display; the test command gives the benchmarks one.
int main(int argc, char** argv)
{
  return Tessel::Benchmarks::RunWithApplication("bench_editor_state", argc, argv);
}
