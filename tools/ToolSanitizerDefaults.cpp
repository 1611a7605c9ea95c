// Built into the build-time tools that lay out text (the manual, the skin's
// pictures) in sanitizer builds only.
//
// fontconfig keeps its font sets for the life of the process, behind
// pointers the leak checker does not follow, so they would be reported as
// leaked at exit; and Pango initialises fontconfig on a thread of its own,
// inside libraries the thread checker cannot see into. The test programs
// suppress the same libraries.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
  return "leak:libfontconfig.so\n";
}

extern "C" __attribute__((used)) const char* __tsan_default_suppressions()
{
  return "called_from_lib:libfontconfig.so\n"
         "race:libfontconfig.so\n"
         "race:libglib-2.0.so\n"
         "race:libpango-1.0.so\n"
         "race:libpangoft2-1.0.so\n";
}

// The tool's standard error is its report to the build.
extern "C" __attribute__((used)) const char* __lsan_default_options()
{
  return "print_suppressions=0";
}

extern "C" __attribute__((used)) const char* __tsan_default_options()
{
  return "print_suppressions=0";
}
