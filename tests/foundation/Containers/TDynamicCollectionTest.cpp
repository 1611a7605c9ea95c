/*
 * Exercises a resizable collection whose elements are reached as concrete objects through
 * GetVector() and as interfaces through GetAt(). CNamed counts assignments from INamed, so a test
 * can tell how an element was copied as well as what it holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/CoreUtilities/TDynamicCollection.h"

using Tessel::CoreUtilities::TDynamicCollection;

namespace {

class INamed
{
public:
  virtual std::string GetName() const = 0;
  virtual ~INamed() = default;
};

// Counts the assignments from the interface, which copies go through.
class CNamed : public virtual INamed
{
public:
  CNamed() = default;
  // The counter is left at its initial 0, so a copy does not inherit the assignments made to its
  // source.
  CNamed(const CNamed& other) : INamed(), name(other.name) {}
  CNamed& operator=(const CNamed& other)
  {
    name = other.name;
    return *this;
  }
  // Only GetName() is available here, so the name is all that an interface copy can carry over.
  CNamed& operator=(const INamed& other)
  {
    name = other.GetName();
    ++assignedFromInterface;
    return *this;
  }
  std::string GetName() const override { return name; }

  std::string name = "new";
  int assignedFromInterface = 0;
};

} // namespace

TEST(TDynamicCollection, GrowsKeepingItsElements)
{
  EXPECT_EQ((TDynamicCollection<CNamed, INamed>(0).GetCount()), 0);
  EXPECT_EQ((TDynamicCollection<CNamed, INamed>(-3).GetCount()), 0);

  TDynamicCollection<CNamed, INamed> collection(2);
  ASSERT_EQ(collection.GetCount(), 2);
  collection.GetVector()[0].name = "first";
  collection.GetVector()[1].name = "second";
  // Growing from 2 to 4 keeps the first two names and default-constructs the rest, hence "new" at
  // index 3.
  collection.GetVector().SetSize(4, false);
  ASSERT_EQ(collection.GetCount(), 4);
  EXPECT_EQ(collection.GetAt(0).GetName(), "first");
  EXPECT_EQ(collection.GetAt(1).GetName(), "second");
  EXPECT_EQ(collection.GetAt(3).GetName(), "new");

  const auto& asConst = collection;
  EXPECT_EQ(&asConst.GetAt(1), &collection.GetAt(1));

  collection.GetVector().SetSize(0, false);
  EXPECT_EQ(collection.GetCount(), 0);
}

TEST(TDynamicCollection, CopiesAssignEachElementFromTheInterface)
{
  TDynamicCollection<CNamed, INamed> source(3);
  source.GetVector()[2].name = "third";
  TDynamicCollection<CNamed, INamed> copy(source);
  ASSERT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetAt(2).GetName(), "third");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(copy.GetVector()[i].assignedFromInterface, 1);
  // The copy owns its elements, so renaming one must not reach the source.
  copy.GetVector()[2].name = "changed";
  EXPECT_EQ(source.GetAt(2).GetName(), "third");
}
