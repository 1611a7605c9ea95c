#pragma once

// The main of a benchmark that needs the application (native widgets,
// system colours).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform/cocoa/ApplicationLoad.h"

namespace Tessel::Benchmarks {

// Runs the benchmarks once the application is made, which needs an X
// display (the test command gives the benchmarks one); without one, says
// so and measures nothing.
inline int RunWithApplication(const char* name, int argc, char** argv)
{
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
  {
    std::printf("%s: no X display, nothing measured\n", name);
    return 0;
  }
  if (!Platform::Cocoa::ApplicationLoad())
    return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

} // namespace Tessel::Benchmarks
