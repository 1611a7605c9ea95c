#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "foundation/Serialization/CMemDataObject.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/SettingsDialogFixture.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using Platform::Cocoa::Testing::RunUntil;
using Serialization::CMemDataObject;

using CAudioPluginSkinGUIThreads = CEditorTest;

// The host saves and restores the plug-in state from a thread of its own
// while the editor is open: the work runs on the GUI thread, whatever that
// thread is busy with (plain events, a modal window, alert or file panel,
// a menu's tracking), and the host's thread returns with the state.
TEST_F(CAudioPluginSkinGUIThreads, TheStateIsWrittenAndReadFromAHostThreadWhileTheGUIThreadRunsAnyMode)
{
  WriteSkin(ButtonSkin(), "default.xml");
  CAudioPluginSkinGUI& editor = MakeInstance();
  ASSERT_TRUE(editor.Open(HostView()));
  for (NSString* mode : {NSDefaultRunLoopMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode})
  {
    SCOPED_TRACE([mode UTF8String]);
    std::atomic<bool> done{false};
    std::thread host([&] {
      CMemDataObject stream;
      EXPECT_TRUE(editor.Serialize(stream));
      int version = 0;
      EXPECT_TRUE(stream.ReadInt("version", version));
      EXPECT_EQ(version, SkinEngine::CGUISkinWindow::kStateVersion);
      EXPECT_TRUE(editor.DeSerialize(stream));
      // The plug-in core's own path: the whole state with the editor's.
      CMemDataObject whole;
      EXPECT_TRUE(Internals().Serialize(whole));
      EXPECT_TRUE(Internals().DeSerialize(whole));
      done = true;
    });
    EXPECT_TRUE(RunUntil([&] { return done.load(); }, 30, mode));
    // Should it fail, the host's thread still returns.
    RunUntil([&] { return done.load(); });
    host.join();
  }
}

// A GUI thread that closes and opens the editor again and again while a
// host thread saves: neither waits for the other's lock while the other
// waits for it.
TEST_F(CAudioPluginSkinGUIThreads, SavingWhileTheGUIThreadOpensAndClosesNeverDeadlocks)
{
  WriteSkin(ButtonSkin(), "default.xml");
  CAudioPluginSkinGUI& editor = MakeInstance();
  ASSERT_TRUE(editor.Open(HostView()));
  constexpr int kSaves = 40;
  std::atomic<int> saves{0};
  std::thread host([&] {
    for (int i = 0; i < kSaves; ++i)
    {
      CMemDataObject stream;
      EXPECT_TRUE(editor.Serialize(stream));
      ++saves;
    }
  });
  int rounds = 0;
  EXPECT_TRUE(RunUntil(
    [&] {
      if (++rounds % 2 == 0)
        editor.Close();
      else
        editor.Open(HostView());
      return saves.load() == kSaves;
    },
    60));
  RunUntil([&] { return saves.load() == kSaves; });
  host.join();
  editor.Close();
}

using CEditSettingsThreads = CEditSettingsTest;

// The host saves the plug-in state, the editor's included, while one of the
// settings dialogs runs its modal loop: the save completes before the user
// answers, and the dialog's answer still applies afterwards.
TEST_F(CEditSettingsThreads, TheStateIsSavedFromAHostThreadWhileASettingsDialogRuns)
{
  CAudioPluginSkinGUI& editor = OpenEditor();
  for (bool preset : {true, false})
  {
    SCOPED_TRACE(preset ? "preset dialog" : "global dialog");
    std::atomic<bool> saved{false};
    std::thread host;
    const int records = m_history.records;
    std::remove(SettingsFile().c_str());
    Run([&] { preset ? editor.EditPresetSettings() : editor.EditGlobalSettings(); },
        {Do([&] {
           host = std::thread([&] {
             CMemDataObject whole;
             EXPECT_TRUE(Internals().Serialize(whole));
             CMemDataObject own;
             EXPECT_TRUE(editor.Serialize(own));
             saved = true;
           });
         }),
         [&](NSWindow*) { return saved.load(); }},
        EEnd::kOk);
    // Should it fail, the host's thread still returns.
    RunUntil([&] { return saved.load(); });
    if (host.joinable())
      host.join();
    EXPECT_EQ(m_history.records, records + (preset ? 1 : 0));
    EXPECT_EQ(SettingsFileExists(), !preset);
  }
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
