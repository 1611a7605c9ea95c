#pragma once

// Objective-C++ only: the plug-in's editor with its factory skin, hosted as
// a host opens it, for the benchmarks of the editor. One window holds the
// host's view and one hosted phaser over the built data folder, its global
// settings in a scratch folder: made once, for every benchmark of the
// process.
#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gui/cocoa/CWidget.h"
#include "tests/rtas/FactorySkinRig.h"

namespace Tessel::Benchmarks::FactorySkinEditor {

constexpr int kWidth = 600;
constexpr int kHeight = 320;

// The plug-in module of this build: $TESSEL_PLUGIN_MODULE, else the one built
// beside the benchmarks (<build>/rtas next to <build>/bench).
inline std::filesystem::path ModulePath()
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

struct SEditorHost
{
  SEditorHost()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchskinXXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
      user = pattern;
    phaser = std::make_unique<Testing::FactorySkin::CHostedPhaser>(Testing::FactorySkin::DataFolderOf(ModulePath()),
                                                                    user);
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
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    // The instance deletes its editor, whose views are in the host's.
    phaser.reset();
    [window close];
    [window release];
    [pool release];
    std::error_code ignored;
    std::filesystem::remove_all(user, ignored);
  }

  std::filesystem::path user;
  std::unique_ptr<Testing::FactorySkin::CHostedPhaser> phaser;
  NSWindow* window = nil;
  CHostWidget host;
  bool hosted = false;
};

// Made inside a pool of its own, whoever asks first.
inline SEditorHost& EditorHost()
{
  static const std::unique_ptr<SEditorHost> s_host = [] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    auto host = std::make_unique<SEditorHost>();
    [pool release];
    return host;
  }();
  return *s_host;
}

// The instance's editor when the window and the instance are there and the
// factory skin is on disk (a missing one would make the editor ask the user
// for another); otherwise null, and the benchmark is skipped with a message.
inline Audio::Plugin::CAudioPluginSkinGUI* ReadyEditor(benchmark::State& state)
{
  const std::filesystem::path skin = Testing::FactorySkin::DataFolderOf(ModulePath()) / "Skins" / "default.xml";
  Audio::Plugin::CAudioPluginSkinGUI* editor = EditorHost().phaser->GetEditor();
  if (!EditorHost().hosted || editor == nullptr || !std::filesystem::exists(skin))
  {
    state.SkipWithError("no editor host");
    return nullptr;
  }
  return editor;
}

// Opens the editor in the host's view as a host does (its factory skin
// built) and shows it; false when the skin did not load.
inline bool OpenAndShow(Audio::Plugin::CAudioPluginSkinGUI& editor)
{
  if (!editor.Open(EditorHost().host.GetNativeView()) || !editor.GetSkinWindow().IsLoaded())
    return false;
  editor.SetVisible(true);
  return true;
}

} // namespace Tessel::Benchmarks::FactorySkinEditor
