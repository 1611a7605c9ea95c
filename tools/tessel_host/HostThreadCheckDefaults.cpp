// Built into the command-line host in ThreadSanitizer builds only (the
// thread-checked tree runs it to take the manual's picture of the editor).
//
// GNUstep and the Objective-C run time take their own locks in orders that
// the lock-order check flags inside those libraries only; they are not
// instrumented, so their internal accesses are passed over as well. Pango
// hands fontconfig's configuration over through glib's locks, which the
// checker does not see. The test programs suppress the same libraries; our
// own locks stay checked.
extern "C" __attribute__((used)) const char* __tsan_default_suppressions()
{
  return "deadlock:libgnustep-base.so\n"
         "deadlock:libgnustep-gui.so\n"
         "deadlock:libobjc.so\n"
         "called_from_lib:libgnustep-base.so\n"
         "called_from_lib:libobjc.so\n"
         "called_from_lib:libfontconfig.so\n"
         "race:libfontconfig.so\n"
         "race:libglib-2.0.so\n"
         "race:libpango-1.0.so\n"
         "race:libpangoft2-1.0.so\n";
}

// The host's standard error is part of what it answers.
extern "C" __attribute__((used)) const char* __tsan_default_options()
{
  return "print_suppressions=0";
}
