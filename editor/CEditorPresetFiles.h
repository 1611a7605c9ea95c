#pragma once

namespace Tessel::GUI {
class IWidget;
} // namespace Tessel::GUI

namespace Tessel::Audio::Plugin {

class CGUIConnections;

// The preset files behind the editor's built-in actions: the whole plug-in
// state saved through the save panel, or loaded back (a document of another
// root is refused unread); an error box over the skin window when either
// fails, a history step after every load that got a file. Nothing without
// the plug-in state. The panels and boxes show over the parent (the skin
// window). The editor owns it and the objects it refers to.
//
// Threads: the GUI thread.
class CEditorPresetFiles
{
public:
  // The panels' titles.
  static constexpr const char* kSaveTitle = "Save Preset As";
  static constexpr const char* kLoadTitle = "Load Preset";

  CEditorPresetFiles(const CGUIConnections& connections, GUI::IWidget& parent);
  CEditorPresetFiles(const CEditorPresetFiles&) = delete;
  CEditorPresetFiles& operator=(const CEditorPresetFiles&) = delete;

  void Load();
  void Save();

private:
  const CGUIConnections& m_connections;
  GUI::IWidget& m_parent;
};

} // namespace Tessel::Audio::Plugin
