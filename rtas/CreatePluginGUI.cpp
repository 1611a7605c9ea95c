#include "rtas/CreatePluginGUI.h"

#include "editor/CAudioPluginSkinGUI.h"

// The skinned editor. It opens no display before the host's first view
// call, so a host without one (the command-line render) still makes
// instances.
Tessel::Audio::Plugin::IPluginGUI* CreatePluginGUI()
{
  return new Tessel::Audio::Plugin::CAudioPluginSkinGUI;
}
