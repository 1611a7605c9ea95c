// A small module with the parts the loader works through as it loads one:
// calls into the C library (relocations of the procedure linkage table,
// bound at once when loaded with RTLD_NOW, their symbols versioned), a table
// of addresses (relative relocations, in data made read-only once
// relocated), thread-local data, and an initialiser and a finaliser, which
// write a null pointer when TESSEL_TEST_FAULT says "initialiser" or
// "finaliser", and a function that calls an address, as a call through a
// pointer gone bad does. It has no plug-in entry: a host refuses it, and
// closes it.
//
// Built without the sanitizers: its faults are its own.

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace {

const char* const kParts[] = {"initialiser", "finaliser"};

thread_local int t_initialised = 0;
int g_initialised = 0;

bool Asked(const char* part)
{
  const char* fault = getenv("TESSEL_TEST_FAULT");
  return fault != nullptr && strcmp(fault, part) == 0;
}

// A store to address 0 at every optimisation level: the empty asm hides the
// address from the optimiser (which may drop a store it proves undefined)
// and the volatile store may not be dropped.
void Fault()
{
  int* nowhere = nullptr;
  asm volatile("" : "+r"(nowhere));
  *static_cast<volatile int*>(nowhere) = 1;
}

struct SModule
{
  SModule()
  {
    ++t_initialised;
    ++g_initialised;
    if (Asked(kParts[0]))
      Fault();
  }
  ~SModule()
  {
    if (Asked(kParts[1]))
      Fault();
  }
};

SModule g_module;

} // namespace

extern "C" __attribute__((visibility("default"))) int TesselTestInitialisations()
{
  return g_initialised + t_initialised;
}

// The empty asm hides the address from the optimiser, and the one after the
// call keeps it a call: a jump (a tail call) would leave no return address
// in this module.
extern "C" __attribute__((visibility("default"))) void TesselTestCall(uintptr_t address)
{
  asm volatile("" : "+r"(address));
  reinterpret_cast<void (*)()>(address)();
  asm volatile("");
}
