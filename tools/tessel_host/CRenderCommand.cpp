/*
 * Renders a sound file through a plug-in in one pass and answers with an exit status. Run turns
 * the command line into options for Render, which makes its refusals first (file checks, state
 * path, input, rate), then loads the plug-in at the settled rate, sets its controls and has
 * CBlockRenderer take the input through the instance into a pending output file. The state chunk
 * is taken after the last block. The output is committed last, so a step that fails earlier
 * returns before the sound is put in place.
 */
#include "tools/tessel_host/CRenderCommand.h"

#include <cstdio>
#include <vector>

#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "tools/tessel_host/CBlockRenderer.h"
#include "tools/tessel_host/CCommandLine.h"
#include "tools/tessel_host/CLoadedPlugin.h"
#include "tools/tessel_host/CPendingFile.h"
#include "tools/tessel_host/CStateChunk.h"
#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/SRenderOptions.h"
#include "tools/tessel_host/SoundFiles.h"

using Tessel::Platform::HostLibrary::CHostedProcess;

int CRenderCommand::Run(const CCommandLine& commandLine)
{
  SRenderOptions options;
  if (!options.Read(commandLine.GetOptions()))
    return HostLimits::kExitUsage;
  if (!commandLine.HasFiles({"plug-in module", "input file", "output file"}))
    return HostLimits::kExitUsage;
  // These indexes rely on HasFiles having passed.
  options.module = commandLine.GetFiles()[0];
  options.input = commandLine.GetFiles()[1];
  options.output = commandLine.GetFiles()[2];
  return Render(options);
}

int CRenderCommand::Render(const SRenderOptions& options)
{
  SInput input;
  int32_t rate = 0;
  // The state is written only after the whole render: refused now, not
  // once that work is done.
  if (!options.CheckFiles() || (!options.saveState.empty() && !CPendingFile(options.saveState).Check()) ||
      !OpenInput(options, input, rate))
    return HostLimits::kExitFailure;
  NoteLateControlChanges(options, input.frames);
  // Locals are destroyed in reverse order, so the plug-in outlives the renderer, which is given
  // its instance.
  CLoadedPlugin plugin;
  if (!plugin.Load(options.module) || !plugin.OpenInstance(rate))
    return HostLimits::kExitFailure;
  CHostedProcess* instance = &plugin.GetInstance();
  std::vector<SRamp> ramps;
  // SetUpControls picks the exit status itself; only 0 lets the render go on.
  if (const int status = plugin.SetUpControls(options, ramps); status != 0)
    return status;

  const int32_t inputs = instance->GetInputChannelCount();
  const int32_t outputs = instance->GetOutputChannelCount();
  // A mismatch is noted, not refused. A mono input passes without a note: two channels into a
  // plug-in that takes one are noted, one channel into two is not.
  if (input.info.channels > 1 && input.info.channels != inputs)
    std::fprintf(stderr, "tessel_host: note: \"%s\" has %d channels and the plug-in takes %d\n",
                 options.input.c_str(), input.info.channels, inputs);
  CPendingFile pendingOutput(options.output);
  SoundFiles::SoundFile output = SoundFiles::OpenOutputFile(pendingOutput, options.output, outputs, rate);
  if (output == nullptr)
    return HostLimits::kExitFailure;
  CBlockRenderer renderer(*instance, options, ramps, input.info.channels);
  // The sound file is closed before the commit below, so that a failure to finish it still fails
  // the render.
  if (!renderer.Run(input, output.get()) || !SoundFiles::CloseSoundFile(output, options.output))
    return HostLimits::kExitFailure;

  // The state chunk, written with the output once both are complete.
  CStateChunk state;
  CPendingFile pendingState(options.saveState);
  if (!state.Take(*instance) || !state.Write(pendingState, options.saveState))
    return HostLimits::kExitFailure;
  if (!pendingOutput.Commit())
    return HostLimits::kExitFailure;

  std::printf("Rendered \"%s\" to \"%s\"\n", options.input.c_str(), options.output.c_str());
  std::printf("  frames: %lld\n", static_cast<long long>(renderer.GetRenderedFrames()));
  std::printf("  channels: %d in, %d out\n", inputs, outputs);
  std::printf("  sample rate: %d\n", rate);
  std::printf("  block: %d\n", options.block);
  std::printf("  MIDI control changes: %d\n", renderer.GetControlChangesSent());
  state.PrintWithControls(*instance, options.saveState);
  return 0;
}

bool CRenderCommand::OpenInput(const SRenderOptions& options, SInput& input, int32_t& rate)
{
  input.file = SoundFiles::OpenInputFile(options.input, input.info);
  if (input.file == nullptr)
    return false;
  // A rate of 0 means none was given, and the file's own counts. A file at 800 Hz is refused,
  // being below 1000, unless a rate within the bounds is given.
  rate = options.rate != 0 ? options.rate : input.info.samplerate;
  if (rate < HostLimits::kLowestRate || rate > HostLimits::kHighestRate)
  {
    std::fprintf(stderr, "tessel_host: \"%s\" has a sample rate of %d Hz; give one from %d to %d with --rate\n",
                 options.input.c_str(), rate, HostLimits::kLowestRate, HostLimits::kHighestRate);
    return false;
  }
  // A negative count is a failure; an input of 0 frames passes.
  input.frames = SoundFiles::CountFrames(input.file.get(), input.info, options.input);
  return input.frames >= 0;
}

void CRenderCommand::NoteLateControlChanges(const SRenderOptions& options, int64_t frames)
{
  for (const SControlChange& change : options.controlChanges)
  {
    // Frames count from 0: in an input of 1000 frames the last is 999, so a change at 1000 is
    // noted and one at 999 is not.
    if (change.frame >= frames)
      std::fprintf(stderr,
                   "tessel_host: note: the control change at frame %lld is beyond the end of \"%s\" (%lld frames): "
                   "it is not sent\n",
                   static_cast<long long>(change.frame), options.input.c_str(), static_cast<long long>(frames));
  }
}
