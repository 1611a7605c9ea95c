/*
 * Checks a table-driven oscillator: its sine and triangle tables, the scaling of frequency and
 * offset, and the phase as it is read, advanced and wrapped. Phase, increment and offset are
 * counted in table points, not in cycles, so the expected numbers depend on the table size. A read
 * moves the phase by the increment without wrapping it, and Wrap or Advance brings it back within
 * one table length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "audio/DSP/Algorithm/CLFO.h"
#include "tests/support/AllocationCounter.h"

using Tessel::Audio::DSP::Algorithm::CLFO;
using Tessel::Audio::DSP::Algorithm::CLFOFrequencySettings;

namespace {

// Returns a copy, so that whole tables can be compared as vectors and kept apart from the LFO.
std::vector<float> TableOf(const CLFO& lfo)
{
  const auto& table = lfo.GetTable();
  return std::vector<float>(table.GetData(), table.GetData() + table.GetSize());
}

// Four points 5, 10, 5, 0: a sine over 0..10, asymmetric around every point so
// that truncation and flooring of negative positions read different values.
struct CFourPointSine : CLFO
{
  // The centre is 5 and the amplitude 5, so the quarter-cycle points are 5 + 5 * 0, 1, 0 and -1.
  CFourPointSine() : CLFO(4) { FillSine(0.0f, 10.0f); }
};

} // namespace

TEST(CLFO, StartsStillOnAZeroedTable)
{
  CLFO lfo(4096);
  EXPECT_EQ(lfo.GetTable().GetSize(), 4096);
  EXPECT_EQ(lfo.GetTable().GetMask(), 4095);
  EXPECT_EQ(TableOf(lfo), std::vector<float>(4096, 0.0f));
  EXPECT_EQ(lfo.GetPhase(), 0.0);
  EXPECT_EQ(lfo.GetIncrement(), 0.0);
  EXPECT_EQ(lfo.GetOffset(), 0.0f);
  // The increment is still 0, so this read leaves the phase at 0.
  EXPECT_EQ(lfo.GetNextValue(), 0.0f);
  EXPECT_EQ(lfo.GetPhase(), 0.0);

  EXPECT_EQ(CLFO(3).GetTable().GetSize(), 4);
}

TEST(CLFO, SineTablePoints)
{
  CLFO lfo(4096);
  lfo.FillSine(-1.0f, 1.0f);
  const auto table = TableOf(lfo);
  // The quarter points are compared exactly, although sin of a rounded pi is not quite zero: the
  // table has to hold a true 0 at point 2048. The eighths are irrational and get a tolerance.
  EXPECT_EQ(table[0], 0.0f);
  EXPECT_EQ(table[1024], 1.0f);
  EXPECT_EQ(table[2048], 0.0f);
  EXPECT_EQ(table[3072], -1.0f);
  EXPECT_FLOAT_EQ(table[512], std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(table[3584], -std::sqrt(0.5f));

  EXPECT_EQ(TableOf(CFourPointSine()), (std::vector<float>{5, 10, 5, 0}));

  CLFO empty(0);
  empty.FillSine(-1.0f, 1.0f);
  EXPECT_EQ(empty.GetTable().GetSize(), 0);
}

TEST(CLFO, TriangleTablePoints)
{
  CLFO lfo(4096);
  lfo.FillTriangle();
  const auto table = TableOf(lfo);
  // A quarter cycle is 1024 points, so the value moves by 1/1024 a point. Point 4095 lies one step
  // before the return to 0 and holds -1/1024.
  const struct { int index; float value; } points[] = {
    {0, 0.0f}, {512, 0.5f}, {1024, 1.0f}, {1536, 0.5f}, {2048, 0.0f},
    {3072, -1.0f}, {3584, -0.5f}, {4095, -1.0f / 1024.0f},
  };
  for (const auto& p : points)
    EXPECT_EQ(table[p.index], p.value) << "point " << p.index;
  for (float value : table)
  {
    EXPECT_LE(value, 1.0f);
    EXPECT_GE(value, -1.0f);
  }

  const struct { int size; std::vector<float> table; } small[] = {
    {2, {0, 0}}, // too small: stays as it was
    {4, {0, 1, 0, -1}},
    {8, {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f}},
  };
  for (const auto& s : small)
  {
    CLFO lfo(s.size);
    lfo.FillTriangle();
    EXPECT_EQ(TableOf(lfo), s.table) << "size " << s.size;
  }
}

TEST(CLFO, SetFrequencyScalesToTablePoints)
{
  CLFO lfo(4096);
  lfo.SetFrequency(CLFOFrequencySettings{1.0, 0.25f}, 44100.0);
  // The increment is size * frequency / rate and the offset is size * phase, here 4096 * 0.25 =
  // 1024 points.
  EXPECT_EQ(lfo.GetIncrement(), 4096.0 / 44100.0);
  EXPECT_EQ(lfo.GetOffset(), 1024.0f);

  lfo.SetFrequency(CLFOFrequencySettings{0.4, -0.25f}, 48000.0);
  EXPECT_EQ(lfo.GetIncrement(), 4096.0 * 0.4 / 48000.0);
  EXPECT_EQ(lfo.GetOffset(), -1024.0f);

  // Without a usable rate the LFO keeps running as it was.
  for (double rate : {0.0, -0.0, std::numeric_limits<double>::quiet_NaN()})
  {
    // Neither the new frequency nor the new phase setting is taken. NaN compares unequal to
    // everything, so a plain test for a zero rate would let it through.
    lfo.SetFrequency(CLFOFrequencySettings{20.0, 0.5f}, rate);
    EXPECT_EQ(lfo.GetIncrement(), 4096.0 * 0.4 / 48000.0) << "rate " << rate;
    EXPECT_EQ(lfo.GetOffset(), -1024.0f) << "rate " << rate;
  }
}

TEST(CLFO, WrapTruncatesTowardZeroBothWays)
{
  // Wrapping keeps the sign, as fmod does: 8200.5 less two tables of 4096 is 8.5, and -8200.5
  // becomes -8.5. The phase near 1e15 spans more table lengths than an int can count.
  const struct { double phase; double wrapped; } cases[] = {
    {8200.5, 8.5}, {4095.5, 4095.5}, {4096.0, 0.0}, {0.0, 0.0}, {12288.25, 0.25},
    {-0.5, -0.5}, {-4096.0, 0.0}, {-8200.5, -8.5}, {-4095.5, -4095.5},
    {1e15 + 0.5, std::fmod(1e15 + 0.5, 4096.0)},
  };
  CLFO lfo(4096);
  for (const auto& c : cases)
  {
    lfo.SetPhase(c.phase);
    lfo.Wrap();
    EXPECT_EQ(lfo.GetPhase(), c.wrapped) << "phase " << c.phase;
  }
}

TEST(CLFO, AdvanceAddsFramesAsTablePointsThenWraps)
{
  const struct { double phase; int frames; double result; } cases[] = {
    {4090.0, 100, 94.0}, {0.0, 3 * 4096 + 1, 1.0}, {50.0, -100, -50.0}, {0.25, 0, 0.25},
  };
  CLFO lfo(4096);
  // The frequency is set to show that Advance does not use the increment: 4090 + 100 frames is
  // 4190, which wraps to 94.
  lfo.SetFrequency(CLFOFrequencySettings{10.0, 0.0f}, 44100.0);
  for (const auto& c : cases)
  {
    lfo.SetPhase(c.phase);
    lfo.Advance(c.frames);
    EXPECT_EQ(lfo.GetPhase(), c.result) << c.phase << " + " << c.frames;
  }
  lfo.ResetPhase();
  EXPECT_EQ(lfo.GetPhase(), 0.0);
}

TEST(CLFO, ReadInterpolatesAtOffsetPlusPhase)
{
  // Offsets of 0, 1 and -1 points (phase settings 0, 1/4, -1/4 of a cycle).
  const struct { float cyclePhase; double phase; float value; } cases[] = {
    {0.0f, 0.0, 5.0f},
    {0.0f, 0.5, 7.5f},
    {0.0f, 3.5, 2.5f},    // between the last point and the first
    {0.0f, 5.25, 8.75f},  // past the end, folded by the mask
    {0.25f, 0.5, 7.5f},
    {-0.25f, 2.0, 10.0f},
    {0.0f, -0.5, 2.5f},   // truncated to 0: extrapolated from points 0 and 1
    {0.0f, -1.5, -2.5f},  // truncated to -1: from point 3 towards point 0
    {-0.25f, -0.5, -2.5f},
  };
  // Phase 5.25 truncates to 5, and the mask 3 folds that to point 1, so the value goes a quarter
  // of the way from 10 to 5: 8.75. Phase -1.5 truncates to -1, which is point 3, with a fraction
  // of -0.5: 0 - 0.5 * 5 = -2.5, where flooring would give 2.5.
  for (const auto& c : cases)
  {
    CFourPointSine lfo;
    // Frequency 0 keeps the increment at 0 while still setting the offset.
    lfo.SetFrequency(CLFOFrequencySettings{0.0, c.cyclePhase}, 48000.0);
    lfo.SetPhase(c.phase);
    EXPECT_EQ(lfo.GetNextValue(), c.value) << "offset " << lfo.GetOffset() << " phase " << c.phase;
  }
}

TEST(CLFO, ReadMovesPhaseByIncrementWithoutWrapping)
{
  CFourPointSine lfo;
  lfo.SetFrequency(CLFOFrequencySettings{1.0, 0.0f}, 8.0); // half a point per sample
  const float expected[] = {5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f};
  for (float value : expected)
    EXPECT_EQ(lfo.GetNextValue(), value);
  // Ten half-point reads leave the phase beyond the four-point table, since the mask folds the
  // index and not the phase. Wrap then takes off 4.
  EXPECT_EQ(lfo.GetPhase(), 5.0);
  lfo.Wrap();
  EXPECT_EQ(lfo.GetPhase(), 1.0);
}

TEST(CLFO, PerBlockWorkAllocatesNothing)
{
  // Made before the counter, so that the table's own allocation is not counted.
  CLFO lfo(4096);
  lfo.FillSine(-1.0f, 1.0f);
  Tessel::Testing::CAllocationCounter counter;
  float sum = 0.0f;
  for (int block = 0; block < 4; ++block)
  {
    lfo.SetFrequency(CLFOFrequencySettings{5.0, 0.25f}, 44100.0);
    for (int i = 0; i < 512; ++i)
      sum += lfo.GetNextValue();
    lfo.Wrap();
    lfo.Advance(512);
  }
  lfo.ResetPhase();
  EXPECT_EQ(counter.GetCount(), 0u);
  // The sum gives the reads a use, and an infinite or NaN value among them would show in it.
  EXPECT_TRUE(std::isfinite(sum));
}
