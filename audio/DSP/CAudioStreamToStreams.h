#pragma once

#include "audio/DSP/IAudioStream.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Audio::DSP {

// One stream seen as a vector of one stream, whatever the index: how a
// stereo filter hands one channel of its block to a mono filter.
class CAudioStreamToStreams : public virtual Containers::TIVector<IAudioStream>
{
public:
  // The count is 0 without a stream. An owned stream is deleted with the vector.
  CAudioStreamToStreams(IAudioStream* stream, bool ownsStream);
  CAudioStreamToStreams(const CAudioStreamToStreams&) = delete;
  CAudioStreamToStreams& operator=(const CAudioStreamToStreams&) = delete;
  ~CAudioStreamToStreams() override;

  int GetCount() const override { return m_stream != nullptr ? 1 : 0; }
  const IAudioStream& GetAt(int) const override { return *m_stream; }
  IAudioStream& GetAt(int) override { return *m_stream; }

private:
  IAudioStream* m_stream;
  bool m_ownsStream;
};

} // namespace Tessel::Audio::DSP
