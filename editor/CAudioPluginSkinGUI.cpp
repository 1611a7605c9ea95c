/*
 * Runs a plug-in's editor as two nested native views: a container placed in the host's window and,
 * inside it, the window that shows the skin. The host first hands over its connections, then opens
 * the views; opening goes through the skin choice, which holds a callback into this class that
 * publishes the plug-in's objects and the editor's actions to the skin and then loads it. Presets,
 * settings, skin choice and menu are forwarded to helper objects. One lock guards connecting,
 * opening and closing against state saving and loading, which may come from another thread and
 * hops to the GUI thread while a view exists.
 */
#include "editor/CAudioPluginSkinGUI.h"

#include <atomic>
#include <cstdio>

#include "Tessel/SkinEngine/ExposeModelObjects.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "Tessel/SkinEngine/PublishPluginModelToSkin.h"
#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "audio/Plugin/IAudioPluginModel.h"
#include "audio/Plugin/ISkinModel.h"
#include "datamodel/IBool.h"
#include "editor/CEditorMenu.h"
#include "editor/CEditorPresetFiles.h"
#include "editor/CEditorSettings.h"
#include "editor/CEditorSkinChoice.h"
#include "foundation/Core/CAutoLock.h"
#include "foundation/Runtime/CDynamicObject.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "gui/GUI/NativeViews.h"

namespace Tessel::Audio::Plugin {

namespace {

// State work run on the GUI thread for a caller that waits, telling it
// afterwards whether it ran: a request dropped because the view went
// meanwhile never does. The flag is released after the work, so the
// waiting caller sees everything the work did to its stream.
class CStateHop : public virtual Core::ICommand
{
public:
  explicit CStateHop(const std::function<void()>& work) : m_work(work) {}

  void Execute() override
  {
    m_work();
    m_ran.store(true, std::memory_order_release);
  }
  bool HasRun() const { return m_ran.load(std::memory_order_acquire); }

private:
  // Borrowed, not copied: the caller's function must live until the hop has run or been dropped.
  // RunStateWork ensures this by waiting before it returns.
  const std::function<void()>& m_work;
  std::atomic<bool> m_ran{false};
};

} // namespace

using DataModel::Objects::IConstAction;
using SkinEngine::ISkinModel;
using SkinEngine::ISkinModelExposure;

// Members are built in the order the class declares them, whatever the order written here. The
// skin window must therefore be declared before the commands and helpers that take it or its
// thread invoker, and the skin choice before the settings that refer to it.
CAudioPluginSkinGUI::CAudioPluginSkinGUI()
  : m_stateRelayCommand(&m_stateChanged, &Core::INotify::Notify),
    m_skinWindow(std::make_unique<SkinEngine::CGUISkinWindow>()),
    m_notifySizeCommand(m_skinWindow->GetThreadInvoker(), this, &CAudioPluginSkinGUI::NotifySizeChanged),
    m_menuAction(m_skinWindow->GetThreadInvoker(), this, &CAudioPluginSkinGUI::ShowMainMenu),
    m_loadPresetAction(m_skinWindow->GetThreadInvoker(), this, &CAudioPluginSkinGUI::LoadPresetFile),
    m_savePresetAction(this, &CAudioPluginSkinGUI::SavePresetFile),
    m_aboutAction(this, &CAudioPluginSkinGUI::ShowAbout),
    m_manualAction(this, &CAudioPluginSkinGUI::OpenManual),
    m_websiteAction(this, &CAudioPluginSkinGUI::OpenWebsite),
    m_resetMIDIAction(this, &CAudioPluginSkinGUI::ResetPresetMIDISettings),
    m_skinChoice(std::make_unique<CEditorSkinChoice>(m_connections, *m_skinWindow, *m_skinWindow, m_container,
                                                     [this] { return AddBuiltInSkinActions(); })),
    m_presetFiles(std::make_unique<CEditorPresetFiles>(m_connections, *m_skinWindow)),
    m_settings(std::make_unique<CEditorSettings>(m_connections, *m_skinWindow, *m_skinChoice, m_stateChanged)),
    m_menu(std::make_unique<CEditorMenu>(*this))
{
  // Passes the skin window's model events on to listeners of m_stateChanged. The relay keeps a
  // pointer to a member, so the destructor has to take it out again.
  m_skinWindow->GetModelEventRelay().AddListener(&m_stateRelayCommand);
  // A context click anywhere in the skin opens the main menu.
  m_skinWindow->SetContextAction(&m_menuAction);
  // The names come from the menu's own title constants, so an action shown by a skin and its menu
  // entry read the same. Undo and redo get theirs in Connect, since they exist only while there is
  // a history manager.
  m_loadPresetAction.GetActionInfo().SetName(CEditorMenu::kLoadPresetTitle);
  m_savePresetAction.GetActionInfo().SetName(CEditorMenu::kSavePresetTitle);
  m_manualAction.GetActionInfo().SetName(CEditorMenu::kUserManualTitle);
  m_websiteAction.GetActionInfo().SetName(CEditorMenu::kCheckForUpdatesTitle);
  m_aboutAction.GetActionInfo().SetName(CEditorMenu::kAboutTitle);
  m_presetName.GetInfo().SetName("Preset Name");
}

// The listeners leave first, so tearing down the views can no longer call back into this object.
// Connect(nullptr) then unhooks the plug-in's model, which would otherwise keep commands of a skin
// window about to be deleted. It calls DestroyViews again, which does nothing once the views are
// gone.
CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
  m_skinWindow->GetModelEventRelay().RemoveListener(&m_stateRelayCommand);
  m_skinWindow->GetSizeChangedEvent().RemoveListener(&m_resizeCommand);
  DestroyViews();
  Connect(nullptr);
  m_skinWindow->SetContextAction(nullptr);
}

// The skin window decides the size; the container is made to follow it.
Core::C2DSize CAudioPluginSkinGUI::GetSize()
{
  return m_skinWindow->GetSize();
}

float CAudioPluginSkinGUI::GetOpacity()
{
  return m_skinWindow->GetOpacity();
}

Core::IEventProvider& CAudioPluginSkinGUI::GetOpacityChangedEvent()
{
  return m_skinWindow->GetOpacityChangedEvent();
}

// Replaces the connections, or drops them when given null. The order matters: the old model is
// unhooked while m_connections still leads to it, and the views go before the undo and redo
// actions, because the running skin may hold plain pointers to those. An open editor is closed by
// this, even when the new connections are the same as the old.
void CAudioPluginSkinGUI::Connect(IPluginGUIConnections* connections)
{
  Core::CAutoLock lock(&m_lock);
  HookPluginModel(false);
  // The views go first: the running skin holds objects of the old block.
  DestroyViews();
  m_settings->StopHearingMIDI();
  m_redoAction.reset();
  m_undoAction.reset();
  if (connections == nullptr)
    m_connections.Clear();
  else
    m_connections.CopyFrom(*connections);
  Serialization::IHistoryManager* history = m_connections.GetHistoryManager();
  // Done before the early return, so a disconnect also replaces the manager given to the skin
  // window.
  m_skinWindow->SetHistoryManager(history);
  if (connections == nullptr)
    return;
  HookPluginModel(true);
  UpdatePresetName();
  if (history != nullptr)
  {
    System::IThreadInvoker* invoker = m_skinWindow->GetThreadInvoker();
    // Undo and redo differ in the three members they are given: what to run, whether it can run
    // now, and the event that reports a change of that answer.
    m_undoAction = std::make_unique<CHistoryAction>(invoker, history, &Serialization::IHistoryManager::Undo,
                                                    &Serialization::IHistoryManager::CanUndo,
                                                    &Serialization::IHistoryManager::GetCanUndoChangedEvent);
    m_undoAction->GetActionInfo().SetName(CEditorMenu::kUndoTitle);
    m_redoAction = std::make_unique<CHistoryAction>(invoker, history, &Serialization::IHistoryManager::Redo,
                                                    &Serialization::IHistoryManager::CanRedo,
                                                    &Serialization::IHistoryManager::GetCanRedoChangedEvent);
    m_redoAction->GetActionInfo().SetName(CEditorMenu::kRedoTitle);
  }
  m_skinChoice->TakeGlobalFile();
}

// Adds or removes the skin window's two commands on the model of the current connections. Each
// hook needs one matching unhook made before m_connections changes; afterwards the old model could
// no longer be found here. Without a model, both directions do nothing.
void CAudioPluginSkinGUI::HookPluginModel(bool hook)
{
  IAudioPluginModel* model = m_connections.GetPluginModel();
  if (model == nullptr)
    return;
  Core::ICommand* changed = &m_skinWindow->GetStateChangedCommand();
  Core::ICommand* flagged = &m_skinWindow->GetFlaggedChangeCommand();
  if (hook)
  {
    model->GetStateChangedEvent().AddListener(changed);
    model->GetFlaggedStateChangedEvent().AddListener(flagged);
  }
  else
  {
    model->GetStateChangedEvent().RemoveListener(changed);
    model->GetFlaggedStateChangedEvent().RemoveListener(flagged);
  }
}

void CAudioPluginSkinGUI::UpdatePresetName()
{
  const Core::CCharString* name = m_connections.GetProgramName();
  // A missing program name clears the text, so the name of an earlier program does not stay on
  // show.
  m_presetName.SetValue(name != nullptr ? name->GetString() : "");
}

bool CAudioPluginSkinGUI::IsUsingDefaultSkin() const
{
  return m_skinChoice->IsUsingDefault();
}

const char* CAudioPluginSkinGUI::GetSkinFile() const
{
  return m_skinChoice->GetSkinFile().GetString();
}

const char* CAudioPluginSkinGUI::GetDataFolder() const
{
  return m_skinChoice->GetDataFolder().GetString();
}

void CAudioPluginSkinGUI::SetDataFolder(const char* folder)
{
  m_skinChoice->SetDataFolder(folder);
}

bool CAudioPluginSkinGUI::LoadSkinWithFallback()
{
  return m_skinChoice->LoadWithFallback();
}

bool CAudioPluginSkinGUI::ChooseSkinFile()
{
  return m_skinChoice->ChooseFile();
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
  m_skinChoice->UseGlobal();
}

void CAudioPluginSkinGUI::SetPresetSkin()
{
  m_skinChoice->SetPresetSkin();
}

// Serialize gets here through RunStateWork, not directly, so that the skin choice is normally not
// read while the GUI thread is changing it.
void CAudioPluginSkinGUI::WriteState(Serialization::IWriteDataStream& stream) const
{
  m_skinChoice->WriteState(stream);
}

void CAudioPluginSkinGUI::ReadState(const Serialization::IReadDataStream& stream)
{
  // The core has read the program's name before the editor's part.
  UpdatePresetName();
  m_skinChoice->ReadState(stream);
}

void CAudioPluginSkinGUI::LoadPresetFile()
{
  m_presetFiles->Load();
}

void CAudioPluginSkinGUI::SavePresetFile()
{
  m_presetFiles->Save();
}

void CAudioPluginSkinGUI::EditPresetSettings()
{
  m_settings->EditPreset();
}

void CAudioPluginSkinGUI::EditGlobalSettings()
{
  m_settings->EditGlobal();
}

void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
  m_settings->ResetPresetMIDI();
}

void CAudioPluginSkinGUI::ShowMainMenu()
{
  m_menu->Show();
}

void CAudioPluginSkinGUI::LoadFactoryPreset(int index)
{
  m_menu->LoadFactoryPreset(index);
}

void CAudioPluginSkinGUI::ShowAbout()
{
  m_menu->ShowAbout();
}

void CAudioPluginSkinGUI::OpenManual()
{
  m_menu->OpenManual();
}

void CAudioPluginSkinGUI::OpenWebsite()
{
  m_menu->OpenWebsite();
}

void CAudioPluginSkinGUI::OpenSkinsPage()
{
  m_menu->OpenSkinsPage();
}

// Returns false only for a null parent or when the container's view cannot be created. The lock is
// held to the end, so RunStateWork cannot find the views half built and run state work on the
// host's thread meanwhile.
bool CAudioPluginSkinGUI::Open(GUI::SNativeView* parent)
{
  if (parent == nullptr)
    return false;
  Core::CAutoLock lock(&m_lock);
  if (m_container.HasNativeView() && m_skinWindow->HasNativeView())
  {
    // The host gives the open editor a new parent: only the views move.
    GUI::NativeViews::SetViewParent(m_container.GetNativeView(), parent);
    m_container.SetSize(m_skinWindow->GetSize());
    m_skinWindow->ReapplyOpacity();
    return true;
  }
  // Hidden until the host shows it.
  m_container.SetPosition(Core::C2DPoint(0, 0));
  m_container.SetVisible(false);
  // Fails before any listener or MIDI hearing is set up, so there is nothing to undo.
  if (!m_container.CreateInNativeView(parent))
    return false;
  m_skinWindow->GetSizeChangedEvent().AddListener(&m_resizeCommand);
  m_settings->StartHearingMIDI();
  // The result is not checked: once the container exists the editor counts as open, even if no
  // skin could be loaded.
  LoadSkinWithFallback();
  // OnSkinWindowResized ignores size changes that come before the skin window has a view, so the
  // container takes the final size here.
  m_container.SetSize(m_skinWindow->GetSize());
  m_container.BringToFront();
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    history->UpdateCurrentState();
  return true;
}

// Undoes Open but keeps the connections, so the host can open the editor again without a new
// Connect. The resize listener goes first, so that tearing down the views is not reported to the
// host as a size change.
void CAudioPluginSkinGUI::Close()
{
  Core::CAutoLock lock(&m_lock);
  m_skinWindow->GetSizeChangedEvent().RemoveListener(&m_resizeCommand);
  m_settings->StopHearingMIDI();
  DestroyViews();
}

// Each view is checked on its own, so this can be called with both views, one or none, and
// repeatedly.
void CAudioPluginSkinGUI::DestroyViews()
{
  // The skin window first: a child widget is not told when its parent's
  // view goes, and would keep a view that no longer shows.
  if (m_skinWindow->HasNativeView())
    m_skinWindow->Destroy();
  if (m_container.HasNativeView())
    m_container.Destroy();
}

void CAudioPluginSkinGUI::SetVisible(bool visible)
{
  // Only the container is switched, since the skin window is its child and appears and disappears
  // with it.
  if (visible != m_skinWindow->IsShown())
    m_container.SetVisible(visible);
}

// Turns the host's edges into a position and a size: left 10, top 20, right 810, bottom 620 puts
// the container at (10, 20) with 800 by 600. The skin window gets just the size, because its
// position is relative to the container. If it settles on another size and reports it,
// OnSkinWindowResized fits the container to that.
void CAudioPluginSkinGUI::SetBounds(const SBounds& bounds)
{
  const Core::C2DSize size(bounds.right - bounds.left, bounds.bottom - bounds.top);
  m_container.SetPosition(Core::C2DPoint(bounds.left, bounds.top));
  m_container.SetSize(size);
  m_skinWindow->SetSize(size);
}

void CAudioPluginSkinGUI::Invalidate()
{
  // The rectangle is in the container's own coordinates, so it starts at (0, 0) wherever the host
  // has placed the view.
  m_container.InvalidateRect(Core::C2DRectangle(Core::C2DPoint(0, 0), m_container.GetSize()));
}

void CAudioPluginSkinGUI::OnSkinWindowResized()
{
  if (!m_skinWindow->HasNativeView())
    return;
  // The container is fitted before the notification goes out, so a host that reacts to it finds
  // both views at the same size.
  m_container.SetSize(m_skinWindow->GetSize());
  m_notifySizeCommand.Execute();
}

void CAudioPluginSkinGUI::NotifySizeChanged()
{
  m_sizeChanged.Notify();
}

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& stream) const
{
  // Capturing the stream by reference is sound because RunStateWork does not return until the work
  // has run.
  RunStateWork([this, &stream] { WriteState(stream); });
  return true;
}

bool CAudioPluginSkinGUI::DeSerialize(const Serialization::IReadDataStream& stream)
{
  RunStateWork([this, &stream] { ReadState(stream); });
  return true;
}

// Runs the work before returning, on one of two threads. Without a view it runs right here under
// the lock, which keeps Open from creating a view halfway through. With a view it runs on the GUI
// thread while this one waits. If the view goes while the request is queued, the next round
// decides anew: round 0 posts and finds HasRun false, then round 1 sees no view and does the work
// here.
void CAudioPluginSkinGUI::RunStateWork(const std::function<void()>& work) const
{
  for (int hop = 0; hop < kStateHops; ++hop)
  {
    {
      Core::CAutoLock lock(&m_lock);
      if (!m_skinWindow->HasNativeView())
      {
        work();
        return;
      }
    }
    // Waiting for the GUI thread without the lock: a GUI thread on its way
    // into Connect, Open or Close must still get it.
    CStateHop command(work);
    // False keeps ownership here: the command lives on this stack frame and is still read after
    // the wait.
    m_skinWindow->GetThreadInvoker()->InvokeAndWait(&command, false);
    if (command.HasRun())
      return;
    // The view went meanwhile, and the request with it: once more.
  }
  // After kStateHops lost requests the work runs on this thread whether or not a view exists by
  // now, so that the state is still written or read.
  std::fputs("Editor: its view kept going away; its state is handled on the host's thread.\n", stderr);
  Core::CAutoLock lock(&m_lock);
  work();
}

// Loads the chosen skin in a fixed order: the old skin's view goes, the file is parsed ahead to
// learn which ids it refers to, the objects are published, and only then is the skin built, so
// that it finds them in the model. A file that cannot be parsed ahead returns false with the old
// view already gone.
bool CAudioPluginSkinGUI::AddBuiltInSkinActions()
{
  if (m_skinWindow->HasNativeView())
    m_skinWindow->Destroy();
  const char* skinFile = GetSkinFile();
  ISkinModelExposure* exposure = m_skinWindow->PreParse(skinFile);
  if (exposure == nullptr)
    return false;
  PublishPluginObjects(m_skinWindow->GetModel(), &m_connections, exposure, CollectPluginModels(), {},
                       CollectBuiltInActions(*exposure), &m_skinWindow->GetStateChangedCommand(),
                       &m_skinWindow->GetFlaggedChangeCommand(), &m_midiInputEditedCommand,
                       &m_midiOutputEditedCommand);
  // Published only for a skin that refers to it, and refreshed first so the skin starts with the
  // current program's name.
  if (exposure->IsReferenced(kPresetNameId))
  {
    UpdatePresetName();
    // The editor's own, as the actions are.
    m_skinWindow->GetModel().AddConstString(kPresetNameId, &m_presetName, 1, 0);
  }
  return m_skinWindow->LoadSkin(m_container, skinFile, true);
}

std::vector<ISkinModel*> CAudioPluginSkinGUI::CollectPluginModels()
{
  std::vector<ISkinModel*> models;
  if (IAudioPluginModel* pluginModel = m_connections.GetPluginModel())
  {
    // The shared model comes before the instance's own, and PublishPluginObjects exposes them in
    // that order. Null models are left out here because it passes the pointers on unchecked.
    for (ISkinModel* model : {pluginModel->GetSharedModel(), pluginModel->GetModel()})
      if (model != nullptr)
        models.push_back(model);
  }
  return models;
}

// Picks the actions that are both available now and referred to by the skin. The pointers stay
// owned by this object; those for undo and redo are valid until the next Connect, which destroys
// the skin before resetting them.
std::vector<CAudioPluginSkinGUI::SNamedAction> CAudioPluginSkinGUI::CollectBuiltInActions(
  ISkinModelExposure& exposure)
{
  const bool hasState = m_connections.GetPluginState() != nullptr;
  // Undo and redo depend on a history manager, loading and saving presets on a plug-in state. For
  // example, with a state but no history, a skin that refers to kUndoId and kLoadPresetId gets
  // only the load action.
  const struct
  {
    SNamedAction action;
    bool offered;
  } candidates[] = {
    {{kOpenMenuId, &m_menuAction}, true},
    {{kDisplayAboutId, &m_aboutAction}, true},
    {{kOpenManualId, &m_manualAction}, true},
    {{kOpenWebsiteId, &m_websiteAction}, true},
    {{kUndoId, m_undoAction.get()}, m_undoAction != nullptr},
    {{kRedoId, m_redoAction.get()}, m_redoAction != nullptr},
    {{kLoadPresetId, &m_loadPresetAction}, hasState},
    {{kSavePresetId, &m_savePresetAction}, hasState},
    {{kResetPresetMIDISettingsId, &m_resetMIDIAction}, true},
  };
  std::vector<SNamedAction> actions;
  for (const auto& candidate : candidates)
  {
    if (candidate.offered && exposure.IsReferenced(candidate.action.id))
      actions.push_back(candidate.action);
  }
  return actions;
}

// Works from its arguments alone, so what is published depends on what the caller collected. The
// plug-in's own objects go in first, then the actions, the refresh objects and finally the proxies
// for the plug-in's models.
void CAudioPluginSkinGUI::PublishPluginObjects(ISkinModel& model, const IPluginGUIConnections* connections,
                                               ISkinModelExposure* exposure,
                                               const std::vector<ISkinModel*>& pluginModels,
                                               const std::vector<SNamedRefreshObject>& refreshObjects,
                                               const std::vector<SNamedAction>& actions,
                                               Core::ICommand* changeCommand, Core::ICommand* flaggedChangeCommand,
                                               Core::ICommand* midiInputCommand, Core::ICommand* midiOutputCommand)
{
  SkinEngine::PublishPluginModelToSkin(connections, &model, exposure, changeCommand, flaggedChangeCommand,
                                       midiInputCommand, midiOutputCommand);
  // The actions stay the editor's.
  for (const SNamedAction& action : actions)
    model.AddAction(action.id, action.action, 0);
  for (const SNamedRefreshObject& refresh : refreshObjects)
  {
    // The dynamic object is a wrapper through which the skin can ask for the refresh-time
    // interface. Ownership of the wrapper passes to the dictionary with release().
    auto object = std::make_unique<Runtime::CDynamicObject>();
    SkinEngine::OfferInterface<Core::IRefreshTime>(*object, refresh.object);
    // A taken name is logged by the dictionary, which deletes the object.
    model.GetObjects().AddObject(refresh.name, object.release(), 1);
  }
  for (ISkinModel* pluginModel : pluginModels)
    SkinEngine::ExposeModelObjectsThroughProxies(&model, pluginModel, exposure);
}

void CAudioPluginSkinGUI::OnMIDIInputSettingEdited()
{
  // An edited input setting no longer matches the default, so the preset stops following it. The
  // output flag is separate and stays as it is.
  TurnOffUseDefault(m_connections.GetUseDefaultMIDIInput());
}

void CAudioPluginSkinGUI::OnMIDIOutputSettingEdited()
{
  TurnOffUseDefault(m_connections.GetUseDefaultMIDIOutput());
}

// Does nothing when the connections offer no such flag.
void CAudioPluginSkinGUI::TurnOffUseDefault(DataModel::IBool* useDefault)
{
  // Only the user's own edits: a preset load or a state read changes the
  // settings outside any gesture.
  if (useDefault != nullptr && m_skinWindow->GetSkinUI().IsCaptured())
    useDefault->SetValue(false);
}

} // namespace Tessel::Audio::Plugin
