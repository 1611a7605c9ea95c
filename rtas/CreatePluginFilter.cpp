/*
 * Picks the concrete filter class; the caller owns each new object.
 */
#include "rtas/CreatePluginFilter.h"

#include "audio/PluginsFilters/CStereoPhaser.h"

Tessel::Audio::DSP::IFilter* CreatePluginFilter()
{
  return new PluginsFilters::CStereoPhaser;
}
