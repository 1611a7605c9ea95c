// Built into the command-line host in AddressSanitizer builds only.
//
// Libraries that a plug-in brings into the host may allocate tables in their
// initialisers and keep them for the life of the process. Those stay
// reachable as long as the libraries stay mapped: a plug-in with an editor
// is never unloaded (its Objective-C classes stay registered), nor is the
// host's GUI half, which links the drawing and GUI libraries. Should a
// plug-in without one be unloaded with libraries of its own, blocks
// allocated under the loader's initialiser call are not reported, as far as
// the unwinder reaches it.
// Allocations are unwound the fast way, by frame pointers: the slow way, to
// reach through libraries built without them, took half the CPU time of a
// host run. Leaks of the framework's own code are caught by every test
// program as well, which links it without unloading it.
//
// GNUstep and the Objective-C run time (the editor command's windows) keep
// process-wide tables they never free, partly behind pointers the checker
// does not follow; the test programs suppress the same libraries.
//
// GNUstep's X back end reads the window manager's stacking list and keeps
// the block Xlib gives for an empty list (a host window closing under a
// window manager can empty it between the editor's check and the back
// end's read). Its stack ends in Xlib, built without frame pointers, so
// the back end's library is never seen: Xlib's blocks are passed over in
// the host. The framework's own Xlib calls are checked by the test
// programs, which do not pass them over.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
  return "leak:_dl_init\n"
         "leak:libX11.so\n"
         "leak:libfontconfig.so\n"
         "leak:libobjc.so\n"
         "leak:libgnustep-base.so\n"
         "leak:libgnustep-gui.so\n"
         "leak:libgnustep-back\n";
}

// The host's standard error is part of what it answers.
extern "C" __attribute__((used)) const char* __lsan_default_options()
{
  return "print_suppressions=0";
}
