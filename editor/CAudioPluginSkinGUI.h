#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/IPluginGUI.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/IConstAction.h"
#include "datamodel/Objects/TActionWrapper.h"
#include "datamodel/Objects/TConstAsyncActionWrapper.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/INotify.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TConstCommand.h"
#include "foundation/System/CCriticalSection.h"
#include "foundation/System/TAsyncCommand.h"
#include "gui/native/GUI/CIsolationWidget.h"

namespace Tessel::Core {
class IRefreshTime;
} // namespace Tessel::Core

namespace Tessel::DataModel {
class IBool;
} // namespace Tessel::DataModel

namespace Tessel::SkinEngine {
class CGUISkinWindow;
class ISkinModel;
class ISkinModelExposure;
} // namespace Tessel::SkinEngine

namespace Tessel::Audio::Plugin {

class CEditorMenu;
class CEditorPresetFiles;
class CEditorSettings;
class CEditorSkinChoice;

// The plug-in's editor: one per plug-in instance, made by the host adaptor
// and owned by the plug-in core, which connects it to the instance through
// a block of pointers it never owns. Inside the host's view it places an
// isolation widget (the container), in which its skin window runs the skin.
//
// Each build of a skin pre-parses it, publishes into the skin's model the
// plug-in objects and the built-in actions whose ids the skin refers to
// (exact names or wildcards), then loads it. The actions are the editor's
// own and the same across builds; the skin model never owns them.
//
// A context click anywhere in the skin runs the menu action.
//
// Its members forward to its parts: the skin choice (CEditorSkinChoice),
// the preset files (CEditorPresetFiles), the settings dialogs
// (CEditorSettings) and the main menu with its documents (CEditorMenu).
//
// Threads: the GUI thread, but for Serialize and DeSerialize, which any
// thread may call: they hand the work to the GUI thread (the skin window's
// invoker) and wait for it, without holding the editor's lock, so a GUI
// thread inside Connect, Open or Close, or inside a modal window, menu or
// file panel, never meets them in a deadlock. Connect, Open, Close and the
// two serialisations take the lock (recursive) against one another.
class CAudioPluginSkinGUI : public virtual IPluginGUI
{
public:
  // The built-in action ids of the skin language, in the order they are
  // published.
  static constexpr const char* kOpenMenuId = "OpenMenu";
  static constexpr const char* kDisplayAboutId = "DisplayAbout";
  static constexpr const char* kOpenManualId = "OpenManual";
  static constexpr const char* kOpenWebsiteId = "OpenWebsite";
  static constexpr const char* kUndoId = "Undo";
  static constexpr const char* kRedoId = "Redo";
  static constexpr const char* kLoadPresetId = "LoadPreset";
  static constexpr const char* kSavePresetId = "SavePreset";
  static constexpr const char* kResetPresetMIDISettingsId = "ResetPresetMIDISettings";
  // The read-only string of the current preset's name, published beside
  // the actions when the skin refers to it.
  static constexpr const char* kPresetNameId = "preset.name";

  // Not connected, not open; the data folder is the plug-in's.
  CAudioPluginSkinGUI();
  // Leaves the host's view and the instance.
  ~CAudioPluginSkinGUI() override;
  CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
  CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;

  // IPluginGUI
  void OnIdle() override {}
  void Connect(IPluginGUIConnections* connections) override;
  // The first call (or the first after Close) loads the skin into a hidden
  // container, which the host shows with SetVisible; a later call with the
  // views still there only moves them into the new parent. False as well
  // when the container's view could not be made.
  bool Open(GUI::SNativeView* parent) override;
  void Close() override;
  void SetVisible(bool visible) override;
  void SetBounds(const SBounds& bounds) override;
  void Invalidate() override;
  Core::C2DSize GetSize() override;
  const char* GetText() override { return ""; }
  GUI::SNativeView* GetNativeView() override { return m_container.GetNativeView(); }
  // Fires on the GUI thread, on a later pass than the resize.
  Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChanged; }
  Core::IEventProvider& GetStateChangedEvent() override { return m_stateChanged; }
  float GetOpacity() override;
  Core::IEventProvider& GetOpacityChangedEvent() override;

  // The editor's state. Always true.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  // The same on the calling thread (the GUI thread, or no view open).
  virtual void WriteState(Serialization::IWriteDataStream& stream) const;
  virtual void ReadState(const Serialization::IReadDataStream& stream);

  // Builds the skin file in the skin window: true when it loaded.
  bool AddBuiltInSkinActions();
  // The skin of the editor's choice: the preset's own skin, else the global
  // one. A skin that fails is reported and the user may choose another;
  // cancelled, the editor falls back to the global skin, then to the
  // factory skin. False (no skin shown) only when even that fails. A skin
  // that loads while the global one is in use becomes the global skin.
  bool LoadSkinWithFallback();
  // Asks for a skin file until one loads (true) or the user cancels.
  bool ChooseSkinFile();
  // The menu's "Use Global Skin" and "Set Preset Skin...".
  void UseGlobalSkin();
  void SetPresetSkin();

  // Sets the preset's MIDI settings back to the global ones, both
  // directions following the global settings again, as one history step.
  // Nothing without the default settings, the MIDI controller or either
  // use-default flag.
  void ResetPresetMIDISettings();

  // The settings dialog, run modally over the skin window on working
  // copies; only a confirmed dialog changes anything. The preset form
  // edits the current preset (one history step, the state-changed event);
  // nothing without the MIDI controller. The global form edits and saves
  // the default settings, and reloads the skin only while this editor shows
  // the global one; nothing without the default settings.
  void EditPresetSettings();
  void EditGlobalSettings();

  // The publication step of a build, in this order: the plug-in's objects
  // (the four commands listen to them), the actions under their ids (not
  // owned by the model), the named refresh objects (owned by the model
  // afterwards), then every plug-in model's objects that the skin refers
  // to, through thread proxies.
  struct SNamedAction
  {
    const char* id;
    DataModel::Objects::IConstAction* action;
  };
  // Offered to the skin's MODEL element, which may set its period.
  struct SNamedRefreshObject
  {
    const char* name;
    Core::IRefreshTime* object;
  };
  static void PublishPluginObjects(SkinEngine::ISkinModel& model, const IPluginGUIConnections* connections,
                                   SkinEngine::ISkinModelExposure* exposure,
                                   const std::vector<SkinEngine::ISkinModel*>& pluginModels,
                                   const std::vector<SNamedRefreshObject>& refreshObjects,
                                   const std::vector<SNamedAction>& actions, Core::ICommand* changeCommand,
                                   Core::ICommand* flaggedChangeCommand, Core::ICommand* midiInputCommand,
                                   Core::ICommand* midiOutputCommand);

  // The main menu at the mouse over the skin, built for this opening; the
  // chosen item's action runs before it returns. Posted by the menu action,
  // after the click that asked for it has ended.
  void ShowMainMenu();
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

  bool IsUsingDefaultSkin() const;
  const char* GetSkinFile() const;
  const char* GetDataFolder() const;
  // For tests: the folder that skin paths are stored against.
  void SetDataFolder(const char* folder);
  // Takes the program's name from the instance into the published string
  // (empty without one). Called wherever the state may have changed it.
  void UpdatePresetName();

  SkinEngine::CGUISkinWindow& GetSkinWindow() { return *m_skinWindow; }
  GUI::CIsolationWidget& GetContainer() { return m_container; }
  const CGUIConnections& GetConnections() const { return m_connections; }
  // Null without a history.
  DataModel::Objects::IConstAction* GetUndoAction() { return m_undoAction.get(); }
  DataModel::Objects::IConstAction* GetRedoAction() { return m_redoAction.get(); }
  DataModel::Objects::IConstAction& GetMenuAction() { return m_menuAction; }
  DataModel::Objects::IConstAction& GetLoadPresetAction() { return m_loadPresetAction; }
  DataModel::Objects::IConstAction& GetSavePresetAction() { return m_savePresetAction; }
  DataModel::Objects::IConstAction& GetAboutAction() { return m_aboutAction; }
  DataModel::Objects::IConstAction& GetManualAction() { return m_manualAction; }
  DataModel::Objects::IConstAction& GetWebsiteAction() { return m_websiteAction; }
  DataModel::Objects::IConstAction& GetResetMIDIAction() { return m_resetMIDIAction; }

private:
  using CHistoryAction = DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager>;

  // Listeners of the skin window's size and of the MIDI settings it shows.
  void OnSkinWindowResized();
  void NotifySizeChanged();
  void OnMIDIInputSettingEdited();
  void OnMIDIOutputSettingEdited();
  // A MIDI setting edited by the user makes the preset's settings its own.
  void TurnOffUseDefault(DataModel::IBool* useDefault);

  // The preset files behind the built-in actions (CEditorPresetFiles).
  void LoadPresetFile();
  void SavePresetFile();

  // The built-in actions that the current skin may receive, in order.
  std::vector<SNamedAction> CollectBuiltInActions(SkinEngine::ISkinModelExposure& exposure);
  // The plug-in's models, shared model first.
  std::vector<SkinEngine::ISkinModel*> CollectPluginModels();
  // Runs state work on the GUI thread while the editor is open (the caller
  // waiting without the lock), else at once under the lock. Should the view
  // go away under every try, the work runs on the caller's thread.
  static constexpr int kStateHops = 3;
  void RunStateWork(const std::function<void()>& work) const;
  // Destroys the skin window's view, then the container's.
  void DestroyViews();
  // Hooks (or unhooks) the skin window to the plug-in model's two events.
  void HookPluginModel(bool hook);

  Core::TCommand<CAudioPluginSkinGUI> m_resizeCommand{this, &CAudioPluginSkinGUI::OnSkinWindowResized};
  Core::CEventProvider m_sizeChanged;
  Core::CEventProvider m_stateChanged;
  Core::TConstCommand<Core::INotify> m_stateRelayCommand;
  // Declared before the skin window: it outlives the widgets that show it.
  DataModel::Objects::CCaptureString m_presetName;
  // By pointer: the editor's users need not see the skin engine's insides.
  std::unique_ptr<SkinEngine::CGUISkinWindow> m_skinWindow;
  GUI::CIsolationWidget m_container;
  // Posted, never owned by the invoker: a notification still waiting when
  // the editor goes never runs.
  System::TAsyncCommand<CAudioPluginSkinGUI> m_notifySizeCommand;
  CGUIConnections m_connections;
  DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> m_menuAction;
  DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> m_loadPresetAction;
  DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_savePresetAction;
  DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_aboutAction;
  DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_manualAction;
  DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_websiteAction;
  DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_resetMIDIAction;
  Core::TCommand<CAudioPluginSkinGUI> m_midiInputEditedCommand{this, &CAudioPluginSkinGUI::OnMIDIInputSettingEdited};
  Core::TCommand<CAudioPluginSkinGUI> m_midiOutputEditedCommand{this,
                                                                &CAudioPluginSkinGUI::OnMIDIOutputSettingEdited};
  std::unique_ptr<CHistoryAction> m_undoAction;
  std::unique_ptr<CHistoryAction> m_redoAction;
  // The editor's parts, each by pointer so that its users need not see them.
  std::unique_ptr<CEditorSkinChoice> m_skinChoice;
  std::unique_ptr<CEditorPresetFiles> m_presetFiles;
  std::unique_ptr<CEditorSettings> m_settings;
  std::unique_ptr<CEditorMenu> m_menu;
  mutable System::CCriticalSection m_lock;
};

} // namespace Tessel::Audio::Plugin
