#pragma once

#include <string>
#include <vector>

namespace Tessel::Audio::Plugin {

class CAudioPluginSkinGUI;

// The editor's main menu, its about box and the documents it opens. The
// menu lists the editor's own actions and runs its members, so it knows the
// editor, which owns it.
//
// Threads: the GUI thread.
class CEditorMenu
{
public:
  // The items' titles, as the user reads them; the editor names its own
  // actions so.
  static constexpr const char* kFactoryPresetsTitle = "Factory Presets";
  static constexpr const char* kSetPresetSkinTitle = "Set Preset Skin...";
  static constexpr const char* kUseGlobalSkinTitle = "Use Global Skin";
  static constexpr const char* kUndoTitle = "Undo";
  static constexpr const char* kRedoTitle = "Redo";
  static constexpr const char* kLoadPresetTitle = "Load Preset...";
  static constexpr const char* kSavePresetTitle = "Save Preset...";
  static constexpr const char* kPresetSettingsTitle = "Preset Settings...";
  static constexpr const char* kGlobalSettingsTitle = "Global Settings...";
  static constexpr const char* kUserManualTitle = "User Manual";
  static constexpr const char* kCheckForUpdatesTitle = "Check for Updates";
  static constexpr const char* kGetMoreSkinsTitle = "Get More Skins";
  static constexpr const char* kAboutTitle = "About";

  // What decides which of the items show.
  struct SShown
  {
    bool factoryPresets = true;  // a bank with a preset at least
    bool history = true;         // the undo and redo actions
    bool pluginState = true;     // the plug-in's state, for preset files
    bool manual = true;          // the manual's file
  };
  // The menu's rows top to bottom as Show lays them out in that case: each
  // item's title, "" for a separator (a row too). From the table Show
  // builds from, so that what finds an item by its title finds its row.
  static std::vector<std::string> Rows(const SShown& shown);

  explicit CEditorMenu(CAudioPluginSkinGUI& editor);
  CEditorMenu(const CEditorMenu&) = delete;
  CEditorMenu& operator=(const CEditorMenu&) = delete;

  // At the mouse over the skin, built for this opening; the chosen item's
  // action runs before it returns.
  void Show();
  // Applies factory preset index as one history step; nothing for an index
  // the bank does not have (it may have changed while the menu was open).
  void LoadFactoryPreset(int index);
  // The about box over the skin window: product, maker, skin and engine.
  void ShowAbout();
  // The documents go to the desktop's opener. A missing manual file or an
  // opener that is missing or fails is logged and told in an error box that
  // names the document and where it is.
  void OpenManual();
  void OpenWebsite();
  void OpenSkinsPage();

private:
  CAudioPluginSkinGUI& m_editor;
};

} // namespace Tessel::Audio::Plugin
