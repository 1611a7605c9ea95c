#pragma once

namespace Tessel::Platform::HostLibrary {

class CProcessGroup;

// The C entry point of a plug-in module, found by name with dlsym.
using TCreateProcessGroupEntry = CProcessGroup* (*)();

constexpr char kPluginEntryName[] = "TesselCreateProcessGroup";

} // namespace Tessel::Platform::HostLibrary

// Exported by every plug-in module: returns the plug-in's new process group
// (CProcessGroup::CreateProcessGroup), owned by the caller, or null when it
// could not be made. It is compiled into the module itself (CMake target
// tessel_platform_entry), so that each module reaches its own group.
extern "C" Tessel::Platform::HostLibrary::CProcessGroup* TesselCreateProcessGroup();
