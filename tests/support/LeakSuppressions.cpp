// Compiled into every test program (an interface source of the support
// library). The leak checker of AddressSanitizer cannot follow the pointers
// that fontconfig keeps in its caches as offsets, and would report its
// process-wide font data as leaked at exit.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
  return "leak:libfontconfig.so\n";
}

extern "C" __attribute__((used)) const char* __lsan_default_options()
{
  return "print_suppressions=0";
}
