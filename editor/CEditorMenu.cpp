/*
 * Builds the editor's popup menu from one constant table and carries out several of its commands.
 * Each row of kItems pairs a title with a condition and with what runs when it is chosen; Rows and
 * Show both filter the table through Shows, so the titles listed and the menu on screen agree.
 * Show works out the conditions afresh at each opening, turns the rows into actions that call the
 * editor, and pops the menu up. The commands then apply a factory preset, compose the about text
 * or pass a document to OpenWithDesktop, which reports failures in the log and in an alert.
 */
#include "editor/CEditorMenu.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
  // Never null, because FileExists and OpenWithDesktop read the first character without a check.
  return paths != nullptr ? Text(paths->GetManualPath()) : "";
}

// The path must not be null. An empty one, which ManualPath gives when there is no path, is turned
// down before stat.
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
  // Doubles as the result: it stays empty when the opener took the document.
  std::string problem;
  // A file is looked for first, so that a missing one gets its own explanation and the opener is
  // not called for it. An address skips that test and goes straight to the opener.
  if (isFile && !FileExists(document))
    problem = document[0] != 0 ? "There is no file at\n" + std::string(document)
                               : std::string("The plug-in's data folder was not found.");
  else if (!GUI::OpenDocument(document))
    problem = std::string("The desktop could not open it (xdg-open is missing or failed).\n") +
              (isFile ? "It is the file\n" : "Its address is\n") + document;
  if (problem.empty())
    return;
  std::fprintf(stderr, "editor: the desktop could not open \"%s\"\n", document);
  // For a manual missing at /data/manual.pdf the alert reads "Could not open the user manual.",
  // then "There is no file at" and the path on lines of their own.
  const std::string text = "Could not open " + std::string(what) + ".\n" + problem;
  GUI::ShowErrorMessage(view, text.c_str(), kOpenErrorTitle);
}

// Appends label and value when the value says something.
void AppendNamed(std::string& text, const char* label, const char* value)
{
  // The value must not be null. An empty one drops its label too, so that the about box shows no
  // heading with nothing after it.
  if (value[0] != 0)
    text.append(label).append(value);
}

// When an item shows.
enum class EShownWhen
{
  kAlways,
  kFactoryPresets,
  kHistory,
  kPluginState,
  kManual,
};

enum class EItemKind
{
  kSeparator,
  // The "Factory Presets" submenu, one item per preset.
  kFactoryPresets,
  // One of the editor's own actions.
  kEditorAction,
  // A local action, made for the opening, that runs a member of the editor.
  kMember,
};

using DataModel::Objects::IConstAction;

// One row of the main menu.
struct SItem
{
  // The kind decides which pointer is read: editorAction for kEditorAction, member for kMember.
  // Separators and the presets submenu leave both null.
  EItemKind kind;
  EShownWhen shownWhen;
  const char* title;
  // A plain function pointer, which lambdas without captures convert to; this lets the whole table
  // be constexpr and take the editor only when Show runs.
  IConstAction* (*editorAction)(CAudioPluginSkinGUI&);
  void (CAudioPluginSkinGUI::*member)();
};

constexpr SItem Separator(EShownWhen shownWhen = EShownWhen::kAlways)
{
  return {EItemKind::kSeparator, shownWhen, "", nullptr, nullptr};
}

constexpr SItem EditorAction(EShownWhen shownWhen, const char* title, IConstAction* (*action)(CAudioPluginSkinGUI&))
{
  return {EItemKind::kEditorAction, shownWhen, title, action, nullptr};
}

constexpr SItem Member(const char* title, void (CAudioPluginSkinGUI::*member)())
{
  return {EItemKind::kMember, EShownWhen::kAlways, title, nullptr, member};
}

using Menu = CEditorMenu;
using Editor = CAudioPluginSkinGUI;

// The main menu, top to bottom.
constexpr SItem kItems[] = {
  {EItemKind::kFactoryPresets, EShownWhen::kFactoryPresets, Menu::kFactoryPresetsTitle, nullptr, nullptr},
  Separator(EShownWhen::kFactoryPresets),
  Member(Menu::kSetPresetSkinTitle, &Editor::SetPresetSkin),
  Member(Menu::kUseGlobalSkinTitle, &Editor::UseGlobalSkin),
  Separator(),
  EditorAction(EShownWhen::kHistory, Menu::kUndoTitle, [](Editor& editor) { return editor.GetUndoAction(); }),
  EditorAction(EShownWhen::kHistory, Menu::kRedoTitle, [](Editor& editor) { return editor.GetRedoAction(); }),
  Separator(),
  EditorAction(EShownWhen::kPluginState, Menu::kLoadPresetTitle,
               [](Editor& editor) { return &editor.GetLoadPresetAction(); }),
  EditorAction(EShownWhen::kPluginState, Menu::kSavePresetTitle,
               [](Editor& editor) { return &editor.GetSavePresetAction(); }),
  Member(Menu::kPresetSettingsTitle, &Editor::EditPresetSettings),
  Member(Menu::kGlobalSettingsTitle, &Editor::EditGlobalSettings),
  Separator(),
  EditorAction(EShownWhen::kManual, Menu::kUserManualTitle, [](Editor& editor) { return &editor.GetManualAction(); }),
  EditorAction(EShownWhen::kAlways, Menu::kCheckForUpdatesTitle,
               [](Editor& editor) { return &editor.GetWebsiteAction(); }),
  Member(Menu::kGetMoreSkinsTitle, &Editor::OpenSkinsPage),
  EditorAction(EShownWhen::kAlways, Menu::kAboutTitle, [](Editor& editor) { return &editor.GetAboutAction(); }),
};

bool Shows(EShownWhen shownWhen, const CEditorMenu::SShown& shown)
{
  // There is no default label, so a compiler can warn when a new EShownWhen value has no case
  // here; the return after the switch hides a row with a value outside the enum.
  switch (shownWhen)
  {
  case EShownWhen::kAlways:
    return true;
  case EShownWhen::kFactoryPresets:
    return shown.factoryPresets;
  case EShownWhen::kHistory:
    return shown.history;
  case EShownWhen::kPluginState:
    return shown.pluginState;
  case EShownWhen::kManual:
    return shown.manual;
  }
  return false;
}

} // namespace

// The table gives 17 rows with every flag set. Without history it gives 15: Undo and Redo go,
// while the separators on either side of them stay and still count. The presets submenu is one
// row, however many presets it holds.
std::vector<std::string> CEditorMenu::Rows(const SShown& shown)
{
  std::vector<std::string> rows;
  for (const SItem& item : kItems)
    if (Shows(item.shownWhen, shown))
      rows.emplace_back(item.title);
  return rows;
}

CEditorMenu::CEditorMenu(CAudioPluginSkinGUI& editor) : m_editor(editor) {}

void CEditorMenu::Show()
{
  CAudioPluginSkinGUI* editor = &m_editor;
  const CGUIConnections& connections = m_editor.GetConnections();
  IPluginGUIConnections::Presets* presets = connections.GetFactoryPresets();
  SShown shown;
  // The presets row passes Shows only when this is true, which is why its case in the loop uses
  // presets without a null check.
  shown.factoryPresets = presets != nullptr && presets->GetCount() > 0;
  // Both must exist, because the rows for Undo and Redo hand the editor's pointers to the menu
  // unchecked.
  shown.history = m_editor.GetUndoAction() != nullptr && m_editor.GetRedoAction() != nullptr;
  shown.pluginState = connections.GetPluginState() != nullptr;
  shown.manual = FileExists(ManualPath(connections));

  // The actions its items listen to go first, then the submenu it borrows,
  // then the menu: the menu goes first.
  std::vector<std::unique_ptr<CEditorAction>> memberActions;
  GUI::CMenu presetsMenu(kFactoryPresetsTitle);
  GUI::CPopupMenu menu;
  // Read before the items are built, so that the menu opens where the pointer was on entry.
  const Core::C2DPoint mouse = GUI::NativeSystem::GetMouseScreenPosition();
  const IConstAction* globalSkinAction = nullptr;
  for (const SItem& item : kItems)
  {
    if (!Shows(item.shownWhen, shown))
      continue;
    switch (item.kind)
    {
    case EItemKind::kSeparator:
      menu.AddSeparator();
      break;
    case EItemKind::kFactoryPresets:
      for (int i = 0; i < presets->GetCount(); ++i)
      {
        // Each action carries its own index: the third preset's action calls LoadFactoryPreset
        // with 2. The index is checked again there, against the bank as it is by then.
        auto* action = new DataModel::Objects::CAction(new CPresetCommand(
          Core::TArgCommand<CAudioPluginSkinGUI, int>(editor, &CAudioPluginSkinGUI::LoadFactoryPreset), i));
        action->GetActionInfo().SetName(Text(presets->GetAt(i).GetName()));
        // The true hands the new action over to the submenu. Actions added with false stay with
        // the editor or with memberActions.
        presetsMenu.AddAction(action, true);
      }
      menu.AddSubMenu(&presetsMenu, false);
      break;
    case EItemKind::kEditorAction:
      menu.AddAction(item.editorAction(m_editor), false);
      break;
    case EItemKind::kMember:
    {
      // The vector holds pointers, so its growth moves those and not the actions; the addresses
      // already given to the menu stay valid.
      memberActions.push_back(std::make_unique<CEditorAction>(editor, item.member));
      CEditorAction& action = *memberActions.back();
      action.GetActionInfo().SetName(item.title);
      // The row is recognised by the member it runs, so a change of title does not affect this.
      if (item.member == &CAudioPluginSkinGUI::UseGlobalSkin)
      {
        // Going back to the global skin is for a preset with a skin of its
        // own.
        action.SetEnabled(!m_editor.IsUsingDefaultSkin());
        // Kept for the check mark set after the loop. The row is shown in every case, so the
        // pointer is set by then; with the global skin in use the item is both checked and
        // disabled.
        globalSkinAction = &action;
      }
      menu.AddAction(&action, false);
      break;
    }
    }
  }
  // Checked while the global skin is in use.
  menu.SetItemChecked(menu.IndexOfAction(globalSkinAction), m_editor.IsUsingDefaultSkin());

  // The menu, the submenu and the member actions are locals of this method, so the chosen action
  // has to run before Popup returns.
  menu.Popup(&m_editor.GetSkinWindow(), mouse);
}

void CEditorMenu::LoadFactoryPreset(int index)
{
  IPluginGUIConnections::Presets* presets = m_editor.GetConnections().GetFactoryPresets();
  // With 8 presets in the bank, 8 and -1 both return here, before anything is applied or recorded.
  if (presets == nullptr || index < 0 || index >= presets->GetCount())
    return;
  presets->GetAt(index).Apply();
  // A preset that sets the controls alone names itself afterwards.
  m_editor.UpdatePresetName();
  // Recorded last, so that the step holds the state with the preset applied and named. Without a
  // history manager the preset still loads.
  if (Serialization::IHistoryManager* history = m_editor.GetConnections().GetHistoryManager())
    history->RecordState();
}

void CEditorMenu::ShowAbout()
{
  SkinEngine::CGUISkinWindow& skinWindow = m_editor.GetSkinWindow();
  const DataModel::Objects::IConstProductInfo* product = m_editor.GetConnections().GetProductInfo();
  // Without product info the box speaks of "This Plug-in" and leaves out the version; a product
  // "Echo" at version 1.2 gives "Echo (v1.2)". The name is reused for the box's title.
  const std::string name = product != nullptr ? Text(product->GetName()) : "This Plug-in";
  std::string text = name;
  if (product != nullptr)
    text.append(" (v").append(Text(product->GetVersion())).append(")");
  text.append("\nby Quorvane (").append(MakerWebPages::kSite).append(")").append("\n");
  // The four skin lines vanish one by one when their text is empty; the engine's version is
  // printed in every case.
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
  // The true asks for the file test again, so a manual that disappeared after the menu was built
  // is reported as missing.
  OpenWithDesktop(m_editor.GetSkinWindow().GetNativeView(), "the user manual", ManualPath(m_editor.GetConnections()),
                  true);
}

void CEditorMenu::OpenWebsite()
{
  // The false marks an address: no file test is made, and a failure message gives the address for
  // the user to open by hand.
  OpenWithDesktop(m_editor.GetSkinWindow().GetNativeView(), "the page for updates", MakerWebPages::kUpdatePage, false);
}

void CEditorMenu::OpenSkinsPage()
{
  OpenWithDesktop(m_editor.GetSkinWindow().GetNativeView(), "the page of skins", MakerWebPages::kSkinsPage, false);
}

} // namespace Tessel::Audio::Plugin
