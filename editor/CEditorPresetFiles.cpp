/*
 * Writes the plug-in's whole state to an XML file the user picks, and reads such a file back. Save
 * and Load both go through a CXmlDataObject with the same root name and key style, so that Load
 * recognises what Save wrote. Both return without a word when there is no plug-in state or the
 * user cancels the dialog.
 */
#include "editor/CEditorPresetFiles.h"

#include <cstdio>
#include <memory>

#include "audio/Plugin/CGUIConnections.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/EXmlKeyStyle.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "foundation/Serialization/ISerializable.h"
#include "gui/GUI/Alerts.h"
#include "gui/GUI/IWidget.h"
#include "gui/cocoa/CFileOpenDialog.h"
#include "gui/cocoa/CFileSaveDialog.h"

namespace Tessel::Audio::Plugin {

namespace {

// The document's root, as in the state the host keeps.
constexpr const char* kRootName = "Preset";
constexpr const char* kFileType = "Presets Files (*.preset)";
constexpr const char* kExtension = "preset";
constexpr const char* kSaveErrorTitle = "Save Preset Error";
constexpr const char* kSaveError = "Could not save preset file.";
constexpr const char* kLoadErrorTitle = "Load Preset Error";
constexpr const char* kLoadError = "Could not load preset file. Invalid preset file.";

} // namespace

CEditorPresetFiles::CEditorPresetFiles(const CGUIConnections& connections, GUI::IWidget& parent)
  : m_connections(connections), m_parent(parent)
{
}

void CEditorPresetFiles::Save()
{
  Serialization::ISerializable* state = m_connections.GetPluginState();
  if (state == nullptr)
    return;
  GUI::Dialogs::CFileSaveDialog dialog;
  dialog.SetTitle(kSaveTitle);
  dialog.AddFileType(kFileType, kExtension);
  dialog.SetDefaultExtension(kExtension);
  char* chosen = nullptr;
  if (!dialog.Run(&m_parent, &chosen))
    return;
  // The dialog hands over the buffer with the path; this frees it on every way out.
  const std::unique_ptr<char[]> path(chosen);
  // The state goes into memory first: when Serialize fails, SaveToFile is not reached and the
  // chosen file is left alone.
  Serialization::CXmlDataObject document(kRootName, Serialization::kTagKeys);
  // SaveToFile replaces the file only once the new one is whole.
  if (!state->Serialize(document) || !document.SaveToFile(path.get()))
    GUI::ShowErrorMessage(m_parent.GetNativeView(), kSaveError, kSaveErrorTitle);
}

void CEditorPresetFiles::Load()
{
  Serialization::ISerializable* state = m_connections.GetPluginState();
  if (state == nullptr)
    return;
  GUI::Dialogs::CFileOpenDialog dialog;
  dialog.SetTitle(kLoadTitle);
  dialog.AddFileType(kFileType, kExtension);
  char* chosen = nullptr;
  if (!dialog.Run(&m_parent, &chosen))
    return;
  const std::unique_ptr<char[]> path(chosen);
  Serialization::CXmlDataObject document(kRootName, Serialization::kTagKeys);
  bool loaded = document.LoadFromFile(path.get());
  // The core reads whatever it is given, missing keys as defaults: any
  // other XML file would reset every control. It never gets one.
  if (loaded && !document.HasRootName(kRootName))
  {
    // The log tells why the file was refused; the user sees the same box as for an unreadable one.
    std::fprintf(stderr, "Editor: %s is no preset (its root is not \"%s\")\n", path.get(), kRootName);
    loaded = false;
  }
  // The state is touched only after the file was read and its root matched, since a false loaded
  // skips DeSerialize.
  if (!loaded || !state->DeSerialize(document))
    GUI::ShowErrorMessage(m_parent.GetNativeView(), kLoadError, kLoadErrorTitle);
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager())
    history->RecordState();
}

} // namespace Tessel::Audio::Plugin
