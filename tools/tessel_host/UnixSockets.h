#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The Unix sockets of the display's servers as the system's table of them
// (/proc/net/unix) lists them: what a server killed before it closed its
// sockets leaves in the file system is found and removed.
//
// Threads: the main thread of the host's process that stops the display;
// the functions keep no state.
namespace UnixSockets {

// The paths of the Unix sockets the process holds open (not those in the
// abstract namespace); none once it has ended.
std::vector<std::string> PathsHeldBy(pid_t pid);

// Removes the socket at the path, which a server killed left, unless a
// server listens on it again (another run's, which took the display's
// number since); anything but a socket is left.
void RemoveUnheard(const std::string& path);

} // namespace UnixSockets
