// CAudioPluginSkinGUI: which skin the editor shows, the fallbacks when it
// cannot be loaded, and the skin choice kept in the editor's state.

#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "audio/Plugin/IAudioPluginDefaultSettings.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "gui/GUI/Alerts.h"
#include "gui/cocoa/CFileOpenDialog.h"

namespace Tessel::Audio::Plugin {

namespace {

constexpr const char* kErrorTitle = "Error";
constexpr const char* kInfoTitle = "Information";
constexpr const char* kSkinFailed = "Could not load skin. Please choose a valid skin file.";
constexpr const char* kLoadingGlobal = "Loading global skin.";
constexpr const char* kGlobalFailed = "Could not load global skin. Loading factory default skin instead.";
constexpr const char* kFactoryFailed = "Could not load factory default skin. Please reinstall the software.";

constexpr const char* kUseDefaultKey = "useDefault";
constexpr const char* kSkinFileKey = "skinFile";

} // namespace

void CAudioPluginSkinGUI::ShowSkinAlert(const char* text, bool error)
{
  if (error)
    GUI::ShowErrorMessage(m_container.GetNativeView(), text, kErrorTitle);
  else
    GUI::ShowInfoMessage(m_container.GetNativeView(), text, kInfoTitle);
}

void CAudioPluginSkinGUI::RecordHistoryStep()
{
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    history->RecordState();
}

bool CAudioPluginSkinGUI::LoadSkinWithFallback()
{
  if (m_skinFile.GetLength() == 0 || m_useDefault)
  {
    TakeGlobalSkinFile();
    m_useDefault = true;
  }
  bool loaded = AddBuiltInSkinActions();
  if (!loaded)
  {
    ShowSkinAlert(kSkinFailed, true);
    loaded = ChooseSkinFile();
  }
  return loaded ? KeepLoadedSkin() : LoadFallbackSkins();
}

bool CAudioPluginSkinGUI::LoadFallbackSkins()
{
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  bool loaded = false;
  if (!m_useDefault)
  {
    m_useDefault = true;
    ShowSkinAlert(kLoadingGlobal, false);
    TakeGlobalSkinFile();
    loaded = AddBuiltInSkinActions();
    if (!loaded)
      ShowSkinAlert(kGlobalFailed, true);
  }
  if (!loaded)
  {
    Core::CCharString global;
    if (settings != nullptr)
    {
      char* path = nullptr;
      settings->GetFactorySkinFile(path);
      m_skinFile.Attach(path);
      settings->GetSkinFile(path);
      global.Attach(path);
    }
    // The factory skin that already is the global one is not stored again.
    m_useDefault = m_skinFile != global;
    if (!AddBuiltInSkinActions())
    {
      ShowSkinAlert(kFactoryFailed, true);
      return false;
    }
  }
  return KeepLoadedSkin();
}

bool CAudioPluginSkinGUI::KeepLoadedSkin()
{
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  if (m_useDefault && settings != nullptr)
  {
    settings->SetSkinFile(m_skinFile);
    settings->Save();
  }
  return true;
}

bool CAudioPluginSkinGUI::ChooseSkinFile()
{
  // Every dialog starts on the skin that was current on entry, whatever
  // the failed picks set meanwhile.
  const Core::CCharString entry(m_skinFile);
  for (;;)
  {
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle(m_useDefault ? "Choose global skin" : "Choose skin for current preset");
    dialog.AddFileType("Skin Files (*.xml)", "xml");
    if (entry.GetLength() > 0 && CoreUtilities::CFilePath::IsFile(entry))
      dialog.SetFilePath(entry);
    char* chosen = nullptr;
    if (!dialog.Run(&m_container, &chosen))
      return false;
    m_skinFile.Attach(chosen);
    if (AddBuiltInSkinActions())
      return true;
    ShowSkinAlert(kSkinFailed, true);
  }
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
  if (m_useDefault)
    return;
  m_useDefault = true;
  const Core::CCharString previous(m_skinFile);
  TakeGlobalSkinFile();
  if (m_skinFile == previous)
    return;
  AddBuiltInSkinActions();
  RecordHistoryStep();
}

void CAudioPluginSkinGUI::SetPresetSkin()
{
  const Core::CCharString previousFile(m_skinFile);
  const bool previousUseDefault = m_useDefault;
  const Core::C2DPoint position = m_skinWindow->GetPosition();
  m_useDefault = false;
  if (ChooseSkinFile())
  {
    m_useDefault = false;
    m_skinWindow->SetPosition(position);
    RecordHistoryStep();
    return;
  }
  if (m_skinFile == previousFile)
  {
    m_useDefault = previousUseDefault;
    return;
  }
  // A failed pick replaced the skin: the previous one comes back.
  m_skinFile = previousFile;
  const bool loaded = AddBuiltInSkinActions();
  m_useDefault = previousUseDefault;
  if (!loaded)
    return;
  m_skinWindow->SetPosition(position);
  RecordHistoryStep();
}

void CAudioPluginSkinGUI::WriteState(Serialization::IWriteDataStream& stream) const
{
  stream.WriteBool(kUseDefaultKey, m_useDefault);
  if (!m_useDefault)
  {
    // Inside the data folder the path is kept relative, so that the state
    // finds the skin on a machine whose data folder lies elsewhere.
    CoreUtilities::CFilePath path(m_skinFile);
    path.MakeRelative(m_dataFolder);
    stream.WriteString(kSkinFileKey, path.GetString());
  }
  m_skinWindow->Serialize(stream);
}

void CAudioPluginSkinGUI::ReadState(const Serialization::IReadDataStream& stream)
{
  // The core has read the program's name before the editor's part.
  UpdatePresetName();
  const Core::CCharString previousFile(m_skinFile);
  const bool previousUseDefault = m_useDefault;
  bool useDefault = m_useDefault;
  if (stream.ReadBool(kUseDefaultKey, useDefault))
  {
    m_useDefault = useDefault;
    char* file = nullptr;
    if (!useDefault && stream.ReadString(kSkinFileKey, file))
    {
      CoreUtilities::CFilePath path;
      path.Attach(file);
      path.MakeAbsolute(m_dataFolder);
      m_skinFile = path.GetString();
    }
    else
    {
      delete[] file;
    }
  }
  if (m_useDefault)
    TakeGlobalSkinFile();
  // Closed, the fields are enough: Open builds from them.
  // A state whose skin fails leaves no editor without a skin: the chain
  // falls back to the global skin, then to the factory skin.
  if (m_skinWindow->HasNativeView() && (m_useDefault != previousUseDefault || m_skinFile != previousFile) &&
      !AddBuiltInSkinActions())
    LoadFallbackSkins();
  m_skinWindow->DeSerialize(stream);
}

} // namespace Tessel::Audio::Plugin
