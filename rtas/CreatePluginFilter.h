#pragma once

#include "audio/DSP/IFilter.h"

// The plug-in's filter, a new one for each instance and one for the channel
// layout the module registers. Defined in CreatePluginFilter.cpp for the
// shipped module; a module built for tests gives its own.
Tessel::Audio::DSP::IFilter* CreatePluginFilter();
