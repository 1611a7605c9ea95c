#pragma once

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
