/*
 * Makes the plug-in's process group for a host calling through C; a thrown exception becomes a
 * line on the standard error and a null result.
 */
#include "platform/HostLibrary/PluginEntry.h"

#include <cstdio>
#include <exception>

#include "platform/HostLibrary/CProcessGroup.h"

extern "C" __attribute__((visibility("default"))) Tessel::Platform::HostLibrary::CProcessGroup*
TesselCreateProcessGroup()
{
  // No exception may cross into the host through a C entry.
  try
  {
    return Tessel::Platform::HostLibrary::CProcessGroup::CreateProcessGroup();
  }
  catch (const std::exception& error)
  {
    std::fprintf(stderr, "Host library: the plug-in's process group failed: %s\n", error.what());
  }
  catch (...)
  {
    // What was thrown here has no what() to print.
    std::fprintf(stderr, "Host library: the plug-in's process group failed\n");
  }
  return nullptr;
}
