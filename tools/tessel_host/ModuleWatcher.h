#pragma once

// The host watching its own loads of modules (the plug-in, its GUI half):
// whatever the loader and a module's initialisers and finalisers do as a
// module is loaded, looked up and closed ends, at worst, in one line naming
// the file and how that ended, and exit status 1, never a signal of the
// host's or the loader's exit 127 (CModuleStep tells what each step was).
//
// At the first module to load the process forks: the child returns and
// runs the command, loading and using its modules; the parent (the
// watcher) waits for it and ends as it ended, but when it ended in a step
// on a module, which it tells. A fork of the host as it is before any
// module is loaded is small (the loads are nine tenths of a command's
// CPU): loading each module first in a child of its own would take that
// load twice. What the child writes goes to the host's own output; the
// signals that stop the host (SIGINT, SIGTERM, SIGHUP) are passed on to
// it, and the watcher then ends by the signal that ended it. The child
// gets SIGTERM should the watcher end first.
//
// Threads: the main thread, before the process has started any other: the
// host loads its modules there.
namespace ModuleWatcher {

// Watches the rest of the run, from the first call on; then returns in the
// child only. A process that cannot fork (reported) runs on unwatched.
void Start();

} // namespace ModuleWatcher
