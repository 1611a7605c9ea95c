#pragma once

#include <cstdint>

class CCommandLine;
struct SInput;
struct SRenderOptions;

// tessel_host render <module> <input.wav> <output.wav> [options]: the input
// file through an instance of the first effect type, block by block, into a
// 32-bit float WAV with the plug-in's output channels; then the controls and
// the size of the state chunk.
//
// Threads: the main thread, which to the plug-in is the host's main thread
// and, while the blocks render (CBlockRenderer), its audio thread.
class CRenderCommand
{
public:
  // The exit status.
  static int Run(const CCommandLine& commandLine);

private:
  static int Render(const SRenderOptions& options);
  // Opens the input; false (reported) when it cannot be read or its rate
  // (or the one given) is out of reach.
  static bool OpenInput(const SRenderOptions& options, SInput& input, int32_t& rate);
  // Control changes at or beyond the input's end are never sent: each is
  // noted.
  static void NoteLateControlChanges(const SRenderOptions& options, int64_t frames);
};
