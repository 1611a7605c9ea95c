/*
 * Walks a standard list in both directions through an iterator interface that hides how elements
 * are stored. SDereference turns each unique_ptr<int> into the int it owns, and Walk replays a
 * string of steps and records the position after each, so whole walks can be compared as text.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Containers/TStd2WaysIterator.h"

using namespace Tessel::Containers;

namespace {

struct SDereference
{
  static const int& Convert(const std::unique_ptr<int>& element) { return *element; }
  static int& Convert(std::unique_ptr<int>& element) { return *element; }
};

using CIterator = TStd2WaysIterator<std::list<std::unique_ptr<int>>, SDereference, int>;

// Walks with the given steps ('F'irst, 'L'ast, 'N'ext, 'P'revious) and
// writes each position: the value, or '.' when done.
std::string Walk(TI2WaysIterator<int>& iterator, const char* steps)
{
  std::string visited;
  for (const char* step = steps; *step != '\0'; ++step)
  {
    switch (*step)
    {
      case 'F': iterator.First(); break;
      case 'L': iterator.Last(); break;
      case 'N': iterator.Next(); break;
      case 'P': iterator.Previous(); break;
    }
    // IsDone is asked first because Current has no element to return at either end.
    visited += iterator.IsDone() ? std::string(".") : std::to_string(iterator.Current());
  }
  return visited;
}

} // namespace

TEST(TStd2WaysIterator, WalksBothWaysAndStopsAtEitherEnd)
{
  std::list<std::unique_ptr<int>> three;
  for (int i = 1; i <= 3; ++i)
    three.push_back(std::make_unique<int>(i));
  std::list<std::unique_ptr<int>> none;
  struct Case
  {
    // A pointer, since a list of unique_ptr cannot be copied into the table.
    std::list<std::unique_ptr<int>>* list;
    const char* steps;
    const char* visited;
  };
  // "FNPP" visits 1, 2, 1 and then runs off the front. "FPPN" shows that Next does not come back
  // once the walk has left the list.
  const Case cases[] = {
    {&three, "FNNN", "123."},  {&three, "LPPP", "321."}, {&three, "FNPP", "121."}, {&three, "LNN", "3.."},
    {&three, "FPPN", "1..."}, {&none, "FLNP", "...."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.steps);
    // Heap objects the caller deletes, seen through the interface.
    std::unique_ptr<TI2WaysIterator<int>> iterator(new CIterator(*c.list));
    // A new iterator has no position until First or Last gives it one.
    EXPECT_TRUE(iterator->IsDone());
    EXPECT_EQ(c.visited, Walk(*iterator, c.steps));
  }

  CIterator iterator(three);
  iterator.Last();
  // The writable Convert returns a reference into the list, so the assignment changes the stored
  // int.
  iterator.Current() = 30;
  EXPECT_EQ(30, *three.back());
}
