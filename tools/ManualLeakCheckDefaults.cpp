// Built into make_manual in AddressSanitizer builds only.
//
// fontconfig keeps its font sets for the life of the process, behind
// pointers the leak checker does not follow, so they would be reported as
// leaked at exit (the test programs suppress the same library).
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
  return "leak:libfontconfig.so\n";
}

// The tool's standard error is its report to the build.
extern "C" __attribute__((used)) const char* __lsan_default_options()
{
  return "print_suppressions=0";
}
