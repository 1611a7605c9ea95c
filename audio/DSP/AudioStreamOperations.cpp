/*
 * Copies, cross-fades and clears audio streams sample by sample, stepping by each stream's stride.
 * Sources are read through ReadView, which puts silence in place of missing data, so the loops
 * need no null check for them; destinations are checked for null instead. CrossFadeStreams hands
 * its fade position back through mix, so a fade can go on over successive blocks.
 */
#include "audio/DSP/AudioStreamOperations.h"

namespace Tessel::Audio::DSP {

namespace {

// What a stream without data reads: one zero, stride 0.
const float kSilence = 0.0f;

struct SReadView
{
  const float* data;
  int stride;
};

SReadView ReadView(const IAudioStream& stream)
{
  const float* data = stream.GetConstData();
  // Stride 0 keeps the reader on the single zero however many frames are asked for.
  if (data == nullptr)
    return {&kSilence, 0};
  return {data, stream.GetStride()};
}

// The next value of the fade position: m + step, at most 1, at least 0, and
// 0 for NaN (every comparison with NaN fails).
inline float NextMix(float m, float step)
{
  m += step;
  if (m > 1.0f)
    m = 1.0f;
  if (!(m >= 0.0f))
    m = 0.0f;
  return m;
}

} // namespace

void CopyStream(const IAudioStream& source, IAudioStream& destination, int frames)
{
  float* out = destination.GetData();
  if (out == nullptr)
    return;
  const int outStride = destination.GetStride();
  SReadView in = ReadView(source);
  if (in.data == out && in.stride == outStride)
    return;
  // Silence has stride 0 and so takes the general loop below, even into a contiguous destination.
  if (in.stride == 1 && outStride == 1)
  {
    for (int k = 0; k < frames; ++k)
      out[k] = in.data[k];
    return;
  }
  for (int k = 0; k < frames; ++k, in.data += in.stride, out += outStride)
    *out = *in.data;
}

void CopyStreams(const ConstAudioStreams& source, AudioStreams& destination, int frames)
{
  const int sourceCount = source.GetCount();
  const int destinationCount = destination.GetCount();
  const int count = sourceCount < destinationCount ? sourceCount : destinationCount;
  for (int i = 0; i < count; ++i)
    CopyStream(source.GetAt(i), destination.GetAt(i), frames);
}

bool CrossFadeStreams(const ConstAudioStreams& first, const ConstAudioStreams& second, AudioStreams& output,
                      int frames, float& mix, float step)
{
  int channels = first.GetCount();
  if (second.GetCount() < channels)
    channels = second.GetCount();
  if (output.GetCount() < channels)
    channels = output.GetCount();

  // Stays at mix when there is no channel to process.
  float reached = mix;
  for (int c = 0; c < channels; ++c)
  {
    SReadView a = ReadView(first.GetAt(c));
    SReadView b = ReadView(second.GetAt(c));
    IAudioStream& target = output.GetAt(c);
    float* out = target.GetData();
    const int outStride = target.GetStride();
    float m = mix;
    if (out == nullptr)
    {
      // The last channel's m becomes the result, so the ramp must advance even when nothing can be
      // written.
      for (int k = 0; k < frames; ++k)
        m = NextMix(m, step);
    }
    else
    {
      for (int k = 0; k < frames; ++k, a.data += a.stride, b.data += b.stride, out += outStride)
      {
        // Both inputs are read before the output is written, so a channel may be faded in place.
        const float x = *a.data;
        *out = (*b.data - x) * m + x;
        // Stepping after the write gives the first frame the incoming mix: from 0 with step 0.25,
        // four frames use 0, 0.25, 0.5 and 0.75, and m ends at 1.
        m = NextMix(m, step);
      }
    }
    reached = m;
  }
  mix = reached;
  return reached != 0.0f && reached != 1.0f;
}

void ClearStreams(AudioStreams& streams)
{
  const int count = streams.GetCount();
  for (int i = 0; i < count; ++i)
  {
    IAudioStream& stream = streams.GetAt(i);
    float* out = stream.GetData();
    if (out == nullptr)
      continue;
    const int frames = stream.GetFrameCount();
    const int stride = stream.GetStride();
    if (stride == 1)
    {
      for (int k = 0; k < frames; ++k)
        out[k] = 0.0f;
      continue;
    }
    for (int k = 0; k < frames; ++k, out += stride)
      *out = 0.0f;
  }
}

} // namespace Tessel::Audio::DSP
