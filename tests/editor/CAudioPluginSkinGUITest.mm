#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/IMIDIController.h"
#include "datamodel/IBool.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/editor/EditorFakes.h"
#include "tests/editor/EditorFixture.h"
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

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
