#pragma once

#include <string>

#include "platform/HostLibrary/Host/CLoadedModule.h"

// Opening a module's file with the dynamic loader, for every module a host
// loads (plug-ins, the command-line host's GUI half). The file is checked
// first for what gives the common ways a module cannot load their own words
// (CModuleImage: cut short, zeroed past its headers, no module, the other
// class or another machine); what the loader then meets as it maps,
// relocates and initialises the module is its own: a module whose tables lie
// may end the process there, which a host that watches its loads tells
// (CModuleStep).
//
// Threads: any thread; the loader serialises itself.
namespace Tessel::Platform::HostLibrary::ModuleFile {

// What keeps the file at path from being handed to the loader, as a
// clause to follow "cannot load \"path\": ": the system's reason when it
// cannot be opened, "it is a folder", "it is not a file", or
// CModuleImage's. "" when nothing does: an ELF object the loader refuses
// by its headers is the loader's to refuse, which it does without mapping
// it. Reads at most the headers, the dynamic section and the names it
// gives.
std::string Problem(const std::string& path);

// The module at path opened by the loader (resolved now, its symbols its
// own: two modules may define the same ones), each call into the loader a
// step (CModuleStep). When path names a file (holds a '/'; a bare name is
// the loader's to look up), that file is opened once and checked as
// Problem checks it, and the loader is handed that very file through its
// descriptor: a file put in the path's place meanwhile is never loaded.
// But for a module that finds what it needs in its own folder ($ORIGIN in
// a search path or a library's name), which the loader takes from the name
// it is handed: the loader is handed the checked file's path (links
// resolved), and the module it mapped is refused when it is not the file
// checked ("it was replaced while it was loaded"; the file put in its place
// has then run its initialisers). Not loaded, with the reason in problem
// (Problem's clause, or the loader's reason, the file's name left out where
// it leads), when it cannot be opened.
CLoadedModule Open(const std::string& path, std::string& problem);

} // namespace Tessel::Platform::HostLibrary::ModuleFile
