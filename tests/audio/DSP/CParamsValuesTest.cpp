/*
 * Checks the containers that carry parameter values: a fixed vector that tolerates bad indices, a
 * read-only view joining two vectors, and a vector whose assignment may replace its array. The
 * tests flatten each one with ValuesOf and compare whole contents, so a stray write to a
 * neighbouring element is noticed too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/DSP/CConstParamsValuesMux.h"
#include "audio/DSP/CDynamicParamsValues.h"
#include "audio/DSP/CParamsValues.h"

using namespace Tessel::Audio::DSP;

namespace {

std::vector<float> ValuesOf(const Tessel::Containers::TIConstValueVector<float>& values)
{
  std::vector<float> result;
  for (int i = 0; i < values.GetCount(); ++i)
    result.push_back(values.GetValue(i));
  return result;
}

} // namespace

TEST(CParamsValues, ReadsZeroAndIgnoresWritesOutsideItsRange)
{
  const float initial[3] = {1, 2, 3};
  CParamsValues values(3, initial);
  EXPECT_EQ(ValuesOf(values), (std::vector<float>{1, 2, 3}));
  // Covers one below the range, the first index past the end, and one further out.
  for (int index : {-1, 3, 5})
  {
    values.SetValue(index, 9.0f);
    EXPECT_EQ(values.GetValue(index), 0.0f) << index;
  }
  EXPECT_EQ(ValuesOf(values), (std::vector<float>{1, 2, 3}));
  values.SetValue(2, 7.0f);
  EXPECT_EQ(values.GetValue(2), 7.0f);

  EXPECT_EQ(ValuesOf(CParamsValues(2)), (std::vector<float>{0, 0}));
  // A negative count is treated as zero, and reads and writes on the empty vector are still
  // allowed.
  for (int count : {0, -4})
  {
    CParamsValues none(count);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.GetValue(0), 0.0f);
    none.SetValue(0, 1.0f);
  }

  // Copies are independent.
  CParamsValues copy(values);
  copy.SetValue(0, -1.0f);
  EXPECT_EQ(values.GetValue(0), 1.0f);
}

TEST(CConstParamsValuesMux, ShowsTwoVectorsAsOne)
{
  const float a[2] = {1, 2};
  const float b[3] = {3, 4, 5};
  CParamsValues first(2, a);
  CParamsValues second(3, b);
  CConstParamsValuesMux mux(&first, &second);
  EXPECT_EQ(mux.GetCount(), 5);
  // Building a CParamsValues from the mux copies the joined values into a vector of its own.
  EXPECT_EQ(ValuesOf(CParamsValues(mux)), (std::vector<float>{1, 2, 3, 4, 5}));

  // The sources are read at every call.
  second.SetValue(0, 30.0f);
  // Index 2 lies past the two values of first, so it reads second at 2 - 2 = 0.
  EXPECT_EQ(mux.GetValue(2), 30.0f);

  // A null side counts as empty, so the other side's values start at index 0.
  mux.SetVectors(&second, nullptr);
  EXPECT_EQ(ValuesOf(mux), (std::vector<float>{30, 4, 5}));
  mux.SetVectors(nullptr, &first);
  EXPECT_EQ(ValuesOf(mux), (std::vector<float>{1, 2}));
  EXPECT_EQ(CConstParamsValuesMux().GetCount(), 0);
}

TEST(CDynamicParamsValues, AssignmentReplacesTheArrayOnlyWhenTheCapacityMoves)
{
  const float three[3] = {1, 2, 3};
  CDynamicParamsValues source(3, three);
  EXPECT_EQ(ValuesOf(source), (std::vector<float>{1, 2, 3}));

  // Within capacity - 1 .. capacity the array stays.
  CDynamicParamsValues target(4);
  const float* array = target.GetVector().GetData();
  target = source;
  // An unchanged data pointer shows that the three values were written into the existing array of
  // four.
  EXPECT_EQ(target.GetVector().GetData(), array);
  EXPECT_EQ(ValuesOf(target), (std::vector<float>{1, 2, 3}));

  // Further below it shrinks; above it grows.
  CDynamicParamsValues wide(10);
  wide = source;
  // Three is below 10 - 1 = 9, so the array is replaced by one of exactly three.
  EXPECT_EQ(wide.GetVector().GetCapacity(), 3);
  CDynamicParamsValues narrow(1);
  narrow = source;
  EXPECT_EQ(narrow.GetVector().GetCapacity(), 3);
  EXPECT_EQ(ValuesOf(narrow), (std::vector<float>{1, 2, 3}));

  CDynamicParamsValues copy(source);
  copy.SetValue(1, 0.0f);
  EXPECT_EQ(source.GetValue(1), 2.0f);
}
