#include "rtas/CreatePluginGUI.h"

// The skinned editor (editor/CAudioPluginSkinGUI) loads the GUI application
// as it is made, its widgets with it; a host without a display (the
// command-line render) could no longer make an instance. The plug-in runs
// without an editor until the editor makes its widgets at the host's first
// view call.
Tessel::Audio::Plugin::IPluginGUI* CreatePluginGUI()
{
  return nullptr;
}
