#pragma once

namespace Tessel::Audio::DSP {

// A view of 32-bit float samples: frame k is the sample at data + k * stride.
// A stride of 0 makes every frame read the same sample (a silent stream of
// any length reads one shared zero).
//
// The destructor is virtual so that a holder that owns a stream through this
// interface destroys it whole.
class IAudioStream
{
public:
  // For reading; null only for an empty dynamic stream.
  virtual const float* GetConstData() const = 0;
  // For writing; null for a stream that cannot be written.
  virtual float* GetData() = 0;
  virtual int GetFrameCount() const = 0;
  virtual int GetStride() const = 0;
  virtual ~IAudioStream() = default;
};

} // namespace Tessel::Audio::DSP
