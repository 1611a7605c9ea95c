#pragma once

#include "audio/DSP/CEmptyStream.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Audio::DSP {

// count silent streams of one length, all the same embedded object: the
// input of a block without input. Small enough for the stack; allocates
// nothing.
class CEmptyStreams : public virtual Containers::TIVector<IAudioStream>
{
public:
  CEmptyStreams(int count, int frameCount) : m_stream(frameCount), m_count(count > 0 ? count : 0) {}
  CEmptyStreams(const CEmptyStreams&) = delete;
  CEmptyStreams& operator=(const CEmptyStreams&) = delete;

  int GetCount() const override { return m_count; }
  const IAudioStream& GetAt(int) const override { return m_stream; }
  IAudioStream& GetAt(int) override { return m_stream; }

private:
  CEmptyStream m_stream;
  int m_count;
};

} // namespace Tessel::Audio::DSP
