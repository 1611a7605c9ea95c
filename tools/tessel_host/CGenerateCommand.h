#pragma once

#include <cstdint>
#include <string>

class CCommandLine;

// tessel_host generate <output.wav> [--seconds S] [--rate HZ]: a test signal
// to render: a chord of four sawtooth voices with a little noise, the right
// channel slightly detuned, as 32-bit float WAV.
//
// Threads: the main thread, which writes the pending file (CPendingFile); no
// plug-in is loaded.
class CGenerateCommand
{
public:
  // The exit status.
  static int Run(const CCommandLine& commandLine);

private:
  static int Generate(const std::string& path, double seconds, int32_t rate);
};
