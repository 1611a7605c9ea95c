/*
 * Runs the settings dialog for the current preset or for the global defaults, and can set a
 * preset's MIDI back to those defaults. The dialog edits working copies, so a cancel needs no
 * undoing; only a confirmed dialog writes them back. For a preset they go to the MIDI controller,
 * the flags for using global settings and the skin choice; for the global settings they go to the
 * default settings, which are saved, and an open editor that follows the global skin then reloads
 * it. Between StartHearingMIDI and StopHearingMIDI, both dialogs follow one shared heard message.
 */
#include "editor/CEditorSettings.h"

#include <algorithm>

#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "audio/Plugin/CAutomationSetting.h"
#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/CMIDICCSetting.h"
#include "audio/Plugin/CopyMIDICCSettings.h"
#include "audio/Plugin/IAudioPluginDefaultSettings.h"
#include "audio/Plugin/IMIDIController.h"
#include "datamodel/CBool.h"
#include "datamodel/CCaptureText.h"
#include "editor/CEditorSkinChoice.h"
#include "editor/CHeardMIDICCMessage.h"
#include "editor/Dialogs/CPluginSettingsDialog.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "gui/cocoa/COSXTimerProvider.h"

namespace Tessel::Audio::Plugin {

namespace {

using MIDISettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
using AutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;

// The dialog over the skin window: hidden while it is made, titled, centred,
// then run. True when the user confirmed.
bool RunDialog(CPluginSettingsDialog& dialog, GUI::NativeWindowHandle parent, const char* title)
{
  // Hidden until it has its title and place, so that the user does not see it jump. A dialog that
  // cannot be created counts as cancelled, and the callers then change nothing.
  dialog.SetVisible(false);
  if (!dialog.CreateInParentWindow(parent))
    return false;
  dialog.SetTitle(title);
  dialog.Center();
  dialog.SetVisible(true);
  return dialog.RunModal();
}

// The last message as a dialog's Learn follows it: a proxy on timers that
// run while the dialog's modal loop does (the editor's own pause meanwhile).
struct SDialogMessage
{
  // The source may be null: EditGlobal passes null when there is no MIDI controller.
  explicit SDialogMessage(IConstMIDICCMessage* source) : proxy(source, timers.get()) {}

  // Must stay declared before proxy. Members are initialised in this order and destroyed in
  // reverse, so the proxy gets a finished timer provider and is gone before the provider is.
  std::unique_ptr<GUI::COSXTimerProvider> timers = GUI::COSXTimerProvider::MakeForModalLoops();
  CConstMIDICCMessageTimerProxy proxy;
};

bool IsSet(const DataModel::IBool* flag)
{
  // A missing flag counts as off, so the preset form then starts with its own settings and not the
  // global ones.
  return flag != nullptr && flag->GetValue();
}

void SetFlag(DataModel::IBool* flag, const DataModel::CBool& value)
{
  if (flag != nullptr)
    flag->SetValue(value.GetValue());
}

} // namespace

// The preset form's working copies, taken from the instance.
struct CEditorSettings::SPresetCopies
{
  SPresetCopies(const CGUIConnections& connections, IMIDIController& controller, const CEditorSkinChoice& skin)
    : useGlobalInput(IsSet(connections.GetUseDefaultMIDIInput())),
      useGlobalOutput(IsSet(connections.GetUseDefaultMIDIOutput())),
      useGlobalAutomation(IsSet(connections.GetUseDefaultAutomationOutput())),
      useGlobalSkin(skin.IsUsingDefault()),
      skinText(skin.GetSkinFile().GetString())
  {
    // Taken as copies, so that edits in the dialog do not reach the controller before
    // ApplyPresetCopies.
    input = controller.GetInputCCSettings();
    output = controller.GetOutputCCSettings();
    automation = controller.GetAutomationSettings();
  }

  MIDISettings input;
  MIDISettings output;
  AutomationSettings automation;
  DataModel::CBool useGlobalInput;
  DataModel::CBool useGlobalOutput;
  DataModel::CBool useGlobalAutomation;
  DataModel::CBool useGlobalSkin;
  DataModel::CCaptureText skinText;
};

CEditorSettings::CEditorSettings(const CGUIConnections& connections, SkinEngine::CGUISkinWindow& skinWindow,
                                 CEditorSkinChoice& skinChoice, Core::CEventProvider& stateChanged)
  : m_connections(connections), m_skinWindow(skinWindow), m_skinChoice(skinChoice), m_stateChanged(stateChanged)
{
}

// Defaulted here, where CHeardMIDICCMessage is a complete type, as deleting the held message
// requires.
CEditorSettings::~CEditorSettings() = default;

void CEditorSettings::StartHearingMIDI()
{
  IMIDIController* controller = m_connections.GetMIDIController();
  // The old message goes before a new one is made, so a second call starts afresh, and without a
  // controller none is left.
  m_heardMessage.reset();
  if (controller != nullptr)
    m_heardMessage = std::make_unique<CHeardMIDICCMessage>(controller->GetLastMIDICCMessage());
}

void CEditorSettings::StopHearingMIDI()
{
  m_heardMessage.reset();
}

// Prefers the heard message while there is one. The dialogs hold on to the result through their
// proxy, so hearing must not be started or stopped while one of them is open.
IConstMIDICCMessage& CEditorSettings::LastMessage(IMIDIController& controller)
{
  if (m_heardMessage != nullptr)
    return *m_heardMessage;
  return controller.GetLastMIDICCMessage();
}

void CEditorSettings::RecordHistoryStep()
{
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    history->RecordState();
}

void CEditorSettings::EditPreset()
{
  IMIDIController* controller = m_connections.GetMIDIController();
  IPluginGUIConnections::InputParams* inputParams = m_connections.GetInputParams();
  IPluginGUIConnections::OutputParams* outputParams = m_connections.GetOutputParams();
  if (controller == nullptr || inputParams == nullptr || outputParams == nullptr)
    return;
  // The copies and the message are declared outside the dialog's block because the dialog refers
  // to them: they have to outlive it.
  SPresetCopies copies(m_connections, *controller, m_skinChoice);
  SDialogMessage lastMessage(&LastMessage(*controller));
  {
    // The flags go in the order skin, input, output, automation. All four are plain pointers to
    // the same type, so a swap would compile.
    CPluginSettingsDialog dialog(lastMessage.proxy, copies.skinText, *inputParams, copies.input, *outputParams,
                                 copies.output, copies.automation, &copies.useGlobalSkin, &copies.useGlobalInput,
                                 &copies.useGlobalOutput, &copies.useGlobalAutomation);
    if (!RunDialog(dialog, m_skinWindow.GetNativeWindow(), "Current Preset Settings"))
      return;
  }
  ApplyPresetCopies(copies);
  ApplyPresetSkin(copies.useGlobalSkin.GetValue(), copies.skinText.GetValue());
  // One step after both the MIDI settings and the skin, so that a single undo takes back the whole
  // dialog. Listeners are told last, once everything is in place.
  RecordHistoryStep();
  m_stateChanged.Notify();
}

void CEditorSettings::ApplyPresetCopies(const SPresetCopies& copies)
{
  // Not checked for null here: EditPreset has returned already when there is no controller.
  IMIDIController& controller = *m_connections.GetMIDIController();
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  // The global settings are read straight into the controller's own collection. Without default
  // settings the dialog's copy is used, even with the global flag ticked; output and automation
  // follow the same pattern.
  if (copies.useGlobalInput.GetValue() && settings != nullptr)
    settings->GetInputCCSettings(controller.GetInputCCSettings());
  else
    CopyMIDICCSettings(copies.input, controller.GetInputCCSettings());
  if (copies.useGlobalOutput.GetValue() && settings != nullptr)
    settings->GetOutputCCSettings(controller.GetOutputCCSettings());
  else
    CopyMIDICCSettings(copies.output, controller.GetOutputCCSettings());
  Containers::TIVector<IAutomationSetting>& automation = controller.GetAutomationSettings();
  if (copies.useGlobalAutomation.GetValue() && settings != nullptr)
  {
    settings->GetAutomationSettings(automation);
  }
  else
  {
    // Only the on/off flag is carried over, and only for entries both sides have: with 10 in the
    // controller and 8 copied, the first 8 are set and the last 2 keep their value.
    const int count = std::min(automation.GetCount(), copies.automation.GetCount());
    for (int i = 0; i < count; ++i)
      automation.GetAt(i).SetEnabled(copies.automation.GetAt(i).IsEnabled());
  }
  SetFlag(m_connections.GetUseDefaultMIDIInput(), copies.useGlobalInput);
  SetFlag(m_connections.GetUseDefaultMIDIOutput(), copies.useGlobalOutput);
  SetFlag(m_connections.GetUseDefaultAutomationOutput(), copies.useGlobalAutomation);
}

void CEditorSettings::ApplyPresetSkin(bool useGlobal, const char* text)
{
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  // Set ahead of the path comparison, so that the choice holds even when the path is unchanged and
  // no skin is reloaded.
  m_skinChoice.SetUsingDefault(useGlobal);
  Core::CCharString newSkin;
  if (!useGlobal)
  {
    // A relative path names a file of the data folder, as it does once a
    // state has stored it: the skin shown now is the one the state reopens.
    CoreUtilities::CFilePath path(text);
    // With the data folder /data, the text "skins/a.xml" becomes /data/skins/a.xml. An empty text
    // stays empty and does not turn into the folder itself; without a data folder the path stays
    // as typed.
    const Core::CCharString& dataFolder = m_skinChoice.GetDataFolder();
    if (path.GetString() != nullptr && path.GetString()[0] != '\0' && dataFolder.GetLength() > 0)
      path.MakeAbsolute(dataFolder);
    newSkin = path.GetString();
  }
  else if (settings != nullptr)
  {
    char* path = nullptr;
    settings->GetSkinFile(path);
    // Takes over the buffer that GetSkinFile allocated, so nothing is freed here by hand.
    newSkin.Attach(path);
  }
  if (newSkin != m_skinChoice.GetSkinFile() && m_skinWindow.HasNativeView())
  {
    m_skinChoice.SetSkinFile(newSkin);
    m_skinChoice.LoadWithFallback();
  }
}

void CEditorSettings::EditGlobal()
{
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  IPluginGUIConnections::InputParams* inputParams = m_connections.GetInputParams();
  IPluginGUIConnections::OutputParams* outputParams = m_connections.GetOutputParams();
  if (settings == nullptr || inputParams == nullptr || outputParams == nullptr)
    return;
  // May be null, unlike the three above: it serves only to follow the last message for the dialog.
  IMIDIController* controller = m_connections.GetMIDIController();

  MIDISettings inputCopy;
  // Each collection gets one entry per parameter before the stored settings are read into it.
  // Automation goes by the output parameters.
  inputCopy.GetVector().SetSize(inputParams->GetCount(), true);
  MIDISettings outputCopy;
  outputCopy.GetVector().SetSize(outputParams->GetCount(), true);
  AutomationSettings automationCopy;
  automationCopy.GetVector().SetSize(outputParams->GetCount(), true);
  settings->GetInputCCSettings(inputCopy);
  settings->GetOutputCCSettings(outputCopy);
  settings->GetAutomationSettings(automationCopy);
  char* globalSkin = nullptr;
  settings->GetSkinFile(globalSkin);
  DataModel::CCaptureText skinText(globalSkin);
  // The buffer belongs to this method once GetSkinFile has filled it in; from here on the path is
  // read through skinText.
  delete[] globalSkin;
  SDialogMessage lastMessage(controller != nullptr ? &LastMessage(*controller) : nullptr);
  {
    // No flags for using the global settings here, since these are the global settings themselves.
    CPluginSettingsDialog dialog(lastMessage.proxy, skinText, *inputParams, inputCopy, *outputParams, outputCopy,
                                 automationCopy, nullptr, nullptr, nullptr, nullptr);
    if (!RunDialog(dialog, m_skinWindow.GetNativeWindow(), "Global Settings"))
      return;
  }

  // This method writes to the default settings alone; it copies nothing into the controller.
  settings->SetInputCCSettings(inputCopy);
  settings->SetOutputCCSettings(outputCopy);
  settings->SetAutomationSettings(automationCopy);
  settings->SetSkinFile(skinText.GetValue());
  // A file that could not be written keeps the editor as it was.
  if (!settings->Save())
    return;
  // The path as stored: an empty text stands for the factory skin.
  Core::CCharString newSkin;
  char* stored = nullptr;
  settings->GetSkinFile(stored);
  newSkin.Attach(stored);
  // A preset with a skin of its own keeps it, whatever the new global skin is.
  if (m_skinChoice.IsUsingDefault() && newSkin != m_skinChoice.GetSkinFile() && m_skinWindow.HasNativeView())
  {
    m_skinChoice.SetSkinFile(newSkin);
    m_skinChoice.LoadWithFallback();
    // Recorded only when the skin was reloaded; a change to the other global settings adds no
    // step.
    RecordHistoryStep();
  }
}

void CEditorSettings::ResetPresetMIDI()
{
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  IMIDIController* controller = m_connections.GetMIDIController();
  DataModel::IBool* useDefaultInput = m_connections.GetUseDefaultMIDIInput();
  DataModel::IBool* useDefaultOutput = m_connections.GetUseDefaultMIDIOutput();
  // All four are needed before anything changes, so that the preset is not left half reset.
  if (settings == nullptr || controller == nullptr || useDefaultInput == nullptr || useDefaultOutput == nullptr)
    return;
  // The global values are copied in and the flags then mark the preset as using them. Automation
  // and its flag stay as they are.
  settings->GetInputCCSettings(controller->GetInputCCSettings());
  settings->GetOutputCCSettings(controller->GetOutputCCSettings());
  useDefaultInput->SetValue(true);
  useDefaultOutput->SetValue(true);
  RecordHistoryStep();
}

} // namespace Tessel::Audio::Plugin
