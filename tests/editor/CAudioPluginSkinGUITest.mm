#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/IMIDIController.h"
#include "audio/Plugin/SkinModelObjectTypes.h"
#include "datamodel/IBool.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Core/CCapture.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/editor/EditorFakes.h"
#include "tests/editor/EditorFixture.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using DataModel::Objects::IConstAction;
using Platform::Cocoa::Testing::RunUntil;
using Serialization::CMemDataObject;

const char* Name(IConstAction& action)
{
  return action.GetInfo().GetName();
}

// Besides the fixture's instance, a bare editor over a hand-filled block
// that holds the fixture's default settings (whose global skin it loads)
// and whatever else a test puts in.
class CAudioPluginSkinGUITest : public CEditorTest
{
protected:
  void TearDown() override
  {
    m_bare.reset();
    CEditorTest::TearDown();
  }

  CAudioPluginSkinGUI& Bare()
  {
    if (!m_bare)
    {
      m_bare = std::make_unique<CAudioPluginSkinGUI>();
      m_editor = m_bare.get();
    }
    return *m_bare;
  }
  // The bare editor connected to the block, with the skin text as the
  // global skin.
  CAudioPluginSkinGUI& BareOn(const std::string& skin)
  {
    Settings().SetSkinFile(WriteSkin(skin, "global.xml").c_str());
    m_block.SetDefaultSettings(&Settings());
    Bare().Connect(&m_block);
    return *m_bare;
  }

  int LoadedChanges()
  {
    return m_loadedChanges;
  }
  void CountLoads(CAudioPluginSkinGUI& editor)
  {
    editor.GetSkinWindow().GetLoadedEvent().AddListener(&m_countLoad);
  }

  // What the block points to outlives the bare editor.
  CFakeHistory m_history;
  CFakePluginModel m_models[2];
  CGUIConnections m_block;
  std::unique_ptr<CAudioPluginSkinGUI> m_bare;
  int m_loadedChanges = 0;
  Tessel::Testing::CFunctionCommand m_countLoad{[this] { ++m_loadedChanges; }};
};

TEST_F(CAudioPluginSkinGUITest, ConstructionNamesTheActionsAndLeavesTheEditorUnconnectedAndClosed)
{
  CAudioPluginSkinGUI& editor = Bare();
  EXPECT_STREQ(Name(editor.GetLoadPresetAction()), "Load Preset...");
  EXPECT_STREQ(Name(editor.GetSavePresetAction()), "Save Preset...");
  EXPECT_STREQ(Name(editor.GetManualAction()), "User Manual");
  EXPECT_STREQ(Name(editor.GetWebsiteAction()), "Check for Updates");
  EXPECT_STREQ(Name(editor.GetAboutAction()), "About");
  EXPECT_STREQ(Name(editor.GetMenuAction()), "");
  EXPECT_STREQ(Name(editor.GetResetMIDIAction()), "");
  EXPECT_TRUE(editor.IsUsingDefaultSkin());
  EXPECT_STREQ(editor.GetSkinFile(), "");
  EXPECT_EQ(editor.GetUndoAction(), nullptr);
  EXPECT_EQ(editor.GetRedoAction(), nullptr);
  EXPECT_EQ(editor.GetNativeView(), nullptr);
  EXPECT_STREQ(editor.GetText(), "");
  EXPECT_EQ(editor.GetConnections().GetPluginModel(), nullptr);
}

TEST_F(CAudioPluginSkinGUITest, ConnectCopiesTheBlockTakesTheGlobalSkinAndMakesUndoAndRedoOverTheHistory)
{
  CFakeHistory& history = m_history;
  m_block.SetHistoryManager(&history);
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  EXPECT_EQ(editor.GetConnections().GetHistoryManager(), &history);
  EXPECT_EQ(editor.GetConnections().GetDefaultSettings(), &Settings());
  EXPECT_EQ(editor.GetSkinFile(), Folder().Path("global.xml"));
  ASSERT_NE(editor.GetUndoAction(), nullptr);
  ASSERT_NE(editor.GetRedoAction(), nullptr);
  EXPECT_STREQ(Name(*editor.GetUndoAction()), "Undo");
  EXPECT_STREQ(Name(*editor.GetRedoAction()), "Redo");
  EXPECT_EQ(history.canUndoChanged.listeners.size(), 1u);

  // Posted to the GUI thread of the open editor: nothing runs before it
  // turns.
  ASSERT_TRUE(editor.Open(HostView()));
  editor.GetUndoAction()->Execute();
  editor.GetRedoAction()->Execute();
  EXPECT_EQ(history.undos, 0);
  EXPECT_TRUE(RunUntil([&] { return history.undos == 1 && history.redos == 1; }));

  // Dropped with the block: redo goes before undo.
  editor.Connect(nullptr);
  EXPECT_EQ(history.log, (std::vector<std::string>{"redo left", "undo left"}));
  EXPECT_EQ(editor.GetUndoAction(), nullptr);
  EXPECT_EQ(editor.GetRedoAction(), nullptr);
  EXPECT_EQ(editor.GetConnections().GetHistoryManager(), nullptr);
  EXPECT_EQ(editor.GetConnections().GetDefaultSettings(), nullptr);
}

TEST_F(CAudioPluginSkinGUITest, ConnectWithoutHistoryMakesNoUndoAndMovesTheModelEventsToTheNewBlock)
{
  CFakePluginModel& first = m_models[0];
  CFakePluginModel& second = m_models[1];
  m_block.SetPluginModel(&first);
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  EXPECT_EQ(editor.GetUndoAction(), nullptr);
  Core::ICommand* changed = &editor.GetSkinWindow().GetStateChangedCommand();
  Core::ICommand* flagged = &editor.GetSkinWindow().GetFlaggedChangeCommand();
  EXPECT_EQ(first.stateChanged.listeners, std::vector<Core::ICommand*>{changed});
  EXPECT_EQ(first.flaggedStateChanged.listeners, std::vector<Core::ICommand*>{flagged});

  CGUIConnections other;
  other.SetPluginModel(&second);
  editor.Connect(&other);
  EXPECT_TRUE(first.stateChanged.listeners.empty());
  EXPECT_TRUE(first.flaggedStateChanged.listeners.empty());
  EXPECT_EQ(second.stateChanged.listeners, std::vector<Core::ICommand*>{changed});
  EXPECT_EQ(second.flaggedStateChanged.listeners, std::vector<Core::ICommand*>{flagged});

  editor.Connect(nullptr);
  EXPECT_TRUE(second.stateChanged.listeners.empty());
  EXPECT_TRUE(second.flaggedStateChanged.listeners.empty());
}

TEST_F(CAudioPluginSkinGUITest, OpenWithANullParentFailsAndChangesNothing)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  EXPECT_FALSE(editor.Open(nullptr));
  EXPECT_EQ(editor.GetNativeView(), nullptr);
  EXPECT_FALSE(editor.GetSkinWindow().HasNativeView());
  EXPECT_FALSE(editor.GetSkinWindow().IsLoaded());
}

TEST_F(CAudioPluginSkinGUITest, FirstOpenBuildsTheSkinInAHiddenContainerInFrontAndUpdatesTheHistory)
{
  CFakeHistory& history = m_history;
  m_block.SetHistoryManager(&history);
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  // A sibling already in the host's view, which the editor must cover.
  GUI::Testing::CHostWidget sibling;
  sibling.SetSize(Core::C2DSize(20, 20));
  ASSERT_TRUE(sibling.CreateInWidget(Host()));

  ASSERT_TRUE(editor.Open(HostView()));
  ASSERT_NE(editor.GetNativeView(), nullptr);
  EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
  EXPECT_EQ(editor.GetContainer().GetPosition(), Core::C2DPoint(0, 0));
  EXPECT_FALSE(editor.GetContainer().IsVisible());
  EXPECT_EQ(editor.GetSize(), Core::C2DSize(60, 40));
  EXPECT_EQ(editor.GetContainer().GetSize(), Core::C2DSize(60, 40));
  NSView* hostView = reinterpret_cast<NSView*>(HostView());
  EXPECT_EQ([[hostView subviews] lastObject], ContainerView());
  EXPECT_EQ(history.updates, 1);
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(CAudioPluginSkinGUITest, ASecondOpenOnlyMovesTheViewsIntoTheNewParent)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  CountLoads(editor);
  ASSERT_TRUE(editor.Open(HostView()));
  EXPECT_EQ(LoadedChanges(), 1);
  NSView* skinView = reinterpret_cast<NSView*>(editor.GetSkinWindow().GetNativeView());

  GUI::Testing::CHostWidget other;
  other.SetSize(Core::C2DSize(100, 100));
  ASSERT_TRUE(other.CreateInWidget(Host()));
  ASSERT_TRUE(editor.Open(other.GetNativeView()));
  EXPECT_EQ([ContainerView() superview], reinterpret_cast<NSView*>(other.GetNativeView()));
  EXPECT_EQ(reinterpret_cast<NSView*>(editor.GetSkinWindow().GetNativeView()), skinView);
  EXPECT_EQ(LoadedChanges(), 1);
  EXPECT_EQ(editor.GetContainer().GetSize(), Core::C2DSize(60, 40));
  editor.Close();
}

TEST_F(CAudioPluginSkinGUITest, CloseRemovesTheViewsAndTheNextOpenBuildsTheSkinAgain)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  CountLoads(editor);
  ASSERT_TRUE(editor.Open(HostView()));
  editor.Close();
  EXPECT_EQ(editor.GetNativeView(), nullptr);
  EXPECT_FALSE(editor.GetSkinWindow().HasNativeView());
  EXPECT_FALSE(editor.GetSkinWindow().IsLoaded());
  EXPECT_EQ([[reinterpret_cast<NSView*>(HostView()) subviews] count], 0u);

  ASSERT_TRUE(editor.Open(HostView()));
  EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
  EXPECT_EQ(LoadedChanges(), 3);
}

TEST_F(CAudioPluginSkinGUITest, BoundsSizeTextAndVisibility)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  ASSERT_TRUE(editor.Open(HostView()));
  ASSERT_TRUE(RunUntilDrawn());

  editor.SetBounds({10, 20, 110, 70});
  EXPECT_EQ(editor.GetContainer().GetPosition(), Core::C2DPoint(10, 20));
  EXPECT_EQ(editor.GetContainer().GetSize(), Core::C2DSize(100, 50));
  EXPECT_EQ(editor.GetSize(), Core::C2DSize(100, 50));
  EXPECT_STREQ(editor.GetText(), "");
  editor.Invalidate();

  // Follows what is shown, not the flag: the container starts hidden.
  editor.SetVisible(false);
  EXPECT_FALSE(editor.GetContainer().IsVisible());
  editor.SetVisible(true);
  EXPECT_TRUE(editor.GetContainer().IsVisible());
  EXPECT_TRUE(editor.GetSkinWindow().IsShown());
  // Hidden through its host, the editor is not shown: a show request sets
  // the container visible again, which it already is.
  Host().SetVisible(false);
  editor.SetVisible(true);
  EXPECT_TRUE(editor.GetContainer().IsVisible());
  editor.SetVisible(false);
  EXPECT_TRUE(editor.GetContainer().IsVisible());
}

TEST_F(CAudioPluginSkinGUITest, ASkinWindowResizeResizesTheContainerAtOnceAndNotifiesLaterOnTheGUIThread)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  int notified = 0;
  Tessel::Testing::CFunctionCommand count([&] {
    EXPECT_TRUE([NSThread isMainThread]);
    ++notified;
  });
  editor.GetSizeChangedEvent().AddListener(&count);
  // The skin's own size, once built.
  ASSERT_TRUE(editor.Open(HostView()));
  EXPECT_EQ(notified, 0);
  ASSERT_TRUE(RunUntil([&] { return notified == 1; }));

  editor.GetSkinWindow().SetSize(Core::C2DSize(80, 50));
  EXPECT_EQ(editor.GetContainer().GetSize(), Core::C2DSize(80, 50));
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(RunUntil([&] { return notified == 2; }));
  editor.GetSizeChangedEvent().RemoveListener(&count);
}

TEST_F(CAudioPluginSkinGUITest, ASizeNotificationStillPendingWhenTheEditorGoesNeverRuns)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  ASSERT_TRUE(editor.Open(HostView()));
  editor.GetSkinWindow().SetSize(Core::C2DSize(80, 50));
  // Under AddressSanitizer a run after this would read the freed editor.
  m_bare.reset();
  m_editor = nullptr;
  bool probed = false;
  Host().GetThreadInvoker()->InvokeAsync(new Tessel::Testing::CFunctionCommand([&] { probed = true; }), true);
  EXPECT_TRUE(RunUntil([&] { return probed; }));
}

TEST_F(CAudioPluginSkinGUITest, TheSkinWindowsStateRelayBecomesTheEditorsStateChangedEvent)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  int changes = 0;
  Tessel::Testing::CFunctionCommand count([&] { ++changes; });
  editor.GetStateChangedEvent().AddListener(&count);
  dynamic_cast<Core::CEventProvider&>(editor.GetSkinWindow().GetModelEventRelay()).Notify();
  EXPECT_EQ(changes, 1);
  editor.GetStateChangedEvent().RemoveListener(&count);
}

TEST_F(CAudioPluginSkinGUITest, SerializeBeforeTheFirstOpenWritesTheStateOnTheCallersThread)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  std::thread::id writer;
  bool written = false;
  std::thread host([&] {
    CMemDataObject stream;
    written = editor.Serialize(stream);
    int version = 0;
    EXPECT_TRUE(stream.ReadInt("version", version));
    EXPECT_EQ(version, SkinEngine::CGUISkinWindow::kStateVersion);
    writer = std::this_thread::get_id();
  });
  // Nothing of this thread's run loop turns meanwhile.
  host.join();
  EXPECT_TRUE(written);
  EXPECT_NE(writer, std::this_thread::get_id());
  CMemDataObject empty;
  EXPECT_TRUE(editor.DeSerialize(empty));
}

TEST_F(CAudioPluginSkinGUITest, SerializeFromTheGUIThreadWhileOpenRunsAtOnce)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin());
  ASSERT_TRUE(editor.Open(HostView()));
  CMemDataObject stream;
  EXPECT_TRUE(editor.Serialize(stream));
  int version = 0;
  EXPECT_TRUE(stream.ReadInt("version", version));
  EXPECT_TRUE(editor.DeSerialize(stream));
}

// Which built-in actions a skin receives: only those it names (exactly or
// through a wildcard), only those the block can back, the editor's own
// objects every time.
TEST_F(CAudioPluginSkinGUITest, ASkinReceivesTheBuiltInActionsItNamesThatThePluginCanBack)
{
  MakeInstance();
  CGUIConnections full(Internals().GetConnections());
  CGUIConnections bare(full);
  bare.SetHistoryManager(nullptr);
  bare.SetPluginState(nullptr);
  const std::vector<std::string> all = {"OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo",
                                        "Redo",     "LoadPreset",   "SavePreset", "ResetPresetMIDISettings"};
  // The button runs action, which must exist for the skin to load; its
  // action_id only adds a reference.
  const struct
  {
    const char* action;
    const char* actionId;
    bool full;
    std::vector<std::string> published;
  } rows[] = {
    {"", "", true, {}},
    {"OpenMenu", "", true, {"OpenMenu"}},
    {"OpenMenu", "Open*", true, {"OpenMenu", "OpenManual", "OpenWebsite"}},
    {"LoadPreset", "*Preset*", true, {"LoadPreset", "SavePreset", "ResetPresetMIDISettings"}},
    {"Redo", "Undo", true, {"Undo", "Redo"}},
    {"OpenMenu", "*", true, all},
    {"OpenMenu", "*", false, {"OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "ResetPresetMIDISettings"}},
    {"OpenMenu", "Undo", false, {"OpenMenu"}},
  };
  int row = 0;
  for (const auto& c : rows)
  {
    SCOPED_TRACE("row " + std::to_string(row));
    // A new skin window each time: the exposure remembers every name a
    // window was ever given.
    m_bare.reset();
    CAudioPluginSkinGUI& built = Bare();
    Settings().SetSkinFile(WriteSkin(ButtonSkin(c.action, c.actionId),
                                     "row" + std::to_string(row++) + ".xml").c_str());
    built.Connect(c.full ? &full : &bare);
    ASSERT_TRUE(built.Open(HostView()));
    ASSERT_TRUE(built.GetSkinWindow().IsLoaded());
    const std::vector<IConstAction*> expected = {
      &built.GetMenuAction(),     &built.GetAboutAction(),      &built.GetManualAction(),
      &built.GetWebsiteAction(),  built.GetUndoAction(),        built.GetRedoAction(),
      &built.GetLoadPresetAction(), &built.GetSavePresetAction(), &built.GetResetMIDIAction()};
    // Built twice: the same objects, published anew into the new model.
    for (int build = 0; build < 2; ++build)
    {
      if (build == 1)
      {
        ASSERT_TRUE(built.AddBuiltInSkinActions());
      }
      for (size_t i = 0; i < all.size(); ++i)
      {
        SCOPED_TRACE(all[i]);
        const bool published = std::find(c.published.begin(), c.published.end(), all[i]) != c.published.end();
        EXPECT_EQ(SkinAction(all[i].c_str()), published ? expected[i] : nullptr);
      }
    }
    built.Connect(nullptr);
  }
}

TEST_F(CAudioPluginSkinGUITest, ASkinButtonRunsItsActionAndAContextClickStaysWithTheSkinWindow)
{
  WriteSkin(ButtonSkin("ResetPresetMIDISettings"), "default.xml");
  CAudioPluginSkinGUI& editor = MakeInstance();
  DataModel::IBool& useDefaultInput = *editor.GetConnections().GetUseDefaultMIDIInput();
  useDefaultInput.SetValue(false);
  ASSERT_TRUE(editor.Open(HostView()));
  editor.SetVisible(true);
  ASSERT_TRUE(RunUntilDrawn());
  // The skin's group centres its one button.
  ClickSkinAt(30, 20);
  EXPECT_TRUE(useDefaultInput.GetValue());
  EXPECT_TRUE(TakeAlerts().empty());
}

// A MIDI setting changed while the user drags a control of the skin is the
// preset's own from then on; a change from elsewhere (a preset, a state)
// leaves the preset following the global settings.
TEST_F(CAudioPluginSkinGUITest, AMIDISettingEditedDuringAGestureTurnsOffItsUseDefaultFlag)
{
  // The stereo phaser has no output parameter: only input settings exist.
  WriteSkin(R"(<SKIN width="40" height="30"><IMAGE_PARAM_KNOB param_id="midi.input1.cc"/></SKIN>)", "default.xml");
  CAudioPluginSkinGUI& editor = MakeInstance();
  ASSERT_TRUE(editor.Open(HostView()));
  IMIDIController& midi = *editor.GetConnections().GetMIDIController();
  DataModel::IBool& input = *editor.GetConnections().GetUseDefaultMIDIInput();
  DataModel::IBool& output = *editor.GetConnections().GetUseDefaultMIDIOutput();
  auto* published = SkinEngine::FindObjectById<SkinEngine::IParamObject>(EditorModel().GetObjects(),
                                                                          "midi.input1.cc", false);
  ASSERT_NE(published, nullptr);

  // Outside a gesture: the skin sees the new number, the flag stays.
  midi.GetInputCCSettings().GetAt(1).SetNumber(20);
  ASSERT_TRUE(RunUntil([&] { return published->GetValue() == 20.0f; }));
  EXPECT_TRUE(input.GetValue());

  Core::CCapture gesture;
  editor.GetSkinWindow().GetSkinData().ConnectCaptureObject(&gesture);
  gesture.BeginCapture();
  midi.GetInputCCSettings().GetAt(1).SetNumber(21);
  EXPECT_TRUE(RunUntil([&] { return !input.GetValue(); }));
  EXPECT_TRUE(output.GetValue()) << "the other direction follows the global settings still";
  gesture.EndCapture();
  editor.GetSkinWindow().GetSkinData().DisconnectCaptureObject(&gesture);
}

TEST_F(CAudioPluginSkinGUITest, ResettingThePresetMIDISettingsTakesTheGlobalOnesAsOneHistoryStep)
{
  CAudioPluginSkinGUI& editor = MakeInstance();
  CGUIConnections full(Internals().GetConnections());
  full.SetHistoryManager(&m_history);
  IMIDIController& midi = *full.GetMIDIController();
  const int globalNumber = midi.GetInputCCSettings().GetAt(1).GetNumber();
  // Each row leaves one entry out of the block; the last leaves none out.
  enum EMissing
  {
    kSettings,
    kController,
    kInputFlag,
    kOutputFlag,
    kNothing
  };
  for (EMissing missing : {kSettings, kController, kInputFlag, kOutputFlag, kNothing})
  {
    SCOPED_TRACE("missing " + std::to_string(missing));
    CGUIConnections block(full);
    if (missing == kSettings)
      block.SetDefaultSettings(nullptr);
    if (missing == kController)
      block.SetMIDIController(nullptr);
    if (missing == kInputFlag)
      block.SetUseDefaultMIDIInput(nullptr);
    if (missing == kOutputFlag)
      block.SetUseDefaultMIDIOutput(nullptr);
    editor.Connect(&block);
    midi.GetInputCCSettings().GetAt(1).SetNumber(globalNumber + 7);
    full.GetUseDefaultMIDIInput()->SetValue(false);
    full.GetUseDefaultMIDIOutput()->SetValue(false);
    full.GetUseDefaultAutomationOutput()->SetValue(false);
    const int records = m_history.records;

    editor.GetResetMIDIAction().Execute();
    const bool reset = missing == kNothing;
    EXPECT_EQ(midi.GetInputCCSettings().GetAt(1).GetNumber(), reset ? globalNumber : globalNumber + 7);
    EXPECT_EQ(full.GetUseDefaultMIDIInput()->GetValue(), reset);
    EXPECT_EQ(full.GetUseDefaultMIDIOutput()->GetValue(), reset);
    EXPECT_FALSE(full.GetUseDefaultAutomationOutput()->GetValue());
    EXPECT_EQ(m_history.records, records + (reset ? 1 : 0));
  }
  editor.Connect(nullptr);
}

// Going, the editor leaves the plug-in model's events first, then drops
// redo and undo: nothing of it listens to the plug-in any more.
TEST_F(CAudioPluginSkinGUITest, DestructionLeavesThePluginModelThenDropsRedoAndUndo)
{
  CRecordingEvent state("state", &m_history.log);
  CRecordingEvent flagged("flagged", &m_history.log);
  struct CLoggingModel : CFakePluginModel
  {
    CRecordingEvent* s;
    CRecordingEvent* f;
    Core::IEventProvider& GetStateChangedEvent() override { return *s; }
    Core::IEventProvider& GetFlaggedStateChangedEvent() override { return *f; }
  } logging;
  logging.s = &state;
  logging.f = &flagged;
  m_block.SetHistoryManager(&m_history);
  m_block.SetPluginModel(&logging);
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin("Undo"));
  ASSERT_TRUE(editor.Open(HostView()));
  m_bare.reset();
  m_editor = nullptr;
  EXPECT_EQ(m_history.log, (std::vector<std::string>{"state left", "flagged left", "redo left", "undo left"}));
  EXPECT_TRUE(state.listeners.empty());
  EXPECT_TRUE(flagged.listeners.empty());
  EXPECT_EQ([[reinterpret_cast<NSView*>(HostView()) subviews] count], 0u);
}

// Opening builds the whole skin and closing tears it down: fifty cycles
// leave the heap where the first one left it.
TEST_F(CAudioPluginSkinGUITest, OpenAndCloseCyclesLeaveTheHeapWhereTheFirstLeftIt)
{
  CAudioPluginSkinGUI& editor = BareOn(ButtonSkin("OpenMenu", "*"));
  const auto cycle = [&] {
    ASSERT_TRUE(editor.Open(HostView()));
    ASSERT_TRUE(editor.GetSkinWindow().IsLoaded());
    editor.Close();
    // What the run loop still holds for the closed views goes.
    bool drained = false;
    Host().GetThreadInvoker()->InvokeAsync(new Tessel::Testing::CFunctionCommand([&] { drained = true; }), true);
    ASSERT_TRUE(RunUntil([&] { return drained; }));
  };
  cycle();
  const std::ptrdiff_t first = Tessel::Testing::CAllocationCounter::GetLiveBytes();
  EXPECT_GT(first, 0);
  for (int i = 1; i < 50; ++i)
    cycle();
  EXPECT_EQ(Tessel::Testing::CAllocationCounter::GetLiveBytes() - first, 0);
}

// A skin that does not parse leaves the editor open on an empty container,
// its errors reported; the editor loads the next good skin as ever.
TEST_F(CAudioPluginSkinGUITest, ASkinThatDoesNotParseLeavesASoundEditor)
{
  CAudioPluginSkinGUI& editor = BareOn("<SKIN width=\"60\"><PARAM");
  {
    // The skin chooser that follows the failure is cancelled; no factory
    // skin either.
    const Platform::Cocoa::Testing::CXDisplayLock display;
    const GUI::Testing::CModeTimer cancel(NSModalPanelRunLoopMode, [] {
      NSSavePanel* panel = (NSSavePanel*)[NSApp modalWindow];
      if ([panel isKindOfClass:[NSOpenPanel class]] && [panel isVisible])
      {
        [panel cancel:nil];
        GUI::Testing::WakeEventLoop();
      }
    });
    EXPECT_TRUE(editor.Open(HostView()));
  }
  EXPECT_FALSE(editor.GetSkinWindow().IsLoaded());
  EXPECT_FALSE(editor.GetSkinWindow().HasNativeView());
  const std::vector<SkinEngine::Testing::CShownAlert> alerts = TakeAlerts();
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts[0].style, 2);
  editor.Close();

  Settings().SetSkinFile(WriteSkin(ButtonSkin("OpenMenu"), "good.xml").c_str());
  editor.Connect(&m_block);
  ASSERT_TRUE(editor.Open(HostView()));
  EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
  EXPECT_EQ(SkinAction("OpenMenu"), &editor.GetMenuAction());
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
