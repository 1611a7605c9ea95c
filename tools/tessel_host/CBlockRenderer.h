#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/HostLibrary/SMIDIEvent.h"
#include "tools/tessel_host/SRamp.h"
#include "tools/tessel_host/SoundFiles.h"

namespace Tessel::Platform::HostLibrary {
class CHostedProcess;
}

struct SRenderOptions;

// The input sound file, with the frames it really holds.
struct SInput
{
  SoundFiles::SoundFile file;
  SF_INFO info{};
  sf_count_t frames = 0;
};

// The input rendered block by block through the instance into the output
// file, as a host plays a track.
//
// Threads: the thread the command runs on, which is to the plug-in both the
// host's main thread and its audio thread: every block is rendered from it.
class CBlockRenderer
{
public:
  CBlockRenderer(Tessel::Platform::HostLibrary::CHostedProcess& instance, const SRenderOptions& options,
                 const std::vector<SRamp>& ramps, int32_t fileChannels);

  // Renders all frames of the input; false (reported) when a block cannot be
  // rendered or written.
  bool Run(SInput& input, SNDFILE* output);

  int64_t GetRenderedFrames() const { return m_rendered; }
  int32_t GetControlChangesSent() const { return m_controlChangesSent; }

private:
  // File channel c feeds input c; a mono file feeds every input.
  void SpreadFileChannels(int32_t frames);
  // Each automated control reaches the value of the block's end.
  void PlayAutomation(double position);
  // The control changes that fall in the block, at their offsets.
  void CollectControlChanges(int32_t frames);
  const float* InterleaveOutputs(int32_t frames);

  Tessel::Platform::HostLibrary::CHostedProcess& m_instance;
  const SRenderOptions& m_options;
  const std::vector<SRamp>& m_ramps;
  const int32_t m_fileChannels;
  const int32_t m_inputs;
  const int32_t m_outputs;
  std::vector<float> m_fileBlock;
  std::vector<float> m_outputBlock;
  std::vector<std::vector<float>> m_inputBuffers;
  std::vector<std::vector<float>> m_outputBuffers;
  std::vector<float*> m_inputPointers;
  std::vector<float*> m_outputPointers;
  std::vector<Tessel::Platform::HostLibrary::SMIDIEvent> m_events;
  std::size_t m_nextChange = 0;
  int64_t m_rendered = 0;
  int32_t m_controlChangesSent = 0;
};
