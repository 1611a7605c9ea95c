#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"

namespace Tessel::Testing {

// What a run of the command-line host gave.
struct SHostRun
{
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the command-line host with the arguments (each quoted for the
// shell), its error output going through the file errPath; a run that does
// not exit normally (a crash) fails the test. A run whose exit leak check
// itself broke down (LeakSanitizer's tracer, which stops the threads by
// ptrace, now and then faults on a loaded machine: a fault of the tool,
// not a leak, which it reports otherwise) is run again.
inline SHostRun RunHost(const std::string& host, const std::vector<std::string>& arguments,
                        const std::string& errPath)
{
  std::string command = "'" + host + "'";
  for (const std::string& argument : arguments)
    command += " '" + argument + "'";
  command += " 2>'" + errPath + "'";
  SHostRun run;
  for (int attempt = 0; attempt < 3; ++attempt)
  {
    run = SHostRun{};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
      ADD_FAILURE() << "cannot run " << command;
      return run;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
      run.out.append(buffer, n);
    const int status = pclose(pipe);
    std::ifstream errFile(errPath);
    run.err.assign(std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>());
    if (run.err.find("LeakSanitizer has encountered a fatal error") != std::string::npos && attempt < 2)
    {
      std::fprintf(stderr, "host run: the leak check broke down at exit; run again\n");
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status)) << command << " did not exit normally";
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    break;
  }
  return run;
}

// What 50 blocks of 256 frames of the plug-in's own render call (without
// what the host does around it) allocated and locked, a control automated
// and the input moving from block to block.
struct SRenderCosts
{
  std::size_t allocations = 0;
  std::size_t locks = 0;
};

inline SRenderCosts MeasureRenderCosts(Platform::HostLibrary::CHostedProcess& instance,
                                       TesselExt::RTASPlugin::CRTASEffectProcess& process)
{
  std::vector<float> left(256), right(256), outLeft(256), outRight(256);
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  SRenderCosts costs;
  EXPECT_TRUE(instance.Render(inputs, outputs, 256));
  for (int block = 0; block < 50; ++block)
  {
    for (std::size_t n = 0; n < left.size(); ++n)
      left[n] = right[n] = std::sin(0.01f * static_cast<float>(block * 256 + static_cast<int>(n)));
    EXPECT_TRUE(instance.SetControlValue(8, Platform::HostLibrary::ToControlValue(block % 10, 0.0, 10.0)));
    const CAllocationCounter allocationCounter;
    const CLockCounter lockCounter;
    process.RenderAudio(inputs, outputs, 256);
    costs.allocations += allocationCounter.GetCount();
    costs.locks += lockCounter.GetCount();
  }
  return costs;
}

} // namespace Tessel::Testing
