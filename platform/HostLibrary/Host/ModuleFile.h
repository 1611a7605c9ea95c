#pragma once

#include <string>

// Opening a module's file with the dynamic loader, for every module a host
// loads (plug-ins, the command-line host's GUI half). The loader maps each
// loadable segment that the file's program headers describe and touches it
// at once: a page of a segment past the file's end, in a file cut short,
// kills the process with SIGBUS, where the file could have been refused.
//
// Threads: any thread; the loader serialises itself.
namespace Tessel::Platform::HostLibrary::ModuleFile {

// What keeps the file at path from being handed to the loader, as a
// clause to follow "cannot load \"path\": ": the system's reason when it
// cannot be opened, "it is a folder", "it is not a file", or, for an ELF
// object of this machine's class and byte order whose ELF header, program
// header table or loadable segments reach past its end, "it is damaged: cut
// short at N bytes of M" (N the file's size, M what those need). "" when
// nothing does: a file that is no such object is the loader's to refuse,
// which it does without mapping it. Reads at most the headers.
std::string Problem(const std::string& path);

// The module at path opened by the loader (resolved now, its symbols its
// own: two modules may define the same ones) once Problem finds nothing
// when path names a file (holds a '/'; a bare name is the loader's to look
// up); null with the reason in problem, Problem's clause or the loader's
// message, when it cannot be opened.
void* Open(const std::string& path, std::string& problem);

} // namespace Tessel::Platform::HostLibrary::ModuleFile
