/*
 * Checks how the stream classes count frames, resolve data pointers and release what they own. A
 * CAudioStream views a float buffer through length, stride and offset, CAudioStreams groups an
 * array of streams, and CAudioStreamToStreams presents a single stream as a group. A constructor
 * flag decides whether such a holder frees what it was given, so owning and borrowing holders are
 * both tried. CEmptyStreams supplies silence, and CDynamicAudioStream keeps its samples in a
 * resizable vector.
 */
#include <gtest/gtest.h>

#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CAudioStreamToStreams.h"
#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CDynamicAudioStream.h"
#include "audio/DSP/CEmptyStreams.h"

using namespace Tessel::Audio::DSP;

namespace {

// Counts its destructions, to show that a holder destroys the streams it owns.
struct CCountingStream : CEmptyStream
{
  explicit CCountingStream(int& destroyed) : m_destroyed(destroyed) {}
  ~CCountingStream() override { ++m_destroyed; }
  int& m_destroyed;
};

} // namespace

TEST(CAudioStream, FrameCountFollowsStride)
{
  float samples[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  struct SCase
  {
    // Frames are length divided by stride, rounded down: 11 samples at stride 2 give 5 and the odd
    // one is dropped. Stride 0 reports the length itself.
    int length, stride, frames;
  } cases[] = {{10, 1, 10}, {10, 2, 5}, {11, 2, 5}, {10, 0, 10}, {0, 1, 0}};
  for (const auto& c : cases)
  {
    CAudioStream stream(samples, c.length, c.stride);
    EXPECT_EQ(stream.GetFrameCount(), c.frames) << c.length << "/" << c.stride;
    EXPECT_EQ(stream.GetStride(), c.stride);
  }

  CAudioStream offset(samples, 4, 2, 3);
  EXPECT_EQ(offset.GetConstData(), samples + 3);
  EXPECT_EQ(offset.GetData(), samples + 3);

  CAudioStream none;
  EXPECT_EQ(none.GetConstData(), nullptr);
  none.offset = 5;
  // The offset is not applied to a null buffer, so a stream without data still answers null.
  EXPECT_EQ(none.GetData(), nullptr);
  EXPECT_EQ(none.GetStride(), 1);
}

TEST(CAudioStream, OwnedBuffersAreFreed)
{
  // Run under the leak checker: an owned buffer, an owned array of streams
  // and a stream owned through its interface are all released.
  CAudioStream owned(new float[8](), 8, 1, 0, true);

  auto* array = new CAudioStream[2];
  array[0].buffer = new float[4]();
  array[0].length = 4;
  array[0].ownsBuffer = true;
  {
    // The group deletes the array at the closing brace, which is why it comes from new[]; element
    // 0 then frees its own buffer.
    CAudioStreams streams(2, array, true);
    EXPECT_EQ(streams.GetCount(), 2);
    EXPECT_EQ(&streams.GetAt(1), static_cast<IAudioStream*>(&array[1]));
  }

  auto* dynamic = new CDynamicAudioStream;
  dynamic->GetVector().SetSize(64, false);
  CAudioStreamToStreams holder(dynamic, true);
  EXPECT_EQ(holder.GetAt(0).GetFrameCount(), 64);

  int destroyed = 0;
  {
    CAudioStreamToStreams counted(new CCountingStream(destroyed), true);
  }
  EXPECT_EQ(destroyed, 1);
  {
    // Leaving the scope destroys the stack object once, taking the count from 1 to 2; the
    // borrowing holder must add nothing.
    CCountingStream onStack(destroyed);
    CAudioStreamToStreams borrowed(&onStack, false);
  }
  EXPECT_EQ(destroyed, 2);
}

TEST(CAudioStreams, CountsAndIndexes)
{
  CAudioStream pair[2];
  EXPECT_EQ(CAudioStreams(2, nullptr, false).GetCount(), 0);
  CAudioStreams borrowed(2, pair, false);
  EXPECT_EQ(&borrowed.GetAt(0), static_cast<IAudioStream*>(&pair[0]));

  CAudioStream one;
  CAudioStreamToStreams single(&one, false);
  EXPECT_EQ(single.GetCount(), 1);
  // The index is ignored: the one stream answers for index 3 although the count is 1.
  EXPECT_EQ(&single.GetAt(0), &single.GetAt(3));
  EXPECT_EQ(CAudioStreamToStreams(nullptr, true).GetCount(), 0);

  CEmptyStreams silence(3, 256);
  const auto& constSilence = silence;
  EXPECT_EQ(silence.GetCount(), 3);
  EXPECT_EQ(&silence.GetAt(0), &silence.GetAt(2));
  EXPECT_EQ(&constSilence.GetAt(1), &silence.GetAt(0));
  const IAudioStream& stream = constSilence.GetAt(1);
  EXPECT_EQ(stream.GetFrameCount(), 256);
  // With stride 0 all 256 frames read the same zero sample, so silence needs no buffer of block
  // length.
  EXPECT_EQ(stream.GetStride(), 0);
  EXPECT_EQ(*stream.GetConstData(), 0.0f);
  EXPECT_EQ(silence.GetAt(0).GetData(), nullptr);
}

TEST(CDynamicAudioStream, AssignmentTakesCountAndSamples)
{
  CDynamicAudioStream empty;
  EXPECT_EQ(empty.GetConstData(), nullptr);
  EXPECT_EQ(empty.GetFrameCount(), 0);
  EXPECT_EQ(empty.GetStride(), 1);

  CDynamicAudioStream source;
  source.GetVector().SetSize(3, false);
  source.GetData()[0] = 1.0f;
  source.GetData()[1] = 2.0f;
  source.GetData()[2] = 3.0f;

  CDynamicAudioStream target;
  // Starts larger than the source, so the assignment has to bring both size and capacity down to
  // 3.
  target.GetVector().SetSize(10, false);
  target = source;
  EXPECT_EQ(target.GetFrameCount(), 3);
  EXPECT_EQ(target.GetVector().GetCapacity(), 3);
  EXPECT_NE(target.GetConstData(), source.GetConstData());
  EXPECT_EQ(target.GetConstData()[2], 3.0f);

  // Growing keeps the samples that fit (the buffers of a bypass ramp grow
  // when a longer block comes).
  target.GetVector().SetSize(8, false);
  EXPECT_EQ(target.GetConstData()[0], 1.0f);
  EXPECT_EQ(target.GetConstData()[2], 3.0f);
}
