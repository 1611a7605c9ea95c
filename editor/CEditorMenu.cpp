#include "editor/CEditorMenu.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/Plugin/IPreset.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/IConstProductInfo.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "editor/MakerWebPages.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "gui/GUI/Alerts.h"
#include "gui/GUI/NativeSystem.h"
#include "gui/cocoa/CMenu.h"
#include "gui/cocoa/CPopupMenu.h"
#include "gui/cocoa/OSXSystemUtils.h"

namespace Tessel::Audio::Plugin {

namespace {

using CPresetCommand = Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginSkinGUI, int>>;
using CEditorAction = DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI>;

// "" for a null text.
const char* Text(const char* text)
{
  return text != nullptr ? text : "";
}

// The manual path, "" without data paths.
const char* ManualPath(const IPluginGUIConnections& connections)
{
  const IAudioPluginDataPath* paths = connections.GetDataPaths();
  return paths != nullptr ? Text(paths->GetManualPath()) : "";
}

bool FileExists(const char* path)
{
  struct stat info;
  return path[0] != 0 && stat(path, &info) == 0;
}

constexpr const char* kOpenErrorTitle = "Error";

// Hands a document to the desktop's opener. When there is no such file, or
// the opener is missing or fails, the log says so and an alert over the
// view tells the user what could not be opened and where it is, to open by
// hand: a click must never come to nothing without a word.
void OpenWithDesktop(GUI::NativeViewHandle view, const char* what, const char* document, bool isFile)
{
  std::string problem;
  if (isFile && !FileExists(document))
    problem = document[0] != 0 ? "There is no file at\n" + std::string(document)
                               : std::string("The plug-in's data folder was not found.");
  else if (!GUI::OpenDocument(document))
    problem = std::string("The desktop could not open it (xdg-open is missing or failed).\n") +
              (isFile ? "It is the file\n" : "Its address is\n") + document;
  if (problem.empty())
    return;
  std::fprintf(stderr, "editor: the desktop could not open \"%s\"\n", document);
  const std::string text = "Could not open " + std::string(what) + ".\n" + problem;
  GUI::ShowErrorMessage(view, text.c_str(), kOpenErrorTitle);
}

// Appends label and value when the value says something.
void AppendNamed(std::string& text, const char* label, const char* value)
{
  if (value[0] != 0)
    text.append(label).append(value);
}

} // namespace

CEditorMenu::CEditorMenu(CAudioPluginSkinGUI& editor) : m_editor(editor) {}

void CEditorMenu::Show()
{
  CAudioPluginSkinGUI* editor = &m_editor;
  const CGUIConnections& connections = m_editor.GetConnections();
  CEditorAction skinsAction(editor, &CAudioPluginSkinGUI::OpenSkinsPage);
  CEditorAction presetSkinAction(editor, &CAudioPluginSkinGUI::SetPresetSkin);
  CEditorAction globalSkinAction(editor, &CAudioPluginSkinGUI::UseGlobalSkin);
  CEditorAction presetSettingsAction(editor, &CAudioPluginSkinGUI::EditPresetSettings);
  CEditorAction globalSettingsAction(editor, &CAudioPluginSkinGUI::EditGlobalSettings);
  skinsAction.GetActionInfo().SetName("Get More Skins");
  presetSkinAction.GetActionInfo().SetName("Set Preset Skin...");
  globalSkinAction.GetActionInfo().SetName("Use Global Skin");
  presetSettingsAction.GetActionInfo().SetName("Preset Settings...");
  globalSettingsAction.GetActionInfo().SetName("Global Settings...");
  globalSkinAction.SetEnabled(!m_editor.IsUsingDefaultSkin());

  // The menu goes first, then the submenu it borrows, then the actions
  // its items listen to.
  GUI::CMenu presetsMenu("Factory Presets");
  GUI::CPopupMenu menu;
  const Core::C2DPoint mouse = GUI::NativeSystem::GetMouseScreenPosition();
  IPluginGUIConnections::Presets* presets = connections.GetFactoryPresets();
  const bool hasPresets = presets != nullptr && presets->GetCount() > 0;
  if (hasPresets)
  {
    menu.AddSubMenu(&presetsMenu, false);
    for (int i = 0; i < presets->GetCount(); ++i)
    {
      auto* action = new DataModel::Objects::CAction(new CPresetCommand(
        Core::TArgCommand<CAudioPluginSkinGUI, int>(editor, &CAudioPluginSkinGUI::LoadFactoryPreset), i));
      action->GetActionInfo().SetName(Text(presets->GetAt(i).GetName()));
      presetsMenu.AddAction(action, true);
    }
    menu.AddSeparator();
  }
  menu.AddAction(&presetSkinAction, false);
  menu.AddAction(&globalSkinAction, false);
  menu.AddSeparator();
  if (DataModel::Objects::IConstAction* undo = m_editor.GetUndoAction())
    menu.AddAction(undo, false);
  if (DataModel::Objects::IConstAction* redo = m_editor.GetRedoAction())
    menu.AddAction(redo, false);
  menu.AddSeparator();
  if (connections.GetPluginState() != nullptr)
  {
    menu.AddAction(&m_editor.GetLoadPresetAction(), false);
    menu.AddAction(&m_editor.GetSavePresetAction(), false);
  }
  menu.AddAction(&presetSettingsAction, false);
  menu.AddAction(&globalSettingsAction, false);
  menu.AddSeparator();
  if (FileExists(ManualPath(connections)))
    menu.AddAction(&m_editor.GetManualAction(), false);
  menu.AddAction(&m_editor.GetWebsiteAction(), false);
  menu.AddAction(&skinsAction, false);
  menu.AddAction(&m_editor.GetAboutAction(), false);
  menu.SetItemChecked(hasPresets ? 3 : 1, m_editor.IsUsingDefaultSkin());

  menu.Popup(&m_editor.GetSkinWindow(), mouse);
}

void CEditorMenu::LoadFactoryPreset(int index)
{
  IPluginGUIConnections::Presets* presets = m_editor.GetConnections().GetFactoryPresets();
  if (presets == nullptr || index < 0 || index >= presets->GetCount())
    return;
  presets->GetAt(index).Apply();
  // A preset that sets the controls alone names itself afterwards.
  m_editor.UpdatePresetName();
  if (Serialization::IHistoryManager* history = m_editor.GetConnections().GetHistoryManager())
    history->RecordState();
}

void CEditorMenu::ShowAbout()
{
  SkinEngine::CGUISkinWindow& skinWindow = m_editor.GetSkinWindow();
  const DataModel::Objects::IConstProductInfo* product = m_editor.GetConnections().GetProductInfo();
  const std::string name = product != nullptr ? Text(product->GetName()) : "This Plug-in";
  std::string text = name;
  if (product != nullptr)
    text.append(" (v").append(Text(product->GetVersion())).append(")");
  text.append("\nby Quorvane (").append(MakerWebPages::kSite).append(")").append("\n");
  AppendNamed(text, "\nSkin: ", skinWindow.GetSkinName());
  AppendNamed(text, "\nSkin design: ", skinWindow.GetSkinAuthor());
  AppendNamed(text, "\nSkin comment: ", skinWindow.GetSkinComment());
  AppendNamed(text, "\nSkin requires engine version: ", skinWindow.GetRequiredEngineVersion());
  text.append("\nSkinning engine version: ").append(skinWindow.GetEngineVersion()).append("\n");
  text.append("\nThis software uses the Xercesc XML parser under the Apache licence,\navailable at ")
    .append(MakerWebPages::kParserLicence);
  GUI::ShowInfoMessage(skinWindow.GetNativeView(), text.c_str(), ("About " + name).c_str());
}

void CEditorMenu::OpenManual()
{
  OpenWithDesktop(m_editor.GetSkinWindow().GetNativeView(), "the user manual", ManualPath(m_editor.GetConnections()),
                  true);
}

void CEditorMenu::OpenWebsite()
{
  OpenWithDesktop(m_editor.GetSkinWindow().GetNativeView(), "the page for updates", MakerWebPages::kUpdatePage, false);
}

void CEditorMenu::OpenSkinsPage()
{
  OpenWithDesktop(m_editor.GetSkinWindow().GetNativeView(), "the page of skins", MakerWebPages::kSkinsPage, false);
}

} // namespace Tessel::Audio::Plugin
