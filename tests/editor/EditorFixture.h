#pragma once

// Objective-C++ only: the plug-in editor as the host adaptor shows it. The
// skin-window fixture's titled window and host widget stand for the host's
// window and view; an instance of the plug-in core over the stereo phaser
// (static settings over the test's folder) owns the editor, as a plug-in
// instance does. The global skin is "default.xml" of the test's folder (the
// factory skin path of those settings).
//
// Typical test:
//   WriteSkin(ButtonSkin("OpenMenu"), "default.xml");
//   CAudioPluginSkinGUI& editor = MakeInstance();
//   ASSERT_TRUE(editor.Open(HostView()));

#include <memory>
#include <string>

#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"

namespace Tessel::Audio::Plugin::Testing {

// A skin of 60 x 40 with, when an action is given, one invisible button of
// 10 x 10 in its middle that runs it (and names actionId as well).
inline std::string ButtonSkin(const std::string& action = "", const std::string& actionId = "")
{
  std::string skin = R"(<SKIN background_color="#204060" width="60" height="40">)";
  if (!action.empty())
    skin += R"(<INVISIBLE_ACTION_BUTTON action=")" + action + R"(" action_id=")" + actionId +
            R"(" width="10" height="10"/>)";
  return skin + "</SKIN>";
}

class CEditorTest : public SkinEngine::Testing::CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    CFolderPaths::s_folder = Folder().GetRoot();
    m_settings = std::make_unique<CTestStaticSettings>();
  }

  void TearDown() override
  {
    // The instance deletes its editor, whose views are inside the host's.
    m_instance.reset();
    m_settings.reset();
    CSkinWindowTest::TearDown();
  }

  // A plug-in instance over the stereo phaser, owning a new editor, which
  // it has connected.
  CAudioPluginSkinGUI& MakeInstance()
  {
    auto* editor = new CAudioPluginSkinGUI;
    m_instance = std::make_unique<SInstance>(new PluginsFilters::CStereoPhaser, editor, m_settings.get());
    m_editor = editor;
    return *editor;
  }
  CAudioPluginInternalsBase& Internals() { return m_instance->internals; }
  CAudioPluginDefaultSettings& Settings() { return *m_settings->GetDefaultSettings(); }
  GUI::NativeViewHandle HostView() { return Host().GetNativeView(); }
  NSView* ContainerView() { return reinterpret_cast<NSView*>(m_editor->GetContainer().GetNativeView()); }
  // The global settings' file, and the global skin path they hold.
  std::string SettingsFile() const { return Folder().Path("global.pref"); }
  std::string GlobalSkin()
  {
    char* path = nullptr;
    Settings().GetSkinFile(path);
    std::string global = path != nullptr ? path : "";
    delete[] path;
    return global;
  }
  // The editor's skin model.
  SkinEngine::CSkinModel& EditorModel() { return m_editor->GetSkinWindow().GetModel(); }
  // The action that the loaded skin finds under the id; null for none.
  DataModel::Objects::IConstAction* SkinAction(const char* id)
  {
    return SkinEngine::FindObjectById<DataModel::Objects::IConstAction>(EditorModel().GetObjects(), id, false);
  }

  // A click at a point of the editor's skin (toolkit coordinates, y down).
  void ClickSkinAt(int x, int y)
  {
    NSView* view = reinterpret_cast<NSView*>(m_editor->GetSkinWindow().GetNativeView());
    ASSERT_NE(view, nil);
    const CGFloat inView = [view isFlipped] ? y + 0.5 : NSHeight([view bounds]) - y - 0.5;
    const NSPoint point = [view convertPoint:NSMakePoint(x + 0.5, inView) toView:nil];
    SendMouse(Window(), NSLeftMouseDown, point);
    SendMouse(Window(), NSLeftMouseUp, point);
  }

  std::unique_ptr<CTestStaticSettings> m_settings;
  std::unique_ptr<SInstance> m_instance;
  CAudioPluginSkinGUI* m_editor = nullptr;
};

} // namespace Tessel::Audio::Plugin::Testing
