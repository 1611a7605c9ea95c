// The editor's two settings dialogs: the current preset's and the global
// one. Both edit working copies and apply them only when the user confirms.

#include "editor/CAudioPluginSkinGUI.h"

#include <algorithm>

#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "audio/Plugin/CAutomationSetting.h"
#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/Plugin/CMIDICCSetting.h"
#include "audio/Plugin/CopyMIDICCSettings.h"
#include "audio/Plugin/IAudioPluginDefaultSettings.h"
#include "audio/Plugin/IMIDIController.h"
#include "datamodel/CBool.h"
#include "datamodel/CCaptureText.h"
#include "editor/Dialogs/CPluginSettingsDialog.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "foundation/Serialization/IHistoryManager.h"

namespace Tessel::Audio::Plugin {

namespace {

using MIDISettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
using AutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;

// The dialog over the skin window: hidden while it is made, titled, centred,
// then run. True when the user confirmed.
bool RunDialog(CPluginSettingsDialog& dialog, GUI::NativeWindowHandle parent, const char* title)
{
  // Done before the window is created, so the user does not see it untitled or jumping to the
  // centre.
  dialog.SetVisible(false);
  // A window that cannot be made gives the same answer as a cancelled dialog, so the callers
  // change nothing.
  if (!dialog.CreateInParentWindow(parent))
    return false;
  dialog.SetTitle(title);
  dialog.Center();
  dialog.SetVisible(true);
  return dialog.RunModal();
}

} // namespace

// Runs in fixed stages: copy the live settings, let the dialog edit the copies, write the settings
// back, then the flags, then the skin, and last record one history step. Leaving before the
// write-back keeps the preset untouched.
void CAudioPluginSkinGUI::EditPresetSettings()
{
  IMIDIController* controller = m_connections.GetMIDIController();
  IPluginGUIConnections::InputParams* inputParams = m_connections.GetInputParams();
  IPluginGUIConnections::OutputParams* outputParams = m_connections.GetOutputParams();
  // The dialog takes both parameter lists by reference, so they are needed as much as the
  // controller.
  if (controller == nullptr || inputParams == nullptr || outputParams == nullptr)
    return;
  DataModel::IBool* useDefaultInput = m_connections.GetUseDefaultMIDIInput();
  DataModel::IBool* useDefaultOutput = m_connections.GetUseDefaultMIDIOutput();
  DataModel::IBool* useDefaultAutomation = m_connections.GetUseDefaultAutomationOutput();

  MIDISettings inputCopy;
  inputCopy = controller->GetInputCCSettings();
  MIDISettings outputCopy;
  outputCopy = controller->GetOutputCCSettings();
  AutomationSettings automationCopy;
  automationCopy = controller->GetAutomationSettings();
  // A flag the plug-in does not offer is shown as off, and is skipped when the flags are written
  // back.
  DataModel::CBool useGlobalInput(useDefaultInput != nullptr && useDefaultInput->GetValue());
  DataModel::CBool useGlobalOutput(useDefaultOutput != nullptr && useDefaultOutput->GetValue());
  DataModel::CBool useGlobalAutomation(useDefaultAutomation != nullptr && useDefaultAutomation->GetValue());
  DataModel::CBool useGlobalSkin(m_useDefault);
  DataModel::CCaptureText skinText(m_skinFile.GetString());
  CConstMIDICCMessageTimerProxy lastMessage(&controller->GetLastMIDICCMessage(), m_skinWindow->GetTimerProvider());
  {
    // The inner scope destroys the dialog before anything is applied, so a skin reload further
    // down does not run beneath it. The results stay in the copies and flags declared outside.
    CPluginSettingsDialog dialog(lastMessage, skinText, *inputParams, inputCopy, *outputParams, outputCopy,
                                 automationCopy, &useGlobalSkin, &useGlobalInput, &useGlobalOutput,
                                 &useGlobalAutomation);
    if (!RunDialog(dialog, m_skinWindow->GetNativeWindow(), "Current Preset Settings"))
      return;
  }

  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  // Choosing the global settings discards the edited copy and fills the controller from the
  // defaults. Without default settings there is nothing to fill from, so the copy is used even
  // when the box is ticked.
  if (useGlobalInput.GetValue() && settings != nullptr)
    settings->GetInputCCSettings(controller->GetInputCCSettings());
  else
    CopyMIDICCSettings(inputCopy, controller->GetInputCCSettings());
  if (useGlobalOutput.GetValue() && settings != nullptr)
    settings->GetOutputCCSettings(controller->GetOutputCCSettings());
  else
    CopyMIDICCSettings(outputCopy, controller->GetOutputCCSettings());
  Containers::TIVector<IAutomationSetting>& automation = controller->GetAutomationSettings();
  if (useGlobalAutomation.GetValue() && settings != nullptr)
  {
    settings->GetAutomationSettings(automation);
  }
  else
  {
    // Only the enabled state is carried over, entry by entry, up to the shorter list: with 8 live
    // entries and 6 copied ones, entries 0 to 5 are written and the other two stay as they are.
    const int count = std::min(automation.GetCount(), automationCopy.GetCount());
    for (int i = 0; i < count; ++i)
      automation.GetAt(i).SetEnabled(automationCopy.GetAt(i).IsEnabled());
  }
  // The flags follow the settings because the editor listens for MIDI edits and turns a
  // use-default flag off on one; set earlier, the user's choice could be lost.
  if (useDefaultInput != nullptr)
    useDefaultInput->SetValue(useGlobalInput.GetValue());
  if (useDefaultOutput != nullptr)
    useDefaultOutput->SetValue(useGlobalOutput.GetValue());
  if (useDefaultAutomation != nullptr)
    useDefaultAutomation->SetValue(useGlobalAutomation.GetValue());

  // Must be set before the reload below, which treats the skin as the global or the preset's own
  // according to it.
  m_useDefault = useGlobalSkin.GetValue();
  Core::CCharString newSkin;
  if (!m_useDefault)
  {
    // A relative path names a file of the data folder, as it does once a
    // state has stored it: the skin shown now is the one the state reopens.
    CoreUtilities::CFilePath path(skinText.GetValue());
    // An empty path stays empty instead of turning into the data folder itself. With the folder
    // "/data", "Skins/a.xml" becomes "/data/Skins/a.xml".
    if (path.GetString() != nullptr && path.GetString()[0] != '\0' && m_dataFolder.GetLength() > 0)
      path.MakeAbsolute(m_dataFolder);
    newSkin = path.GetString();
  }
  else if (settings != nullptr)
  {
    // GetSkinFile hands over an allocated string; Attach takes it on, so it is not deleted here.
    char* path = nullptr;
    settings->GetSkinFile(path);
    newSkin.Attach(path);
  }
  // An unchanged path costs no rebuild, and without a native view there is no window to build the
  // skin in.
  if (newSkin != m_skinFile && m_skinWindow->HasNativeView())
  {
    m_skinFile = newSkin;
    LoadSkinWithFallback();
  }
  // Comes after the settings, flags and skin, so that a single undo takes back the whole dialog.
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    history->RecordState();
  m_stateChanged.Notify();
}

void CAudioPluginSkinGUI::EditGlobalSettings()
{
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  IPluginGUIConnections::InputParams* inputParams = m_connections.GetInputParams();
  IPluginGUIConnections::OutputParams* outputParams = m_connections.GetOutputParams();
  // The controller is not required here: the global form edits the stored defaults, not the
  // running instance.
  if (settings == nullptr || inputParams == nullptr || outputParams == nullptr)
    return;
  IMIDIController* controller = m_connections.GetMIDIController();

  MIDISettings inputCopy;
  // The copies start out empty, so they are sized before the getters write into them. Automation
  // has one entry per output parameter, hence the output count again below.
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
  // The string belongs to the caller after GetSkinFile. The text object made from it stays in use
  // during the dialog, so it must not rely on this buffer.
  delete[] globalSkin;
  // Without a controller the dialog still opens, but with no last message to follow.
  CConstMIDICCMessageTimerProxy lastMessage(controller != nullptr ? &controller->GetLastMIDICCMessage() : nullptr,
                                            m_skinWindow->GetTimerProvider());
  {
    // The four null pointers stand where the preset form passes its use-global flags; the defaults
    // have nothing above them to follow.
    CPluginSettingsDialog dialog(lastMessage, skinText, *inputParams, inputCopy, *outputParams, outputCopy,
                                 automationCopy, nullptr, nullptr, nullptr, nullptr);
    if (!RunDialog(dialog, m_skinWindow->GetNativeWindow(), "Global Settings"))
      return;
  }

  // Reached only after confirmation. All four values are set before the one Save, which writes
  // them together.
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
  // An editor showing the preset's own skin keeps it: the new global path is saved, but nothing is
  // reloaded here.
  if (m_useDefault && newSkin != m_skinFile && m_skinWindow->HasNativeView())
  {
    m_skinFile = newSkin;
    LoadSkinWithFallback();
    // A history step is recorded only when the skin was reloaded, since the defaults themselves
    // are not part of this preset's edits.
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
      history->RecordState();
  }
}

} // namespace Tessel::Audio::Plugin
