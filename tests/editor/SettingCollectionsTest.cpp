/*
 * Tests how a resizable collection of settings allocates, keeps values, copies and destroys, once
 * for MIDI CC settings and once for automation settings. Each kind supplies Mark, HasMark and
 * IsNew: a test marks the elements, resizes or assigns, and then asks of the slots whether the old
 * values survived or a new setting took their place. Observed settings also report their events
 * and their destruction to a record in the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/Plugin/CAutomationSetting.h"
#include "audio/Plugin/CMIDICCSetting.h"
#include "foundation/Core/TNCDynamicVector.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "math/EParamValueCurve.h"
#include "tests/editor/TObservedSetting.h"

using namespace Tessel;
using namespace Tessel::Audio::Plugin;
using namespace Tessel::Audio::Plugin::Testing;
using DataModel::Objects::EParamValueCurve;
using DataModel::Objects::kParamValueCurveLinear;

namespace {

// What the tests need of each setting type: a mark that tells element i from
// its neighbours, and the values of a new setting.
struct SMIDICCKind
{
  using Setting = CMIDICCSetting;
  using ISetting = IMIDICCSetting;

  // For i = 2: channel 3, number 22, enabled, curve 2, minimum -0.75, maximum 2.5. The number
  // alone tells the elements apart and is not 0 as in a new setting. The floats used here are
  // exact in binary, so HasMark can compare with ==; a change here must be made there too.
  static void Mark(ISetting& s, int i)
  {
    s.SetChannel(1 + i % 16);
    s.SetNumber(20 + i);
    s.SetEnabled(i % 2 == 0);
    s.SetCurve(static_cast<EParamValueCurve>(i % 13));
    s.SetMin(-0.25f * static_cast<float>(i + 1));
    s.SetMax(0.5f + static_cast<float>(i));
  }
  static bool HasMark(const ISetting& s, int i)
  {
    return s.GetChannel() == 1 + i % 16 && s.GetNumber() == 20 + i && s.IsEnabled() == (i % 2 == 0) &&
           s.GetCurve() == static_cast<EParamValueCurve>(i % 13) && s.GetMin() == -0.25f * static_cast<float>(i + 1) &&
           s.GetMax() == 0.5f + static_cast<float>(i);
  }
  static bool IsNew(const ISetting& s)
  {
    return s.GetChannel() == 0 && s.GetNumber() == 0 && !s.IsEnabled() && s.GetCurve() == kParamValueCurveLinear &&
           s.GetMin() == 0.0f && s.GetMax() == 0.0f;
  }
};

// The flag is all an automation setting holds: the marks alternate, starting
// with the opposite of a new setting's.
struct SAutomationKind
{
  using Setting = CAutomationSetting;
  using ISetting = IAutomationSetting;

  // With a single bit, an odd element's mark equals a new setting, so only even elements can show
  // that a value was lost.
  static void Mark(ISetting& s, int i) { s.SetEnabled(i % 2 == 1); }
  static bool HasMark(const ISetting& s, int i) { return s.IsEnabled() == (i % 2 == 1); }
  static bool IsNew(const ISetting& s) { return s.IsEnabled(); }
};

template <typename Kind>
class SettingCollections : public testing::Test
{
protected:
  using Setting = typename Kind::Setting;
  using ISetting = typename Kind::ISetting;
  using Collection = CoreUtilities::TDynamicCollection<Setting, ISetting>;
  using Observed = TObservedSetting<Setting, ISetting>;
  using ObservedCollection = CoreUtilities::TDynamicCollection<Observed, ISetting>;

  // Observed settings reach the record through a static pointer, so it is set before a test body
  // creates them. The collections of a test are locals and are gone when the destructor clears it.
  SettingCollections() { Observed::s_record = &m_record; }
  ~SettingCollections() override { Observed::s_record = nullptr; }

  template <typename C>
  static void MarkAll(C& collection, int offset = 0)
  {
    // Goes up to the capacity, not the count, as slots past the count are allocated settings too.
    for (int i = 0; i < collection.GetVector().GetCapacity(); ++i)
      Kind::Mark(collection.GetVector()[i], i + offset);
  }

  SSettingRecord m_record;
};

using Kinds = testing::Types<SMIDICCKind, SAutomationKind>;
TYPED_TEST_SUITE(SettingCollections, Kinds);

} // namespace

TYPED_TEST(SettingCollections, NewCollectionIsEmptyAndAllocatesNothing)
{
  typename TestFixture::Collection collection;
  EXPECT_EQ(collection.GetCount(), 0);
  EXPECT_EQ(collection.GetVector().GetCapacity(), 0);
  EXPECT_EQ(collection.GetVector().GetData(), nullptr);
  collection.GetVector().SetSize(0, true);
  EXPECT_EQ(collection.GetVector().GetData(), nullptr);
}

// Step 1: growth reallocates to exactly the new count; a shrink with release
// reallocates only to at least 2 below the capacity; without release a
// shrink only lowers the count. What the array keeps keeps its values.
TYPED_TEST(SettingCollections, ResizeFollowsTheStepRuleAndKeepsValues)
{
  using Kind = TypeParam;
  struct SCase
  {
    const char* name;
    int from;
    int to;
    bool release;
    int capacity;
    bool moved;
  };
  // With release, a shrink moves the array only if the new count is below the capacity less 1:
  // from 5, 4 < 4 fails and 3 < 4 holds; from 1, 0 < 0 fails, so one slot stays allocated at count
  // 0.
  const std::vector<SCase> cases = {
    {"3 to 5 grows to exactly 5", 3, 5, false, 5, true},
    {"3 to 4 with release grows to 4", 3, 4, true, 4, true},
    {"5 to 4 with release stays (4 is not below 5 - 1)", 5, 4, true, 5, false},
    {"5 to 3 with release moves to 3", 5, 3, true, 3, true},
    {"5 to 0 with release frees the array", 5, 0, true, 0, true},
    {"1 to 0 with release stays", 1, 0, true, 1, false},
    {"5 to 2 without release lowers the count only", 5, 2, false, 5, false},
    {"5 to 0 without release lowers the count only", 5, 0, false, 5, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    typename TestFixture::Collection collection(c.from);
    auto& vector = collection.GetVector();
    ASSERT_EQ(vector.GetCapacity(), c.from);
    TestFixture::MarkAll(collection);
    // Only the address is kept, for comparison; the array behind it may be freed by SetSize.
    const auto* before = vector.GetData();

    vector.SetSize(c.to, c.release);

    EXPECT_EQ(collection.GetCount(), c.to);
    EXPECT_EQ(vector.GetCapacity(), c.capacity);
    EXPECT_EQ(vector.GetData() != before, c.moved);
    if (c.capacity == 0)
    {
      EXPECT_EQ(vector.GetData(), nullptr);
    }
    // Every allocated setting below the old count keeps its values, those
    // past the count included; the new ones are new.
    for (int i = 0; i < c.capacity; ++i)
    {
      SCOPED_TRACE(i);
      // For 3 to 5, slots 0 to 2 carry their marks while 3 and 4 are new; for 5 to 2 without
      // release, all five keep theirs.
      EXPECT_TRUE(i < c.from ? Kind::HasMark(vector[i], i) : Kind::IsNew(vector[i]));
    }
  }
}

// The kind used while a collection is built drops every value when it moves.
TYPED_TEST(SettingCollections, NonCopyingResizeLosesTheValues)
{
  using Kind = TypeParam;
  Core::TNCDynamicVector<typename TestFixture::Setting> vector(2);
  Kind::Mark(vector[0], 0);
  Kind::Mark(vector[1], 1);

  // Growing takes a new array without copying. For automation settings only slot 0 proves it, as
  // the mark of slot 1 equals a new setting.
  vector.SetSize(3, false);

  ASSERT_EQ(vector.GetCapacity(), 3);
  for (int i = 0; i < 3; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Kind::IsNew(vector[i]));
  }
}

TYPED_TEST(SettingCollections, AssignmentCopiesTheSourceAndFiresNothing)
{
  using Kind = TypeParam;
  struct SCase
  {
    const char* name;
    int from; // the target's count and capacity before
    int source;
    int capacity; // after
  };
  // The capacities follow the release rule of SetSize: 4 to 2 moves because 2 < 3, while 3 to 2
  // stays because 2 < 2 fails.
  const std::vector<SCase> cases = {
    {"empty source, capacity 3: released", 3, 0, 0},
    {"empty source, capacity 1: kept", 1, 0, 1},
    {"empty onto empty", 0, 0, 0},
    {"two fewer: moves", 4, 2, 2},
    {"one fewer: stays", 3, 2, 3},
    {"equal", 3, 3, 3},
    {"more", 2, 5, 5},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    typename TestFixture::Collection source(c.source);
    TestFixture::MarkAll(source);
    typename TestFixture::ObservedCollection target(c.from);
    TestFixture::MarkAll(target, 1); // values unlike the source's
    // Marking may have raised events of its own; the count starts with the assignment.
    this->m_record.events = 0;

    // Source and target are collections of different element types, so the assignment goes through
    // the interface they share.
    target = static_cast<const Containers::TIConstVector<typename TestFixture::ISetting>&>(source);

    EXPECT_EQ(target.GetCount(), c.source);
    EXPECT_EQ(target.GetVector().GetCapacity(), c.capacity);
    for (int i = 0; i < c.source; ++i)
    {
      SCOPED_TRACE(i);
      EXPECT_TRUE(Kind::HasMark(target.GetAt(i), i));
    }
    EXPECT_EQ(this->m_record.events, 0) << "assignment notified an element";
  }
}

TYPED_TEST(SettingCollections, DestructionRunsFromTheLastAllocatedSettingToTheFirst)
{
  struct SCase
  {
    const char* name;
    int count;
    int lowered; // the count once lowered without release
  };
  const std::vector<SCase> cases = {
    {"three settings", 3, 3},
    {"count lowered to 1, three still allocated", 3, 1},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the second list is not appended to the first.
    this->m_record = {};
    {
      typename TestFixture::ObservedCollection collection(c.count);
      // Lowering the count destroys nothing yet; all three settings go when the block ends, hence
      // 2, 1, 0 in both cases.
      collection.GetVector().SetSize(c.lowered, false);
    }
    EXPECT_EQ(this->m_record.destroyed, (std::vector<int>{2, 1, 0}));
  }
}
