// Built into the command-line host in AddressSanitizer builds only.
//
// Some system libraries that a plug-in brings into the host (pixman, under
// the drawing layer) allocate tables in their initialisers and keep them for
// the life of the process. When the host unloads the plug-in they are unmapped
// with it, so at exit the leak checker can no longer tell whose those blocks
// were, nor suppress them by library: blocks allocated while a library is
// being initialised are not reported. Leaks of the framework's own code are
// still caught by every test program, which links it without unloading it.
// Those libraries have no frame pointers: allocations are unwound the slow
// way, so that their stacks reach the loader's initialiser call.
//
// GNUstep and the Objective-C run time (the editor command's windows) keep
// process-wide tables they never free, partly behind pointers the checker
// does not follow; the test programs suppress the same libraries.
extern "C" __attribute__((used)) const char* __asan_default_options()
{
  return "fast_unwind_on_malloc=0";
}

extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
  return "leak:_dl_init\n"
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
