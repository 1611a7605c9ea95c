#pragma once

#include "audio/DSP/IAudioStream.h"

namespace Tessel::Audio::DSP {

// A stream over a buffer that someone else fills: the host adaptor points the
// public fields at the host's channel buffers for every block. The length
// counts samples across all frames (frames * stride).
class CAudioStream : public virtual IAudioStream
{
public:
  CAudioStream() = default;
  CAudioStream(float* buffer, int length, int stride = 1, int offset = 0, bool ownsBuffer = false);
  // Two streams must never own one buffer.
  CAudioStream(const CAudioStream&) = delete;
  CAudioStream& operator=(const CAudioStream&) = delete;
  // Frees the buffer (as an array) when the stream owns it.
  ~CAudioStream() override;

  // buffer + offset; null without a buffer.
  const float* GetConstData() const override { return buffer != nullptr ? buffer + offset : nullptr; }
  float* GetData() override { return buffer != nullptr ? buffer + offset : nullptr; }
  // length / stride, or length for a stride of 0.
  int GetFrameCount() const override { return stride != 0 ? length / stride : length; }
  int GetStride() const override { return stride; }

  float* buffer = nullptr;
  int offset = 0;
  int length = 0;
  int stride = 1;
  bool ownsBuffer = false;
};

} // namespace Tessel::Audio::DSP
