#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "audio/Plugin/CAutomationSetting.h"
#include "audio/Plugin/CMIDICCSetting.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "bench/CocoaBenchmarkMain.h"
#include "datamodel/CBool.h"
#include "datamodel/CCaptureText.h"
#include "editor/Dialogs/CMIDICCSettingsPane.h"
#include "editor/Dialogs/CPluginSettingsDialog.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "gui/cocoa/CWidget.h"
#include "tests/editor/TParamList.h"

using namespace Tessel;

namespace {

using Clock = std::chrono::steady_clock;
using Settings = CoreUtilities::TDynamicCollection<Audio::Plugin::CMIDICCSetting, Audio::Plugin::IMIDICCSetting>;
using AutomationSettings =
  CoreUtilities::TDynamicCollection<Audio::Plugin::CAutomationSetting, Audio::Plugin::IAutomationSetting>;

// The dialog's tab, where the page goes.
class CTabArea : public GUI::CWidget
{
public:
  bool CreateInWidget(GUI::IWidget& parent) override { return CreateViewInParent(parent); }
};

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// Opening the "MIDI Input" page of the current preset's dialog, up to its
// first frame: the page built in its tab (every control, label and binding
// made, the table laid out), then the tab drawn once. Range 0: the plug-in's
// parameters (its Bypass and the phaser's nine), else that many fake
// parameters with a unit. The counters split each opening into the build
// and the first frame (milliseconds); closing the page is not measured.
void BM_OpenMIDIInputPage(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  Testing::CParamList params;
  if (state.range(0) == 0)
    params.AddPhaserInputs();
  for (int i = 0; i < state.range(0); ++i)
    params.Add(("Parameter " + std::to_string(i + 1)).c_str(), "dB", -60.0f, 12.0f);
  Settings settings;
  settings.GetVector().SetSize(params.GetCount(), false);
  Audio::Plugin::CMIDICCMessage lastMessage;
  DataModel::CBool useGlobal(false);

  NSWindow* window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, 700, 500)
                                                 styleMask:NSBorderlessWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
  [window setReleasedWhenClosed:YES];
  CTabArea tab;
  tab.SetSize(Core::C2DSize(700, 500));
  if (!tab.CreateViewInNativeParent(reinterpret_cast<GUI::NativeViewHandle>([window contentView])))
  {
    state.SkipWithError("no view");
    return;
  }
  [window orderFront:nil];
  NSView* tabView = reinterpret_cast<NSView*>(tab.GetNativeView());

  Clock::duration build{};
  Clock::duration draw{};
  for (auto _ : state)
  {
    NSAutoreleasePool* openPool = [[NSAutoreleasePool alloc] init];
    const Clock::time_point start = Clock::now();
    auto page = std::make_unique<Audio::Plugin::CMIDICCSettingsPane>(lastMessage, params, settings, &useGlobal);
    page->SetSize(Core::C2DSize(700, 500));
    if (!page->CreateInWidget(tab))
      state.SkipWithError("no page");
    const Clock::time_point built = Clock::now();
    [tabView display];
    const Clock::time_point drawn = Clock::now();
    build += built - start;
    draw += drawn - built;
    state.PauseTiming();
    page.reset();
    [openPool release];
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["build_ms"] = Milliseconds(build) / iterations;
  state.counters["first_frame_ms"] = Milliseconds(draw) / iterations;
  state.counters["rows"] = params.GetCount();
  [window close];
  [pool release];
}
BENCHMARK(BM_OpenMIDIInputPage)->Arg(0)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the current preset's settings dialog, up to its first frame: the
// window made (hidden, as the editor makes it) with its tab view, every page
// built and laid out and the buttons, then shown and drawn once. Range 0:
// the plug-in (its ten inputs, no outputs: "Skin" and "MIDI Input"), else
// that many fake inputs and as many outputs (all four tabs). The counters
// split each opening into the build and the first frame (milliseconds);
// closing the dialog is not measured.
void BM_OpenSettingsDialog(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  Testing::CInputParamList inputs;
  Testing::CParamList outputs;
  if (state.range(0) == 0)
    inputs.AddPhaserInputs();
  for (int i = 0; i < state.range(0); ++i)
  {
    inputs.Add(("Input " + std::to_string(i + 1)).c_str(), "dB", -60.0f, 12.0f);
    outputs.Add(("Output " + std::to_string(i + 1)).c_str(), "dB", -60.0f, 12.0f);
  }
  Settings inputSettings;
  inputSettings.GetVector().SetSize(inputs.GetCount(), false);
  Settings outputSettings;
  outputSettings.GetVector().SetSize(outputs.GetCount(), false);
  AutomationSettings automationSettings;
  automationSettings.GetVector().SetSize(outputs.GetCount(), false);
  Audio::Plugin::CMIDICCMessage lastMessage;
  DataModel::CCaptureText skinPath("/skins/plain.xml");
  DataModel::CBool useGlobalSkin(false);
  DataModel::CBool useGlobalInput(false);
  DataModel::CBool useGlobalOutput(false);
  DataModel::CBool useGlobalAutomation(false);

  Clock::duration build{};
  Clock::duration draw{};
  for (auto _ : state)
  {
    NSAutoreleasePool* openPool = [[NSAutoreleasePool alloc] init];
    const Clock::time_point start = Clock::now();
    auto dialog = std::make_unique<Audio::Plugin::CPluginSettingsDialog>(
      lastMessage, skinPath, inputs, inputSettings, outputs, outputSettings, automationSettings, &useGlobalSkin,
      &useGlobalInput, &useGlobalOutput, &useGlobalAutomation);
    dialog->SetVisible(false);
    if (!dialog->CreateInParentWindow(nullptr))
      state.SkipWithError("no window");
    const Clock::time_point built = Clock::now();
    dialog->SetVisible(true);
    [reinterpret_cast<NSWindow*>(dialog->GetNativeWindowHandle()) display];
    const Clock::time_point drawn = Clock::now();
    build += built - start;
    draw += drawn - built;
    state.PauseTiming();
    dialog->Close();
    dialog.reset();
    [openPool release];
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["build_ms"] = Milliseconds(build) / iterations;
  state.counters["first_frame_ms"] = Milliseconds(draw) / iterations;
  state.counters["inputs"] = inputs.GetCount();
  state.counters["outputs"] = outputs.GetCount();
  [pool release];
}
BENCHMARK(BM_OpenSettingsDialog)->Arg(0)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Windows need an X display; the test command gives the benchmarks one.
int main(int argc, char** argv) { return Tessel::Benchmarks::RunWithApplication("bench_settings_pane", argc, argv); }
