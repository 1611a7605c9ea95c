#pragma once

#include <string>

// The host watching its own loads of modules (the plug-in, its GUI half) as
// a supervisor of a process: whatever the loader and a module do, the run
// ends, at worst, in one line naming the command, the module and how it
// ended, with exit status 1, never a signal of the host's, the loader's
// exit 127 or a success the command did not give.
//
// At the first module to load the process forks: the child returns and
// runs the command, loading and using its modules; the parent, the watcher
// (CChildWatcher), waits for it and ends as it ended. A fork of the host as
// it is before any module is loaded is small (the loads are nine tenths of
// a command's CPU): loading each module first in a child of its own would
// take that load twice. What the child writes goes to the host's own
// output. The child records the status its command ended with (Finish)
// before its modules' finalisers and the process's exit run: the watcher
// tells any other ending, a step on a module's (CModuleStep) or not.
//
// A run under a debugger (a tracer of the process), or asked not to be
// watched (--no-watch), loads its modules in its own process, where the
// debugger sees what they do.
//
// Threads: the main thread, before the process has started any other: the
// host loads its modules there.
namespace ModuleWatcher {

// Before the command runs: its name, for the watcher's lines, and whether
// its loads are to be watched.
void Prepare(const std::string& command, bool watch);

// Watches the rest of the run, from the first call on; then returns in the
// child only. A process that cannot fork (reported), is traced or was asked
// not to be watched runs on unwatched.
void Start();

// In the process that ran the command (the child, or a run not watched),
// once the command ended with status: its output written out and checked
// (StandardOutput), the files it wrote put in place or removed where the
// process holds them itself (Outputs), then its status recorded for the
// watcher, which places the files it holds once the child has ended with
// status 0. The status to end with.
int Finish(int status);

} // namespace ModuleWatcher
