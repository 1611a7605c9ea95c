#pragma once

#include <string>

namespace Tessel::Platform::HostLibrary {

// A step of the dynamic loader on a module: loading it, looking a symbol up
// in it, calling its entry, closing it. The loader's mapping and
// relocation, its assertions and the module's initialisers, entry and
// finalisers run there, on what the module's headers and tables say: a module whose headers or tables lie ends the
// process in a step, by a signal or by the loader's exit 127 ("Inconsistency
// detected by ld.so"), in ways no check of the file before it finds.
//
// A process is watched once Watch was called and it forked: the parent (the
// watcher) waits while the child loads and runs. Each step records, in a
// page the two share, what it does on which module; the standard error is
// taken into a file of the two while it runs (the loader's last words go
// there) and given back once it is over; a deadly signal is recorded as it
// comes (a sanitizer's handler would turn it into an exit). Once the child
// has ended, Outcome tells the watcher in one line what the step under way
// was and how it ended. In a process not watched a step costs a test of a
// pointer.
//
// Threads: the steps of a watched process on one thread at a time (the
// host loads and closes modules on its main thread); Watch and Outcome on
// the main thread.
class CModuleStep
{
public:
  enum class EKind
  {
    kNone,
    kLoading,
    kLookingUp,
    kCallingEntry,
    kClosing,
  };

  // A step of the kind on the module at path, which the loader may know by
  // loaderName (its words are told with path in its place).
  CModuleStep(EKind kind, const std::string& path, const std::string& loaderName = "");
  ~CModuleStep();
  CModuleStep(const CModuleStep&) = delete;
  CModuleStep& operator=(const CModuleStep&) = delete;

  // Makes this process one to watch: the shared page and the file for the
  // standard error, which a child forked from now on shares. False (nothing
  // made) when either cannot be made; the steps then record nothing.
  static bool Watch();
  // How the watcher's line names the modules of the steps from now on, as
  // a clause ("the plug-in \"x.so\""); "" names each by its path, quoted.
  static void NameModules(const std::string& name);
  // In the watcher once the child ended with status (as waitpid gives it):
  // the step then under way and how it ended, as a line ("cannot load the
  // plug-in \"x.so\": it is damaged: loading it ended by signal 11
  // (segmentation fault)"); "" when none was under way.
  static std::string Outcome(int status);

private:
  void Begin();
  void End();

  EKind m_kind;
  bool m_recording = false;
  int m_savedError = -1;
};

} // namespace Tessel::Platform::HostLibrary
