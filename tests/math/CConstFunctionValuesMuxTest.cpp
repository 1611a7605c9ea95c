/*
 * Checks a read-only view that joins two curve vectors end to end, the second starting where the
 * first stops. The view refers to its sources rather than copying them, so the tests change, swap
 * and remove sources under a living view and compare the whole list of values each time.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Containers/TPointersValueVector.h"
#include "math/CConstFunctionValuesMux.h"
#include "math/CConstantFunction.h"

namespace Tessel::Math {
namespace {

// A curve vector whose curve i is the constant values[i].
class CCurves
{
public:
  explicit CCurves(std::vector<float> values) { Set(values); }

  void Set(const std::vector<float>& values)
  {
    // This deletes the old constants while m_vector still points at them; the loop below
    // overwrites every remaining slot before Set returns.
    m_functions.clear();
    m_vector.SetCount(static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
    {
      m_functions.push_back(std::make_unique<CConstantFunction>(values[i]));
      // The raw pointer stays valid when m_functions grows, because only the unique_ptr moves, not
      // the constant it owns.
      m_vector.GetVector()[static_cast<int>(i)] = m_functions.back().get();
    }
  }

  const Containers::TPointersValueVector<IFunction>& Get() const { return m_vector; }

private:
  std::vector<std::unique_ptr<CConstantFunction>> m_functions;
  Containers::TPointersValueVector<IFunction> m_vector;
};

std::vector<float> ValuesOf(const CConstFunctionValuesMux& mux)
{
  std::vector<float> values;
  // The argument 0 has no influence, since the curves used here are constants.
  for (int i = 0; i < mux.GetCount(); ++i)
    values.push_back(mux.GetValue(i).Evaluate(0.0f));
  return values;
}

TEST(CConstFunctionValuesMuxTest, ShowsTheFirstSourceThenTheSecond)
{
  struct SCase
  {
    const char* name;
    std::vector<float> first;
    std::vector<float> second;
    std::vector<float> muxed;
  };
  const SCase cases[] = {
    {"two and three", {1, 2}, {10, 20, 30}, {1, 2, 10, 20, 30}},
    {"empty first", {}, {10, 20}, {10, 20}},
    {"empty second", {1, 2}, {}, {1, 2}},
    {"both empty", {}, {}, {}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const CCurves first(c.first);
    const CCurves second(c.second);
    // The sources are declared before the view and so outlive it, as they must for a view that
    // only refers to them.
    const CConstFunctionValuesMux mux(&first.Get(), &second.Get());
    EXPECT_EQ(ValuesOf(mux), c.muxed);
  }
  // Entries are the sources' own objects, not copies.
  const CCurves first({1, 2});
  const CCurves second({10, 20, 30});
  const CConstFunctionValuesMux mux(&first.Get(), &second.Get());
  EXPECT_EQ(&mux.GetValue(1), &first.Get().GetValue(1));
  // Index 2 is past the first source's two entries, so it becomes 2 - 2 = 0 in the second.
  EXPECT_EQ(&mux.GetValue(2), &second.Get().GetValue(0));
}

TEST(CConstFunctionValuesMuxTest, FollowsItsSourcesAndCanBeRepointed)
{
  CCurves left({1});
  CCurves right({10});
  CConstFunctionValuesMux mux(&left.Get(), &right.Get());
  // Counts are asked anew: a source that grows or shrinks is seen at once.
  left.Set({1, 2, 3});
  EXPECT_EQ(ValuesOf(mux), (std::vector<float>{1, 2, 3, 10}));
  right.Set({});
  EXPECT_EQ(ValuesOf(mux), (std::vector<float>{1, 2, 3}));

  // The former first source now comes second, with the three values it was last given.
  const CCurves other({7, 8});
  EXPECT_EQ(&mux.SetSources(&other.Get(), &left.Get()), &mux);
  EXPECT_EQ(ValuesOf(mux), (std::vector<float>{7, 8, 1, 2, 3}));
  // A missing source counts as empty.
  mux.SetSources(nullptr, &other.Get());
  EXPECT_EQ(ValuesOf(mux), (std::vector<float>{7, 8}));
  EXPECT_EQ(CConstFunctionValuesMux().GetCount(), 0);
}

} // namespace
} // namespace Tessel::Math
