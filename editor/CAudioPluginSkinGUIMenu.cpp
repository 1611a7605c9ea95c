// The editor's main menu, its about box and the documents it opens.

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
  // Lets callers read the first character or append the result without a null test of their own.
  return text != nullptr ? text : "";
}

// The manual path, "" without data paths.
const char* ManualPath(const IPluginGUIConnections& connections)
{
  // Both a missing data path object and a null path end up as "", which FileExists treats as no
  // file, so the menu then leaves the manual out.
  const IAudioPluginDataPath* paths = connections.GetDataPaths();
  return paths != nullptr ? Text(paths->GetManualPath()) : "";
}

// The path must not be null, because its first character is read before stat is asked; ManualPath
// keeps to this by giving "".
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
  // Doubles as the success flag: it stays empty only when the opener took the document.
  std::string problem;
  // The order matters: a file is looked for first, so the opener is not started for one that is
  // missing. A web address has isFile false and goes straight to the opener. An empty path gets
  // the message about the data folder, since there is no path to show.
  if (isFile && !FileExists(document))
    problem = document[0] != 0 ? "There is no file at\n" + std::string(document)
                               : std::string("The plug-in's data folder was not found.");
  else if (!GUI::OpenDocument(document))
    problem = std::string("The desktop could not open it (xdg-open is missing or failed).\n") +
              (isFile ? "It is the file\n" : "Its address is\n") + document;
  if (problem.empty())
    return;
  std::fprintf(stderr, "editor: the desktop could not open \"%s\"\n", document);
  // The caller's phrase carries its own article: "the user manual" gives "Could not open the user
  // manual.", then the reason and the path on the lines below.
  const std::string text = "Could not open " + std::string(what) + ".\n" + problem;
  GUI::ShowErrorMessage(view, text.c_str(), kOpenErrorTitle);
}

// Appends label and value when the value says something.
void AppendNamed(std::string& text, const char* label, const char* value)
{
  // An empty value drops its label too, so the about box shows no bare "Skin comment:". The value
  // must not be null.
  if (value[0] != 0)
    text.append(label).append(value);
}

} // namespace

// Builds the menu from three kinds of action: locals made here, the editor's own members, and one
// heap action per factory preset. The locals can live on the stack because Popup returns only
// after the chosen action has run.
void CAudioPluginSkinGUI::ShowMainMenu()
{
  CEditorAction skinsAction(this, &CAudioPluginSkinGUI::OpenSkinsPage);
  CEditorAction presetSkinAction(this, &CAudioPluginSkinGUI::SetPresetSkin);
  CEditorAction globalSkinAction(this, &CAudioPluginSkinGUI::UseGlobalSkin);
  CEditorAction presetSettingsAction(this, &CAudioPluginSkinGUI::EditPresetSettings);
  CEditorAction globalSettingsAction(this, &CAudioPluginSkinGUI::EditGlobalSettings);
  skinsAction.GetActionInfo().SetName("Get More Skins");
  presetSkinAction.GetActionInfo().SetName("Set Preset Skin...");
  globalSkinAction.GetActionInfo().SetName("Use Global Skin");
  presetSettingsAction.GetActionInfo().SetName("Preset Settings...");
  globalSettingsAction.GetActionInfo().SetName("Global Settings...");
  // Greyed out while the global skin is already in use; the check mark set further down shows the
  // same state.
  globalSkinAction.SetEnabled(!m_useDefault);

  // The menu goes first, then the submenu it borrows, then the actions
  // its items listen to.
  GUI::CMenu presetsMenu("Factory Presets");
  GUI::CPopupMenu menu;
  // Read before the items are built, so the menu opens where the pointer was when it was asked
  // for.
  const Core::C2DPoint mouse = GUI::NativeSystem::GetMouseScreenPosition();
  IPluginGUIConnections::Presets* presets = m_connections.GetFactoryPresets();
  // A missing bank and an empty one are treated alike. The result is used again below, because the
  // submenu shifts the position of the item to be checked.
  const bool hasPresets = presets != nullptr && presets->GetCount() > 0;
  if (hasPresets)
  {
    // False means that the menu only borrows what it is given, as with the local and member
    // actions below.
    menu.AddSubMenu(&presetsMenu, false);
    for (int i = 0; i < presets->GetCount(); ++i)
    {
      // Each action carries the preset's index rather than the preset itself, so LoadFactoryPreset
      // looks it up again when the item is chosen.
      auto* action = new DataModel::Objects::CAction(
        new CPresetCommand(Core::TArgCommand<CAudioPluginSkinGUI, int>(this, &CAudioPluginSkinGUI::LoadFactoryPreset), i));
      action->GetActionInfo().SetName(Text(presets->GetAt(i).GetName()));
      // True hands the action over to the submenu, since it was made with new and nothing here
      // deletes it.
      presetsMenu.AddAction(action, true);
    }
    menu.AddSeparator();
  }
  menu.AddAction(&presetSkinAction, false);
  menu.AddAction(&globalSkinAction, false);
  menu.AddSeparator();
  // The items that may be absent from here on come after "Use Global Skin", so they cannot disturb
  // the position used for its check mark.
  if (m_undoAction)
    menu.AddAction(m_undoAction.get(), false);
  if (m_redoAction)
    menu.AddAction(m_redoAction.get(), false);
  menu.AddSeparator();
  if (m_connections.GetPluginState() != nullptr)
  {
    menu.AddAction(&m_loadPresetAction, false);
    menu.AddAction(&m_savePresetAction, false);
  }
  menu.AddAction(&presetSettingsAction, false);
  menu.AddAction(&globalSettingsAction, false);
  menu.AddSeparator();
  // Tested anew at each opening. OpenManual tests again, because the file may go while the menu is
  // up and the skin can run that action without the menu.
  if (FileExists(ManualPath(m_connections)))
    menu.AddAction(&m_manualAction, false);
  menu.AddAction(&m_websiteAction, false);
  menu.AddAction(&skinsAction, false);
  menu.AddAction(&m_aboutAction, false);
  // Positions count from zero and include separators. With presets the order is submenu 0,
  // separator 1, "Set Preset Skin..." 2, "Use Global Skin" 3; without them the last two are 0 and
  // 1. Adding an item above these means changing both numbers.
  menu.SetItemChecked(hasPresets ? 3 : 1, m_useDefault);

  menu.Popup(m_skinWindow.get(), mouse);
}

void CAudioPluginSkinGUI::LoadFactoryPreset(int index)
{
  IPluginGUIConnections::Presets* presets = m_connections.GetFactoryPresets();
  if (presets == nullptr || index < 0 || index >= presets->GetCount())
    return;
  // Valid indexes run from 0 to the count less one; the test above has already turned the others
  // away.
  presets->GetAt(index).Apply();
  // A preset that sets the controls alone names itself afterwards.
  UpdatePresetName();
  // Recorded last, so the history step holds the applied preset together with its name.
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    history->RecordState();
}

void CAudioPluginSkinGUI::ShowAbout()
{
  const DataModel::Objects::IConstProductInfo* product = m_connections.GetProductInfo();
  // Without product information the box still opens, titled "About This Plug-in" and with no
  // version after the name.
  const std::string name = product != nullptr ? Text(product->GetName()) : "This Plug-in";
  std::string text = name;
  if (product != nullptr)
    text.append(" (v").append(Text(product->GetVersion())).append(")");
  text.append("\nby Quorvane (").append(MakerWebPages::kSite).append(")").append("\n");
  // These four lines depend on what the skin declares about itself; the engine version below is
  // added in every case.
  AppendNamed(text, "\nSkin: ", m_skinWindow->GetSkinName());
  AppendNamed(text, "\nSkin design: ", m_skinWindow->GetSkinAuthor());
  AppendNamed(text, "\nSkin comment: ", m_skinWindow->GetSkinComment());
  AppendNamed(text, "\nSkin requires engine version: ", m_skinWindow->GetRequiredEngineVersion());
  text.append("\nSkinning engine version: ").append(m_skinWindow->GetEngineVersion()).append("\n");
  text.append("\nThis software uses the Xercesc XML parser under the Apache licence,\navailable at ")
    .append(MakerWebPages::kParserLicence);
  GUI::ShowInfoMessage(m_skinWindow->GetNativeView(), text.c_str(), ("About " + name).c_str());
}

void CAudioPluginSkinGUI::OpenManual()
{
  // True marks a file on disk, so a missing one is reported before the opener is tried.
  OpenWithDesktop(m_skinWindow->GetNativeView(), "the user manual", ManualPath(m_connections), true);
}

void CAudioPluginSkinGUI::OpenWebsite()
{
  // False marks an address: there is no file test, and a failure message says "Its address is".
  OpenWithDesktop(m_skinWindow->GetNativeView(), "the page for updates", MakerWebPages::kUpdatePage, false);
}

void CAudioPluginSkinGUI::OpenSkinsPage()
{
  OpenWithDesktop(m_skinWindow->GetNativeView(), "the page of skins", MakerWebPages::kSkinsPage, false);
}

} // namespace Tessel::Audio::Plugin
