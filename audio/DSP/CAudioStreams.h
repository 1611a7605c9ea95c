#pragma once

#include "audio/DSP/CAudioStream.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Audio::DSP {

// An array of CAudioStream seen as a vector of streams: the host adaptor's
// input and output for a block. Indexes are not checked.
class CAudioStreams : public virtual Containers::TIVector<IAudioStream>
{
public:
  // The count is 0 without an array. An owned array was made with new[] and
  // is deleted (streams last to first) with the collection.
  CAudioStreams(int count, CAudioStream* streams, bool ownsStreams);
  CAudioStreams(const CAudioStreams&) = delete;
  CAudioStreams& operator=(const CAudioStreams&) = delete;
  ~CAudioStreams() override;

  int GetCount() const override { return m_count; }
  const IAudioStream& GetAt(int index) const override { return m_streams[index]; }
  IAudioStream& GetAt(int index) override { return m_streams[index]; }

private:
  CAudioStream* m_streams;
  int m_count;
  bool m_ownsStreams;
};

} // namespace Tessel::Audio::DSP
