#pragma once

#include <string>

#include "platform/HostLibrary/Host/CLoadedModule.h"

// Opening a module's file with the dynamic loader, for every module a host
// loads (plug-ins, the command-line host's GUI half). The loader trusts the
// file's headers and the tables they name: a file cut short, zeroed or
// garbled there kills the process in the loader, by SIGBUS or SIGSEGV,
// where it could have been refused (CModuleImage checks what it trusts).
//
// Threads: any thread; the loader serialises itself.
namespace Tessel::Platform::HostLibrary::ModuleFile {

// What keeps the file at path from being handed to the loader, as a
// clause to follow "cannot load \"path\": ": the system's reason when it
// cannot be opened, "it is a folder", "it is not a file", or, for an ELF
// object of this machine's byte order, CModuleImage's (cut short, damaged,
// of the other class). "" when nothing does: a file that is no such object
// is the loader's to refuse, which it does without mapping it. Reads at
// most the headers and the tables they name.
std::string Problem(const std::string& path);

// The module at path opened by the loader (resolved now, its symbols its
// own: two modules may define the same ones). When path names a file
// (holds a '/'; a bare name is the loader's to look up), that file is
// opened once, checked as Problem checks it, and the loader is handed that
// very file through its descriptor: a file put in the path's place
// meanwhile is never loaded. Not loaded, with the reason in problem
// (Problem's clause or the loader's message, naming path), when it cannot
// be opened.
CLoadedModule Open(const std::string& path, std::string& problem);

} // namespace Tessel::Platform::HostLibrary::ModuleFile
