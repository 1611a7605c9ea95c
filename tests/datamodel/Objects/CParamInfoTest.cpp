/*
 * Checks a parameter description: type, range, default, texts and a converter from value to text.
 * The converter is either borrowed or owned, depending on a flag, and one is made from the type if
 * none is given. Number setters notify on real changes, text and converter setters on each call,
 * and a whole copy notifies once. A listener that records the complete state at each notification
 * shows that the fields are already updated when the event fires.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/TDynamicVector.h"
#include "tests/support/FloatLimits.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

// Prints through the converter the info currently holds, so the result shows which one is in use.
// The buffer comes from new[] and is released here.
std::string Text(const IConstParamInfo& info, float value)
{
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, &text);
  std::string result = text != nullptr ? text : "(null)";
  delete[] text;
  return result;
}

std::string ParamInfoText(const char* text) { return text != nullptr ? text : "(null)"; }

// Records, at each change notification, what the info held.
class CChangeLog : public Core::ICommand
{
public:
  // Keeps a reference to the info and removes itself on destruction, so it has to be declared
  // after the info it watches.
  explicit CChangeLog(CParamInfo& info) : m_info(info) { m_info.GetChangeEvent().AddListener(this); }
  ~CChangeLog() override { m_info.GetChangeEvent().RemoveListener(this); }

  void Execute() override
  {
    // Builds "type name unit description min..max @default". The numbers go through the info's
    // converter, so an entry also reveals a converter that was replaced too late.
    seen.push_back(std::to_string(m_info.GetType()) + " " + ParamInfoText(m_info.GetName()) + " " + ParamInfoText(m_info.GetUnit()) +
                   " " + ParamInfoText(m_info.GetDescription()) + " " + Text(m_info, m_info.GetMin()) + ".." +
                   Text(m_info, m_info.GetMax()) + " @" + Text(m_info, m_info.GetDefault()));
  }

  std::vector<std::string> seen;

private:
  CParamInfo& m_info;
};

// A converter that reports its destruction.
class CProbeConverter : public IParamValueToText
{
public:
  explicit CProbeConverter(int& destroyed) : m_destroyed(destroyed) {}
  ~CProbeConverter() override { ++m_destroyed; }
  void ValueToText(float, char** text) const override
  {
    *text = new char[6];
    std::copy_n("probe", 6, *text);
  }
  // Clones share the counter, so the destruction of a clone counts as well.
  IParamValueToText* Clone() const override { return new CProbeConverter(m_destroyed); }

private:
  int& m_destroyed;
};

using Tessel::Testing::kNaN;

} // namespace

TEST(CParamInfo, DefaultConverterFollowsTheType)
{
  struct Case { int type; const char* text; };
  // Types 0, 1 and 3 print whole numbers; 2 and the values without a special case, 7 and -1, print
  // up to two decimals here.
  const Case cases[] = {{0, "2"}, {1, "2"}, {2, "2.25"}, {3, "2"}, {7, "2.25"}, {-1, "2.25"}};
  for (const Case& c : cases)
  {
    const CParamInfo info(c.type, 0.f, 10.f, 0.f, "P", nullptr, nullptr, nullptr, 0);
    // Stops the test on null, because Text calls through this pointer.
    ASSERT_NE(info.GetValueToText(), nullptr);
    EXPECT_EQ(Text(info, 2.25f), c.text) << "type " << c.type;
  }

  // Changing the type later keeps the converter made at construction.
  CParamInfo info(0);
  info.SetType(2);
  EXPECT_EQ(Text(info, 2.25f), "2");
}

TEST(CParamInfo, ConstructionKeepsTextsAndNulls)
{
  const CParamInfo info(2, -1.f, 1.f, 0.5f, "Rate", "Hz", "LFO rate");
  EXPECT_EQ(info.GetType(), 2);
  EXPECT_EQ(info.GetMin(), -1.f);
  EXPECT_EQ(info.GetMax(), 1.f);
  EXPECT_EQ(info.GetDefault(), 0.5f);
  EXPECT_STREQ(info.GetName(), "Rate");
  EXPECT_STREQ(info.GetUnit(), "Hz");
  EXPECT_STREQ(info.GetDescription(), "LFO rate");

  // Ranges are stored as given, even inverted.
  const CParamInfo bare(1, 5.f, -5.f, 9.f);
  EXPECT_EQ(bare.GetMin(), 5.f);
  EXPECT_EQ(bare.GetMax(), -5.f);
  EXPECT_EQ(bare.GetName(), nullptr);
  EXPECT_EQ(bare.GetUnit(), nullptr);
  EXPECT_EQ(bare.GetDescription(), nullptr);
}

TEST(CParamInfo, ConverterOwnership)
{
  int destroyed = 0;
  {
    // Declared before the info that borrows it, so the pointer stays valid for the info's whole
    // life.
    CProbeConverter shared(destroyed);
    const CParamInfo borrowing(0, 0.f, 1.f, 0.f, "B", nullptr, nullptr, &shared, 0);
    EXPECT_EQ(borrowing.GetValueToText(), &shared);
  }
  EXPECT_EQ(destroyed, 1); // only by its own scope

  destroyed = 0;
  {
    // With the flag 1 the info must delete the converter exactly once, which the counter shows
    // after the scope ends.
    const CParamInfo owning(0, 0.f, 1.f, 0.f, "O", nullptr, nullptr, new CProbeConverter(destroyed), 1);
    EXPECT_EQ(Text(owning, 0.f), "probe");
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(CParamInfo, NumberSettersFireOnRealChangesOnly)
{
  // Pointers to members let one sequence of steps run on each setter and its getter.
  struct Setter { const char* name; void (CParamInfo::*set)(float); float (CParamInfo::*get)() const; };
  const Setter setters[] = {
    {"min", &CParamInfo::SetMin, &CParamInfo::GetMin},
    {"max", &CParamInfo::SetMax, &CParamInfo::GetMax},
    {"default", &CParamInfo::SetDefault, &CParamInfo::GetDefault},
  };
  for (const Setter& s : setters)
  {
    // Minimum, maximum and default all start at 1, so setting 1 is no change for any of the three
    // setters.
    CParamInfo info(2, 1.f, 1.f, 1.f);
    CChangeLog log(info);
    (info.*s.set)(1.f);
    (info.*s.set)(kNaN);
    EXPECT_TRUE(log.seen.empty()) << s.name;
    EXPECT_EQ((info.*s.get)(), 1.f) << s.name;

    (info.*s.set)(-3.f); // no check against the rest of the range
    EXPECT_EQ(log.seen.size(), 1u) << s.name;
    // For the maximum this means -3 below a minimum of 1, which is accepted.
    EXPECT_EQ((info.*s.get)(), -3.f) << s.name;
  }

  CParamInfo info(1);
  CChangeLog log(info);
  info.SetType(1);
  EXPECT_TRUE(log.seen.empty());
  info.SetType(0);
  EXPECT_EQ(log.seen.size(), 1u);
}

TEST(CParamInfo, TextSettersFireOnEveryCall)
{
  struct Setter { const char* name; void (CParamInfo::*set)(const char*); const char* (CParamInfo::*get)() const; };
  const Setter setters[] = {
    {"name", &CParamInfo::SetName, &CParamInfo::GetName},
    {"unit", &CParamInfo::SetUnit, &CParamInfo::GetUnit},
    {"description", &CParamInfo::SetDescription, &CParamInfo::GetDescription},
  };
  for (const Setter& s : setters)
  {
    CParamInfo info(2, 0.f, 1.f, 0.f, "text", "text", "text");
    CChangeLog log(info);
    (info.*s.set)("text");
    // The info's own text handed back in: copied before the old one goes.
    (info.*s.set)((info.*s.get)());
    EXPECT_STREQ((info.*s.get)(), "text") << s.name;
    (info.*s.set)(nullptr);
    EXPECT_EQ((info.*s.get)(), nullptr) << s.name;
    (info.*s.set)("dB");
    EXPECT_STREQ((info.*s.get)(), "dB") << s.name;
    // Four calls, four notifications, although the first two leave the text as it was.
    EXPECT_EQ(log.seen.size(), 4u) << s.name;
  }
}

TEST(CParamInfo, SetValueToText)
{
  // Counts converters destroyed by the info; with the flag handled wrongly the count would rise
  // too early.
  int destroyed = 0;
  CParamInfo info(1, 0.f, 1.f, 0.f, "Shape");
  CChangeLog log(info);

  auto* owned = new CProbeConverter(destroyed);
  info.SetValueToText(owned, 1);
  EXPECT_EQ(info.GetValueToText(), owned);

  // The held converter handed in again stays alive and takes the new flag.
  info.SetValueToText(owned, 0);
  EXPECT_EQ(destroyed, 0);
  info.SetValueToText(new CEnumToText("Sine;Triangle", 0), 1);
  EXPECT_EQ(destroyed, 0); // no longer owned when replaced
  // The flag 0 gave the converter back to the test, so it is deleted here, after the info has
  // stopped using it.
  delete owned;
  EXPECT_EQ(Text(info, 1.f), "Triangle");

  // Without a converter the info makes its default one again.
  info.SetValueToText(nullptr, 0);
  ASSERT_NE(info.GetValueToText(), nullptr);
  // The labels are gone; type 1 gives a converter for whole numbers again.
  EXPECT_EQ(Text(info, 1.f), "1");
  // Each of the four SetValueToText calls fired, the one with the converter already held included.
  EXPECT_EQ(log.seen.size(), 4u);
}

TEST(CParamInfo, CopyFromTakesEverythingAndFiresOnce)
{
  CParamInfo source(1, 0.f, 1.f, 0.f, nullptr, "Hz", "LFO shape", new CEnumToText("Sine;Triangle", 0), 1);
  CParamInfo copy(2, -5.f, 5.f, 2.f, "Old", nullptr, "old");
  CChangeLog log(copy);

  copy.CopyFrom(source);
  ASSERT_EQ(log.seen.size(), 1u);
  // The range and default 0..1 @0 appear as labels, so the new converter was already in place when
  // the single notification came.
  EXPECT_EQ(log.seen[0], "1 (null) Hz LFO shape Sine..Triangle @Sine");
  EXPECT_NE(copy.GetValueToText(), source.GetValueToText());

  // The copy holds its own converter.
  dynamic_cast<CEnumToText&>(*source.GetValueToText()).SetLabels("Up;Down", 0);
  EXPECT_EQ(Text(copy, 1.f), "Triangle");

  // Copying itself changes nothing but still fires.
  copy.CopyFrom(copy);
  EXPECT_EQ(log.seen.size(), 2u);
  EXPECT_EQ(log.seen[1], log.seen[0]);

  // Assignment goes through the same copy.
  copy = CParamInfo(0, 0.f, 1.f, 1.f, "Bypass");
  EXPECT_EQ(log.seen.size(), 3u);
  // The temporary had no converter given, so the one made for type 0 came along and prints whole
  // numbers in place of labels.
  EXPECT_EQ(log.seen[2], "0 Bypass (null) (null) 0..1 @1");
}

TEST(CParamInfo, CopiesAreIndependentAndHaveNoListeners)
{
  CParamInfo source(1, 0.f, 2.f, 1.f, "Shape", "", nullptr, new CEnumToText("A;B;C", 0), 1);
  CChangeLog log(source);

  CParamInfo copy(source);
  // The cast selects construction from the interface, which must yield the same content as the
  // copy constructor used above.
  const CParamInfo fromInterface(static_cast<const IConstParamInfo&>(source));
  source.SetName("Changed");
  copy.SetUnit("x");
  // Only the renaming of the source is logged; the unit set on the copy does not reach the
  // source's listener.
  EXPECT_EQ(log.seen.size(), 1u);

  // The cast is needed because the list must have one element type, and copy is not const while
  // fromInterface is.
  for (const CParamInfo* info : {static_cast<const CParamInfo*>(&copy), &fromInterface})
  {
    EXPECT_STREQ(info->GetName(), "Shape");
    EXPECT_EQ(info->GetDescription(), nullptr);
    EXPECT_NE(info->GetValueToText(), source.GetValueToText());
    EXPECT_EQ(Text(*info, 2.f), "C");
  }
  // An empty text is copied as an empty text and does not turn into null.
  EXPECT_STREQ(fromInterface.GetUnit(), "");
  EXPECT_STREQ(source.GetUnit(), "");

  // Vectors of infos copy their elements with the assignment.
  Core::TDynamicVector<CParamInfo> infos;
  infos.SetSize(1, false);
  infos[0] = source;
  // Growing the vector must carry element 0 over with its texts and its converter, as the checks
  // on the copied vector show.
  infos.SetSize(3, false);
  const Core::TDynamicVector<CParamInfo> copied(infos);
  EXPECT_STREQ(copied[0].GetName(), "Changed");
  EXPECT_EQ(Text(copied[0], 1.f), "B");
  // An added element is a default info whose converter prints two decimals.
  EXPECT_EQ(Text(copied[2], 1.f), "1.00");
}
