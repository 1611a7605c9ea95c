#include "rtas/CreatePluginGUI.h"

// The plug-in runs without an editor until the skinned editor exists.
Tessel::Audio::Plugin::IPluginGUI* CreatePluginGUI()
{
  return nullptr;
}
