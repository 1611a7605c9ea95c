// Linked into every test program (the support library adds its object to
// theirs): what the sanitizers must not report of the system libraries the
// drawing layer calls.

// AddressSanitizer's leak checker cannot follow the pointers that fontconfig
// keeps in its caches as offsets, and would report its process-wide font data
// as leaked at exit. Mesa's software GL driver (which the GL tests keep
// loaded, their context open, to the end) leaves blocks of its rasteriser
// that the checker reports as well.
//
// GNUstep and GCC's Objective-C run time keep process-wide tables (classes,
// selectors, method lists, the application's objects) that they never free
// and partly reach through pointers the leak checker does not follow. The
// entries match on the library anywhere in an allocation's stack, so they
// also hide leaks of our own objects made through the run time: tests that
// care count deallocations instead.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
  return "leak:libfontconfig.so\n"
         "leak:swrast_dri.so\n"
         "leak:libobjc.so\n"
         "leak:libgnustep-base.so\n"
         "leak:libgnustep-gui.so\n"
         "leak:libgnustep-back\n";
}

extern "C" __attribute__((used)) const char* __lsan_default_options()
{
  return "print_suppressions=0";
}

// The leak checker's exit scan follows each thread's dynamic TLS blocks as
// the run time recorded them through __tls_get_addr; with this C library a
// block of a module loaded at run time (Mesa's GL driver) can be recorded at
// a bogus address, and the scan then dies ("Tracer caught signal 11") at
// random. Without the interception it scans the static TLS and the threads'
// stacks only; no test holds its only pointer to a block in a loaded
// module's thread-local data.
extern "C" __attribute__((used)) const char* __asan_default_options()
{
  return "intercept_tls_get_addr=0";
}

// GNUstep and libobjc take their own locks (class tables, thread
// registration, run-loop and perform queues) in orders that
// ThreadSanitizer's lock-order check flags inside those libraries only; the
// libraries are not instrumented, so their internal accesses are passed
// over as well. Our own locks stay checked.
//
// Pango loads fontconfig's configuration on a thread of its own and hands it
// over through glib's futex-based locks, which ThreadSanitizer does not see
// (the libraries are not instrumented). Our own uses of Pango are serialised
// by the layer's lock, which it does see.
//
// Cairo recycles its small objects (clips, patterns, states) through
// lock-free pools whose atomics, in the uninstrumented library, it does not
// see either, so one thread's copy into a recycled block looks like a race
// with another's. Its races are passed over, not its calls: its locks
// (which Pango's cairo font map unlocks) must stay seen. Pixels cairo reads
// are read by pixman, which it never saw; the layer's own state stays
// checked.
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
         "race:libcairo.so\n"
         "race:libpango-1.0.so\n"
         "race:libpangoft2-1.0.so\n";
}

extern "C" __attribute__((used)) const char* __tsan_default_options()
{
  return "print_suppressions=0";
}
