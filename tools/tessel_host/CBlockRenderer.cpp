/*
 * Pulls the input file through a plug-in instance one block at a time. For each block, Run reads
 * interleaved frames, splits them into a buffer per input, sets the automated controls, gathers
 * the control changes due, renders, then interleaves and writes the result. The steps share
 * m_rendered, the block's first frame, and m_nextChange, the first change not yet sent. Neither is
 * ever reset, so a renderer serves one run.
 */
#include "tools/tessel_host/CBlockRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "tools/tessel_host/SRenderOptions.h"

using namespace Tessel::Platform::HostLibrary;

CBlockRenderer::CBlockRenderer(CHostedProcess& instance, const SRenderOptions& options,
                               const std::vector<SRamp>& ramps, int32_t fileChannels)
  : m_instance(instance), m_options(options), m_ramps(ramps), m_fileChannels(fileChannels),
    m_inputs(instance.GetInputChannelCount()), m_outputs(instance.GetOutputChannelCount())
{
  const auto block = static_cast<std::size_t>(options.block);
  m_fileBlock.resize(block * static_cast<std::size_t>(m_fileChannels));
  m_outputBlock.resize(block * static_cast<std::size_t>(std::max(m_outputs, 1)));
  m_inputBuffers.assign(static_cast<std::size_t>(m_inputs), std::vector<float>(block));
  m_outputBuffers.assign(static_cast<std::size_t>(m_outputs), std::vector<float>(block));
  // The pointers are taken once and handed to every Render call, so the buffers must not be
  // resized after this.
  for (auto& buffer : m_inputBuffers)
    m_inputPointers.push_back(buffer.data());
  for (auto& buffer : m_outputBuffers)
    m_outputPointers.push_back(buffer.data());
}

bool CBlockRenderer::Run(SInput& input, SNDFILE* output)
{
  // Automation runs over the frames there are, whatever the header says.
  const auto totalFrames = static_cast<double>(std::max<sf_count_t>(1, input.frames));
  while (m_rendered < input.frames)
  {
    const sf_count_t wanted = std::min<sf_count_t>(m_options.block, input.frames - m_rendered);
    const sf_count_t count = SoundFiles::ReadFrames(input.file.get(), m_fileBlock.data(), wanted);
    // A read that yields nothing ends the run without failing it; GetRenderedFrames then tells how
    // far it came.
    if (count <= 0)
      break;
    const auto frames = static_cast<int32_t>(count);
    SpreadFileChannels(frames);
    PlayAutomation(std::min(1.0, static_cast<double>(m_rendered + frames) / totalFrames));
    CollectControlChanges(frames);
    if (!m_instance.Render(m_inputPointers.data(), m_outputPointers.data(), frames, m_events.data(),
                           static_cast<int32_t>(m_events.size())))
    {
      std::fprintf(stderr, "tessel_host: the plug-in did not render the block at frame %lld\n",
                   static_cast<long long>(m_rendered));
      return false;
    }
    if (m_outputs > 0 && !SoundFiles::WriteFrames(output, m_options.output, InterleaveOutputs(frames), count))
      return false;
    // Advanced last, because the steps above take m_rendered as the block's start.
    m_rendered += frames;
  }
  return true;
}

void CBlockRenderer::SpreadFileChannels(int32_t frames)
{
  for (int32_t c = 0; c < m_inputs; ++c)
  {
    float* buffer = m_inputBuffers[static_cast<std::size_t>(c)].data();
    const int32_t source = m_fileChannels == 1 ? 0 : c;
    for (int32_t n = 0; n < frames; ++n)
      buffer[n] = source < m_fileChannels ? m_fileBlock[static_cast<std::size_t>(n * m_fileChannels + source)] : 0.0f;
  }
}

// With 1000 frames in blocks of 512, position is 0.512 and then 1.0: a ramp from 0 to 127 sets 65,
// then 127.
void CBlockRenderer::PlayAutomation(double position)
{
  for (const SRamp& ramp : m_ramps)
    m_instance.SetControlValue(ramp.number,
                               static_cast<int32_t>(std::llround(ramp.from + (ramp.to - ramp.from) * position)));
}

void CBlockRenderer::CollectControlChanges(int32_t frames)
{
  m_events.clear();
  const std::vector<SControlChange>& changes = m_options.controlChanges;
  // The list is walked once, so it must be in ascending frame order. A change on the block's end
  // frame waits for the next block.
  for (; m_nextChange < changes.size() && changes[m_nextChange].frame < m_rendered + frames; ++m_nextChange)
  {
    const SControlChange& change = changes[m_nextChange];
    SMIDIEvent event{};
    // Frame 700 in a block starting at 512 gets offset 188; a frame already passed gets 0.
    event.offset = static_cast<int32_t>(std::max<int64_t>(0, change.frame - m_rendered));
    event.length = 3;
    // Channels count from 1: channel 1 gives 0xB0, channel 16 gives 0xBF.
    event.data[0] = static_cast<uint8_t>(0xB0 + change.channel - 1);
    event.data[1] = static_cast<uint8_t>(change.number);
    event.data[2] = static_cast<uint8_t>(change.value);
    m_events.push_back(event);
  }
  m_controlChangesSent += static_cast<int32_t>(m_events.size());
}

// The returned block is overwritten by the next call.
const float* CBlockRenderer::InterleaveOutputs(int32_t frames)
{
  for (int32_t c = 0; c < m_outputs; ++c)
  {
    const float* buffer = m_outputBuffers[static_cast<std::size_t>(c)].data();
    for (int32_t n = 0; n < frames; ++n)
      m_outputBlock[static_cast<std::size_t>(n * m_outputs + c)] = buffer[n];
  }
  return m_outputBlock.data();
}
