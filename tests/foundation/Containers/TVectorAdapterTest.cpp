/*
 * Shows part of a source vector, given by a start and a count, through a base interface of the
 * source's elements. The adapters refer to the source instead of copying it, so later resizing and
 * writes are seen through them.
 */
#include <gtest/gtest.h>

#include "foundation/Containers/TConstVectorAdapter.h"
#include "foundation/Containers/TVectorAdapter.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

using Tessel::Containers::TConstVectorAdapter;
using Tessel::Containers::TIVector;
using Tessel::Containers::TVectorAdapter;

namespace {

// A read-only face and a writable one over it.
class IConstValue
{
public:
  virtual int Get() const = 0;
  virtual ~IConstValue() = default;
};

class IValue : public virtual IConstValue
{
public:
  virtual void Set(int value) = 0;
};

class CValue : public virtual IValue
{
public:
  CValue() = default;
  CValue(const CValue& other) : IConstValue(), IValue(), value(other.value) {}
  CValue& operator=(const CValue& other)
  {
    value = other.value;
    return *this;
  }
  int Get() const override { return value; }
  void Set(int v) override { value = v; }
  int value = 0;
};

using CValues = Tessel::CoreUtilities::TDynamicCollection<CValue, IValue>;

// Each value is ten times the index, so a value read through an adapter tells which source element
// it came from.
void Resize(CValues& values, int count)
{
  values.GetVector().SetSize(count, false);
  for (int i = 0; i < count; ++i)
    values.GetAt(i).Set(i * 10);
}

} // namespace

TEST(TVectorAdapter, WindowsOnTheSourceSeenThroughAnotherInterface)
{
  CValues source;
  Resize(source, 4);

  struct Case { int start; int count; int expectedCount; int firstValue; };
  // A count of -1 leaves the window open to the source's end: from 1 in 4 elements gives 3. A
  // start of 9 gives 0, not a negative count. The firstValue of an empty window is not read.
  const Case cases[] = {
    {1, -1, 3, 10}, // to the source's end
    {0, -1, 4, 0},
    {1, 2, 2, 10},
    {4, -1, 0, -1}, // past the end: empty
    {9, -1, 0, -1},
  };
  for (const Case& c : cases)
  {
    TConstVectorAdapter<IConstValue, IValue> adapter(&source, c.start, c.count);
    ASSERT_EQ(adapter.GetCount(), c.expectedCount) << c.start << "," << c.count;
    if (c.expectedCount > 0)
    {
      EXPECT_EQ(adapter.GetAt(0).Get(), c.firstValue) << c.start << "," << c.count;
    }
  }

  // An open window follows the source; its last element is the source's.
  TConstVectorAdapter<IConstValue, IValue> open(&source, 1);
  Resize(source, 6);
  // From 1 in 6 elements leaves 5, and index 4 maps to source index 5, whose value is 50.
  ASSERT_EQ(open.GetCount(), 5);
  EXPECT_EQ(open.GetAt(4).Get(), 50);

  // Without a source the adapter is empty.
  EXPECT_EQ((TConstVectorAdapter<IConstValue, IValue>().GetCount()), 0);
}

TEST(TVectorAdapter, WritableFormReachesTheSourceElements)
{
  CValues source;
  Resize(source, 3);
  TVectorAdapter<IConstValue, IValue> adapter(&source, 1);
  ASSERT_EQ(adapter.GetCount(), 2);
  // The cast selects the GetAt that returns a modifiable reference. Index 1 plus the start of 1 is
  // source index 2.
  IConstValue& second = static_cast<TIVector<IConstValue>&>(adapter).GetAt(1);
  // Both sides are converted to IConstValue before comparing, as a virtual base may lie at another
  // address than the IValue part.
  EXPECT_EQ(&second, static_cast<IConstValue*>(&source.GetAt(2)));
  source.GetAt(2).Set(7);
  EXPECT_EQ(adapter.GetAt(1).Get(), 7);
}
