/*
 * Checks a sample buffer whose size is a power of two: how sizes round, what construction,
 * resizing and clearing leave in it, and how its mask folds an index. The tests first write a ramp
 * without zeros, so that a later all-zero check or a surviving value proves what the operation
 * did. Size and mask go together: the mask is the size less one, or 0 for an empty buffer.
 */
#include <gtest/gtest.h>

#include <climits>

#include "audio/DSP/Algorithm/CCircularAudioBuffer.h"

using Tessel::Audio::DSP::Algorithm::CCircularAudioBuffer;

namespace {

// True for an empty buffer, where the loop does not run.
bool AllZero(const CCircularAudioBuffer& buffer)
{
  for (int i = 0; i < buffer.GetSize(); ++i)
    if (buffer[i] != 0.0f)
      return false;
  return true;
}

// Starts at 1 so that no sample is zero: sample i holds i + 1.
void FillRamp(CCircularAudioBuffer& buffer)
{
  for (int i = 0; i < buffer.GetSize(); ++i)
    buffer[i] = static_cast<float>(i + 1);
}

} // namespace

TEST(CCircularAudioBuffer, SizesRoundUpToPowersOfTwo)
{
  // One rounds up to 2, the smallest size made. 1 << 30 is the largest power of two an int holds,
  // so a larger request gives 0.
  const struct { int requested; int rounded; } cases[] = {
    {-5, 0}, {0, 0}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {7, 8},
    {4095, 4096}, {4096, 4096}, {4097, 8192},
    {1 << 30, 1 << 30}, {(1 << 30) + 1, 0}, {INT_MAX, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CCircularAudioBuffer::RoundSize(c.requested), c.rounded) << "size " << c.requested;
}

TEST(CCircularAudioBuffer, ConstructionGivesZeroedMaskedArray)
{
  const struct { int requested; int size; int mask; } cases[] = {
    {0, 0, 0}, {-3, 0, 0}, {1, 2, 1}, {5, 8, 7}, {4095, 4096, 4095},
  };
  for (const auto& c : cases)
  {
    CCircularAudioBuffer buffer(c.requested);
    EXPECT_EQ(buffer.GetSize(), c.size) << "size " << c.requested;
    EXPECT_EQ(buffer.GetMask(), c.mask) << "size " << c.requested;
    EXPECT_EQ(buffer.GetData() != nullptr, c.size > 0) << "size " << c.requested;
    EXPECT_TRUE(AllZero(buffer)) << "size " << c.requested;
  }
}

TEST(CCircularAudioBuffer, MaskFoldsAnyIndexIntoTheBuffer)
{
  CCircularAudioBuffer buffer(8);
  FillRamp(buffer);
  // With mask 7, index 13 folds to 5, which holds 6. Both -1 and -9 fold to 7, which holds 8, and
  // INT_MIN has its low bits clear, so it reads sample 0.
  const struct { int index; float value; } cases[] = {
    {0, 1}, {7, 8}, {8, 1}, {13, 6}, {-1, 8}, {-8, 1}, {-9, 8}, {INT_MIN, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(buffer.GetData()[c.index & buffer.GetMask()], c.value) << "index " << c.index;
}

TEST(CCircularAudioBuffer, SetSizeNoLargerKeepsArrayAndContent)
{
  CCircularAudioBuffer buffer(8);
  FillRamp(buffer);
  const float* data = buffer.GetData();
  for (int size : {8, 5, 1, 0, -1})
  {
    EXPECT_FALSE(buffer.SetSize(size)) << "size " << size;
    EXPECT_EQ(buffer.GetData(), data);
    EXPECT_EQ(buffer.GetSize(), 8);
    EXPECT_EQ(buffer.GetMask(), 7);
  }
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(buffer[i], i + 1.0f);
}

TEST(CCircularAudioBuffer, SetSizeLargerGivesZeroedArray)
{
  CCircularAudioBuffer buffer(4);
  FillRamp(buffer);
  // False means no failure, whether the array grew, as here from 4 to 16, or was kept.
  EXPECT_FALSE(buffer.SetSize(9));
  EXPECT_EQ(buffer.GetSize(), 16);
  EXPECT_EQ(buffer.GetMask(), 15);
  // The grown array is read before anything writes it: it must not hold garbage.
  EXPECT_TRUE(AllZero(buffer));

  CCircularAudioBuffer empty;
  EXPECT_FALSE(empty.SetSize(1));
  EXPECT_EQ(empty.GetSize(), 2);
  EXPECT_EQ(empty.GetMask(), 1);
  EXPECT_TRUE(AllZero(empty));
}

TEST(CCircularAudioBuffer, SetSizeThatCannotBeMadeReportsTrueAndKeepsBuffer)
{
  CCircularAudioBuffer buffer(4);
  FillRamp(buffer);
  EXPECT_TRUE(buffer.SetSize(INT_MAX));
  EXPECT_EQ(buffer.GetSize(), 4);
  EXPECT_EQ(buffer.GetMask(), 3);
  EXPECT_EQ(buffer[3], 4.0f);

  CCircularAudioBuffer empty;
  EXPECT_TRUE(empty.SetSize((1 << 30) + 1));
  EXPECT_EQ(empty.GetSize(), 0);
  EXPECT_EQ(empty.GetData(), nullptr);
  // There is no array here, so Clear must cope with a null pointer.
  empty.Clear();
}

TEST(CCircularAudioBuffer, ClearZeroesEverySample)
{
  CCircularAudioBuffer buffer(16);
  FillRamp(buffer);
  buffer.Clear();
  EXPECT_TRUE(AllZero(buffer));
}
