/*
 * Keeps one choice, a flag for the global skin and the path of the current skin file, and turns it
 * into a loaded skin through the build function, which works on that stored path. The path is
 * therefore set first and the build runs after it. Opening goes through LoadWithFallback, which
 * turns to the file panel and then to LoadFallbacks when a build fails; the menu actions and
 * ReadState change the same two fields. When opening or a fallback ends on the global choice,
 * KeepLoadedSkin can write its path to the default settings.
 */
#include "editor/CEditorSkinChoice.h"

#include <utility>

#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/IAudioPluginDefaultSettings.h"
#include "audio/Plugin/PluginDataFolders.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "gui/GUI/Alerts.h"
#include "gui/GUI/IWidget.h"
#include "gui/cocoa/CFileOpenDialog.h"

namespace Tessel::Audio::Plugin {

namespace {

constexpr const char* kErrorTitle = "Error";
constexpr const char* kInfoTitle = "Information";
constexpr const char* kSkinFailed = "Could not load skin. Please choose a valid skin file.";
constexpr const char* kLoadingGlobal = "Loading global skin.";
constexpr const char* kGlobalFailed = "Could not load global skin. Loading factory default skin instead.";
constexpr const char* kFactoryFailed = "Could not load factory default skin. Please reinstall the software.";

// WriteState and ReadState share these keys. A state without the first key leaves the choice as it
// is, so renaming it would silently drop the choice from saved states.
constexpr const char* kUseDefaultKey = "useDefault";
constexpr const char* kSkinFileKey = "skinFile";

} // namespace

CEditorSkinChoice::CEditorSkinChoice(const CGUIConnections& connections, GUI::IWidget& skinWindow,
                                     Serialization::ISerializable& skinWindowState, GUI::IWidget& container,
                                     Build build)
  : m_connections(connections),
    m_skinWindow(skinWindow),
    m_skinWindowState(skinWindowState),
    m_container(container),
    m_build(std::move(build))
{
  m_dataFolder.Attach(GetPluginDataFolder());
}

void CEditorSkinChoice::ShowAlert(const char* text, bool error)
{
  if (error)
    GUI::ShowErrorMessage(m_container.GetNativeView(), text, kErrorTitle);
  else
    GUI::ShowInfoMessage(m_container.GetNativeView(), text, kInfoTitle);
}

void CEditorSkinChoice::RecordHistoryStep()
{
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    history->RecordState();
}

bool CEditorSkinChoice::LoadWithFallback()
{
  // A preset choice with an empty path turns into the global choice here, before the build.
  if (m_skinFile.GetLength() == 0 || m_useDefault)
  {
    TakeGlobalFile();
    m_useDefault = true;
  }
  if (m_build())
    return KeepLoadedSkin(false);
  ShowAlert(kSkinFailed, true);
  // The file panel leaves m_useDefault alone, so a file picked while the global skin is in use is
  // stored as the new global skin, and one picked for a preset stays with the preset.
  return ChooseFile() ? KeepLoadedSkin(true) : LoadFallbacks();
}

bool CEditorSkinChoice::LoadFallbacks()
{
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  bool loaded = false;
  // With the flag set, the global choice is what just failed, and the chain goes straight to the
  // factory skin. Otherwise the flag is set before the build, so that KeepLoadedSkin treats the
  // result as global.
  if (!m_useDefault)
  {
    m_useDefault = true;
    ShowAlert(kLoadingGlobal, false);
    TakeGlobalFile();
    loaded = m_build();
    if (!loaded)
      ShowAlert(kGlobalFailed, true);
  }
  if (!loaded)
  {
    Core::CCharString global;
    if (settings != nullptr)
    {
      char* path = nullptr;
      // One pointer carries both paths: the first Attach takes its buffer over before the second
      // call writes another into it.
      settings->GetFactorySkinFile(path);
      m_skinFile.Attach(path);
      settings->GetSkinFile(path);
      global.Attach(path);
    }
    // The factory skin that already is the global one is not stored again.
    m_useDefault = m_skinFile != global;
    // With factory f.xml and global g.xml the flag is now true and KeepLoadedSkin stores f.xml as
    // global; with f.xml for both it is false and the settings stay untouched.
    if (!m_build())
    {
      ShowAlert(kFactoryFailed, true);
      return false;
    }
  }
  return KeepLoadedSkin(true);
}

bool CEditorSkinChoice::KeepLoadedSkin(bool storeUnchanged)
{
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  if (m_useDefault && settings != nullptr)
  {
    // An opening that loads the global skin at once writes (and syncs) the
    // settings only when it is another one; a fallback stores it back.
    char* path = nullptr;
    settings->GetSkinFile(path);
    Core::CCharString global;
    global.Attach(path);
    if (storeUnchanged || global != m_skinFile)
    {
      settings->SetSkinFile(m_skinFile);
      settings->Save();
    }
  }
  // True even when nothing was stored: the skin is loaded either way, and callers return this as
  // their own result.
  return true;
}

bool CEditorSkinChoice::TakeGlobalFile()
{
  IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
  if (settings == nullptr)
    return false;
  char* path = nullptr;
  settings->GetSkinFile(path);
  m_skinFile.Attach(path);
  return true;
}

bool CEditorSkinChoice::ChooseFile()
{
  // Every dialog starts on the skin that was current on entry, whatever
  // the failed picks set meanwhile.
  const Core::CCharString entry(m_skinFile);
  for (;;)
  {
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle(m_useDefault ? kChooseGlobalSkinTitle : kChoosePresetSkinTitle);
    dialog.AddFileType("Skin Files (*.xml)", "xml");
    if (entry.GetLength() > 0 && CoreUtilities::CFilePath::IsFile(entry))
      dialog.SetFilePath(entry);
    char* chosen = nullptr;
    // A cancel leaves m_skinFile at the last pick that failed, not at the path on entry;
    // SetPresetSkin puts the former path back for that reason.
    if (!dialog.Run(&m_container, &chosen))
      return false;
    m_skinFile.Attach(chosen);
    if (m_build())
      return true;
    ShowAlert(kSkinFailed, true);
  }
}

void CEditorSkinChoice::UseGlobal()
{
  if (m_useDefault)
    return;
  m_useDefault = true;
  const Core::CCharString previous(m_skinFile);
  TakeGlobalFile();
  // A preset whose own file is the global one only changes the flag: no build and no history step.
  if (m_skinFile == previous)
    return;
  m_build();
  RecordHistoryStep();
}

void CEditorSkinChoice::SetPresetSkin()
{
  const Core::CCharString previousFile(m_skinFile);
  const bool previousUseDefault = m_useDefault;
  // Taken before any build and put back after a successful one, so that changing the skin leaves
  // the window where it was.
  const Core::C2DPoint position = m_skinWindow.GetPosition();
  m_useDefault = false;
  if (ChooseFile())
  {
    m_useDefault = false;
    m_skinWindow.SetPosition(position);
    RecordHistoryStep();
    return;
  }
  // Cancelled with the path unchanged, so only the flag has to be restored.
  if (m_skinFile == previousFile)
  {
    m_useDefault = previousUseDefault;
    return;
  }
  // A failed pick replaced the skin: the previous one comes back.
  m_skinFile = previousFile;
  const bool loaded = m_build();
  m_useDefault = previousUseDefault;
  if (!loaded)
    return;
  m_skinWindow.SetPosition(position);
  RecordHistoryStep();
}

void CEditorSkinChoice::WriteState(Serialization::IWriteDataStream& stream) const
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
  m_skinWindowState.Serialize(stream);
}

void CEditorSkinChoice::ReadState(const Serialization::IReadDataStream& stream)
{
  const Core::CCharString previousFile(m_skinFile);
  const bool previousUseDefault = m_useDefault;
  bool useDefault = m_useDefault;
  if (stream.ReadBool(kUseDefaultKey, useDefault))
  {
    m_useDefault = useDefault;
    char* file = nullptr;
    if (!useDefault && stream.ReadString(kSkinFileKey, file))
    {
      // The reverse of WriteState: with the data folder /Data, a stored Skins/a.xml becomes
      // /Data/Skins/a.xml.
      CoreUtilities::CFilePath path;
      path.Attach(file);
      path.MakeAbsolute(m_dataFolder);
      m_skinFile = path.GetString();
    }
    else
    {
      // Frees what a failed read may have left; for the global choice the pointer is still null,
      // which delete[] ignores. A preset state without a path keeps the former file.
      delete[] file;
    }
  }
  if (m_useDefault)
    TakeGlobalFile();
  // Closed, the fields are enough: Open builds from them.
  // A state whose skin fails leaves no editor without a skin: the chain
  // falls back to the global skin, then to the factory skin.
  if (m_skinWindow.GetNativeView() != nullptr && (m_useDefault != previousUseDefault || m_skinFile != previousFile) &&
      !m_build())
    LoadFallbacks();
  // Comes after any rebuild, so that the window's saved state is applied over the skin it belongs
  // to.
  m_skinWindowState.DeSerialize(stream);
}

} // namespace Tessel::Audio::Plugin
