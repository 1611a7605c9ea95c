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
// watcher, CStepWatch) waits while the child loads and runs. Each step
// records, in a page the two share, what it does on which module; the
// standard error goes to the watcher while it runs (the loader's last words
// go there), which passes it on once the step is over or tells it, with the
// line that says how the step ended the child. From its first step on, the
// child records each deadly signal as it comes (in a step the signal then
// ends the process, where a sanitizer's handler would turn it into an exit;
// outside one, the handler there before runs, a sanitizer's report with
// it), and, for a fault, the module whose code it was in (NoteLoaded). In
// a process not watched a step costs a test of a pointer.
//
// Threads: the steps of a watched process on one thread at a time (the
// host loads and closes modules on its main thread); Watch, NameModule,
// NoteLoaded and NoteClosed on the main thread; the signals are recorded on
// whatever thread takes them.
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

  // Makes this process one to watch: the shared page and the channels of
  // the standard error, which a child forked from now on shares with its
  // watcher. False (nothing made) when any cannot be made; the steps then
  // record nothing.
  static bool Watch();
  // The module the steps are on from now on, named as the watcher's lines
  // name it, a clause ("the plug-in \"x.so\""); one of the modules the
  // process loads (one named so before is that one). Without a name, a
  // step's line names its module by its path, quoted.
  static void NameModule(const std::string& name);
  // That module loaded, by the loader's handle: where its image lies, so
  // that a fault in its code, outside any step, is told as its.
  static void NoteLoaded(void* handle);
  // After a module was closed: those the loader no longer holds are no
  // module of the process's any more.
  static void NoteClosed();

private:
  void Begin();
  void End();

  EKind m_kind;
  bool m_recording = false;
  int m_savedError = -1;
};

} // namespace Tessel::Platform::HostLibrary
