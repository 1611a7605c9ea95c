/*
 * Checks copying, cross-fading and clearing of audio streams, which are views into sample buffers
 * with an offset, a length and a stride. The interleaved helper puts several channels into one
 * buffer, so a write with the wrong stride lands in a neighbouring channel and shows up. Constant
 * fills mark the samples that must stay as they were. The last test runs the operations once more
 * under an allocation counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <limits>
#include <vector>

#include "audio/DSP/AudioStreamOperations.h"
#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CEmptyStreams.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;

namespace {

// Interleaved buffer of several channels, each seen as a stream of stride
// channels, so that every operation is also checked across strides.
struct CInterleaved
{
  // Sample i holds start + step * i. Two channels from 10 give 10, 12, 14 in channel 0 and 11, 13,
  // 15 in channel 1; a step of 0 fills the buffer with one value.
  CInterleaved(int channels, int frames, float start = 0.0f, float step = 1.0f)
    : samples(static_cast<std::size_t>(channels * frames)), streams(new CAudioStream[channels])
  {
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = start + step * static_cast<float>(i);
    for (int c = 0; c < channels; ++c)
    {
      streams[c].buffer = samples.data();
      streams[c].offset = c;
      // The length counts samples of the whole buffer, not frames: 2 channels of 4 frames have
      // length 8 and stride 2.
      streams[c].length = channels * frames;
      streams[c].stride = channels;
    }
    vector = std::make_unique<CAudioStreams>(channels, streams, true);
  }

  // Reads the buffer directly, so that a check does not depend on the stream's own indexing.
  float Frame(int channel, int frame) const
  {
    return samples[static_cast<std::size_t>(frame * vector->GetCount() + channel)];
  }

  // Must keep its size after construction, since the streams point into its storage.
  std::vector<float> samples;
  CAudioStream* streams;
  std::unique_ptr<CAudioStreams> vector;
};

} // namespace

TEST(CopyStream, CopiesAcrossStrides)
{
  float mono[4] = {1, 2, 3, 4};
  CInterleaved stereo(2, 4, -1.0f, 0.0f);
  CopyStream(CAudioStream(mono, 4), stereo.vector->GetAt(1), 4);
  for (int k = 0; k < 4; ++k)
  {
    EXPECT_EQ(stereo.Frame(1, k), mono[k]);
    EXPECT_EQ(stereo.Frame(0, k), -1.0f);
  }

  // A stride-0 source repeats its one sample; a short count copies only that.
  float seven = 7.0f;
  CAudioStream target(mono, 4);
  CopyStream(CAudioStream(&seven, 4, 0), target, 3);
  EXPECT_EQ(std::vector<float>(mono, mono + 4), (std::vector<float>{7, 7, 7, 4}));
}

TEST(CopyStream, SameStreamOrUnwritableOrSilentSource)
{
  float samples[6] = {1, 2, 3, 4, 5, 6};

  // Onto itself: untouched.
  CAudioStream stream(samples, 6);
  CopyStream(stream, stream, 6);
  EXPECT_EQ(samples[5], 6.0f);

  // Same data, another stride: frame k of stride 2 goes to frame k of stride
  // 1, in frame order.
  CAudioStream everyOther(samples, 6, 2);
  // The two streams overlap, and frame order makes it work: sample 1 takes the 3 from index 2
  // before index 2 is overwritten with the 5 from index 4.
  CopyStream(everyOther, stream, 3);
  EXPECT_EQ(std::vector<float>(samples, samples + 6), (std::vector<float>{1, 3, 5, 4, 5, 6}));

  // Into silence: nothing to write, nothing happens.
  CEmptyStreams silence(1, 6);
  CopyStream(stream, silence.GetAt(0), 6);
  EXPECT_EQ(*silence.GetAt(0).GetConstData(), 0.0f);

  // From a stream without data: silence.
  CopyStream(CAudioStream(), stream, 2);
  EXPECT_EQ(std::vector<float>(samples, samples + 6), (std::vector<float>{0, 0, 5, 4, 5, 6}));
}

TEST(CopyStreams, CopiesAsManyAsBothHave)
{
  // Holds 1 to 6 interleaved, so channel 0 is 1, 3, 5. The destination has a single channel, and
  // channel 1 has nowhere to go.
  CInterleaved source(2, 3, 1.0f);
  CInterleaved destination(1, 3, 0.0f, 0.0f);
  CopyStreams(*source.vector, *destination.vector, 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(destination.Frame(0, k), source.Frame(0, k));

  CInterleaved wide(3, 3, 0.0f, 0.0f);
  CopyStreams(*destination.vector, *wide.vector, 3);
  EXPECT_EQ(wide.Frame(0, 2), source.Frame(0, 2));
  EXPECT_EQ(wide.Frame(1, 2), 0.0f);
}

TEST(CrossFadeStreams, WeightsEndAndResult)
{
  // first = 0 and second = 1 everywhere, so every output frame is its weight.
  struct SCase
  {
    // The mix is the weight of the second signal on the first frame, and the step is added after
    // each frame with the result held within 0 to 1. A mix of 0.5 with step 3 gives 0.5 and then 1
    // throughout. A NaN step gives 0 from the second frame on.
    float mix, step;
    std::vector<float> weights;
    float endMix;
    // True when the mix ends strictly between 0 and 1, so a step of 0 from 0.5 leaves the fade
    // unfinished.
    bool unfinished;
  } cases[] = {
    {0.0f, 0.25f, {0, 0.25f, 0.5f, 0.75f, 1, 1}, 1.0f, false},
    {1.0f, -0.25f, {1, 0.75f, 0.5f, 0.25f, 0, 0}, 0.0f, false},
    {0.5f, 0.0f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.5f, true},
    {0.0f, 0.1f, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 0.6f, true},
    {0.5f, std::numeric_limits<float>::quiet_NaN(), {0.5f, 0, 0, 0, 0, 0}, 0.0f, false},
    {0.5f, 3.0f, {0.5f, 1, 1, 1, 1, 1}, 1.0f, false},
  };
  for (const auto& c : cases)
  {
    CInterleaved first(2, 6, 0.0f, 0.0f);
    CInterleaved second(2, 6, 1.0f, 0.0f);
    // No weight is -9, so a frame that was not written stands out.
    CInterleaved output(2, 6, -9.0f, 0.0f);
    float mix = c.mix;
    // The mix is updated to the weight of the frame after the last, so that a next block can go on
    // from it: with step 0.1 the sixth frame uses 0.5 and the mix ends at 0.6.
    const bool unfinished = CrossFadeStreams(*first.vector, *second.vector, *output.vector, 6, mix, c.step);
    EXPECT_EQ(unfinished, c.unfinished) << c.mix << " " << c.step;
    EXPECT_FLOAT_EQ(mix, c.endMix) << c.mix << " " << c.step;
    for (int channel = 0; channel < 2; ++channel)
      for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(output.Frame(channel, k), c.weights[static_cast<std::size_t>(k)])
          << "mix " << c.mix << " step " << c.step << " channel " << channel << " frame " << k;
  }
}

TEST(CrossFadeStreams, MixesSignalsOverTheSmallestCount)
{
  // Channel 0 of first reads 10, 12, 14, 16 (stride 2); second is 20 all
  // along; only the one channel that all three vectors have is written.
  CInterleaved first(2, 4, 10.0f);
  CInterleaved second(1, 4, 20.0f, 0.0f);
  CInterleaved output(3, 4, -1.0f, 0.0f);
  float mix = 0.5f;
  EXPECT_FALSE(CrossFadeStreams(*first.vector, *second.vector, *output.vector, 4, mix, 0.125f));
  EXPECT_EQ(mix, 1.0f);
  // The weights are 0.5, 0.625, 0.75 and 0.875. The second frame is 12 + 0.625 * (20 - 12) = 17,
  // and the last is 16 + 0.875 * 4 = 19.5.
  const float expected[4] = {15.0f, 17.0f, 18.5f, 19.5f};
  for (int k = 0; k < 4; ++k)
  {
    EXPECT_FLOAT_EQ(output.Frame(0, k), expected[k]) << k;
    EXPECT_EQ(output.Frame(1, k), -1.0f);
    EXPECT_EQ(output.Frame(2, k), -1.0f);
  }
}

TEST(CrossFadeStreams, NoChannelKeepsTheMix)
{
  CInterleaved some(2, 4);
  CAudioStreams none(0, nullptr, false);
  struct SCase
  {
    float mix;
    bool unfinished;
  } cases[] = {{0.25f, true}, {0.0f, false}, {1.0f, false}};
  for (const auto& c : cases)
  {
    float mix = c.mix;
    // Without a common channel the mix is not stepped, although four steps of 0.5 would have ended
    // the fade. The result still tells whether the mix lies between the two ends.
    EXPECT_EQ(CrossFadeStreams(none, *some.vector, *some.vector, 4, mix, 0.5f), c.unfinished);
    EXPECT_EQ(mix, c.mix);
    EXPECT_EQ(CrossFadeStreams(*some.vector, *some.vector, none, 4, mix, 0.5f), c.unfinished);
    EXPECT_EQ(mix, c.mix);
  }
  // Frame 3 of channel 1 is sample 3 * 2 + 1 = 7 and still holds its ramp value, so nothing was
  // written.
  EXPECT_EQ(some.Frame(1, 3), 7.0f);
}

TEST(ClearStreams, ClearsEachStreamOverItsOwnFrames)
{
  // Channel 0 of a 3-channel buffer seen over 2 of its 4 frames, plus a
  // silent stream that cannot be written.
  std::vector<float> samples(12, 5.0f);
  auto* streams = new CAudioStream[2];
  streams[0].buffer = samples.data();
  // Length 6 at stride 3 covers samples 0 and 3; samples 6 and 9 of the same channel lie beyond it
  // and keep their 5.
  streams[0].length = 6;
  streams[0].stride = 3;
  streams[1].buffer = samples.data();
  streams[1].offset = 11;
  streams[1].length = 1;
  CAudioStreams vector(2, streams, true);
  ClearStreams(vector);
  EXPECT_EQ(samples, (std::vector<float>{0, 5, 5, 0, 5, 5, 5, 5, 5, 5, 5, 0}));

  CEmptyStreams silence(2, 8);
  ClearStreams(silence);
  EXPECT_EQ(*silence.GetAt(0).GetConstData(), 0.0f);
}

TEST(AudioStreamOperations, AllocateNothing)
{
  CInterleaved first(2, 512, 1.0f);
  CInterleaved second(2, 512, -1.0f);
  CInterleaved output(2, 512);
  // All buffers are made before the counter, so that the operations alone are counted.
  CEmptyStreams silence(2, 512);

  Tessel::Testing::CAllocationCounter counter;
  float mix = 0.0f;
  CrossFadeStreams(*first.vector, silence, *output.vector, 512, mix, 0.001f);
  // Goes on from the mix the first fade left, about 0.512, and runs it back down towards 0.
  CrossFadeStreams(*first.vector, *second.vector, *output.vector, 512, mix, -0.001f);
  CopyStreams(*first.vector, *output.vector, 512);
  CopyStreams(silence, *output.vector, 512);
  ClearStreams(*output.vector);
  EXPECT_EQ(counter.GetCount(), 0u);
}
