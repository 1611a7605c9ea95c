#pragma once

#include "audio/Plugin/IPluginGUI.h"

// The plug-in's editor, one per instance (owned by the instance's core);
// null for an instance without one. Defined in CreatePluginGUI.cpp for the
// shipped module; a module built for tests gives its own.
Tessel::Audio::Plugin::IPluginGUI* CreatePluginGUI();
