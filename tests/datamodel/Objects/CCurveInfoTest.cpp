/*
 * Exercises a curve description made of a name, a description, an x axis, a y axis and a default
 * function. The axes are parameter infos whose own changes must reach listeners of the curve
 * info's single change event, so the tests count notifications after edits made on either level.
 * The default function has two states: at first it is a constant that follows the y axis's
 * default, and after a copy or assignment it is a fixed clone of the source's function. Copies
 * must share neither listeners nor axes with their source.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/Objects/CCurveInfo.h"
#include "math/TFunction.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

// Counts the notifications of an event.
class CCurveInfoCounter : public Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

// Building a std::string from a null pointer is undefined, so null becomes a visible marker that
// the case tables can expect.
std::string Str(const char* text) { return text != nullptr ? text : "(null)"; }

// A curve info of another kind whose default is a real function, not a
// constant: copies must clone that very function.
class CIdentityDefaultInfo : public virtual IConstCurveInfo
{
public:
  const char* GetName() const override { return "id"; }
  const char* GetDescription() const override { return nullptr; }
  // Only the x axis's event is handed out, so a change of m_y is not announced by this class.
  Core::IEventProvider& GetChangeEvent() override { return m_x.GetChangeEvent(); }
  const IConstParamInfo& GetXInfo() const override { return m_x; }
  IConstParamInfo& GetXInfo() override { return m_x; }
  const IConstParamInfo& GetYInfo() const override { return m_y; }
  IConstParamInfo& GetYInfo() override { return m_y; }
  const Math::IFunction& GetDefaultFunction() const override
  {
    // Identity returns its argument, which tells a cloned function from a constant: at 0.25 the
    // clone gives 0.25, a constant made from m_y's default would give 4.
    return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance();
  }

private:
  // The two axes differ in type, range, default, name and unit, so a copy that mixed them up would
  // show in the expectations.
  CParamInfo m_x{1, -1.f, 1.f, 0.f, "in", "s", nullptr};
  CParamInfo m_y{2, 0.f, 10.f, 4.f, "out", "dB", nullptr};
};

} // namespace

TEST(CCurveInfo, NewInfoHasContinuousEmptyAxesAndAConstantZeroDefault)
{
  const CCurveInfo info("Response", nullptr);
  EXPECT_STREQ(info.GetName(), "Response");
  EXPECT_EQ(info.GetDescription(), nullptr);
  for (const IConstParamInfo* axis : {&info.GetXInfo(), &info.GetYInfo()})
  {
    EXPECT_EQ(axis->GetType(), 2);
    EXPECT_EQ(axis->GetMin(), 0.f);
    EXPECT_EQ(axis->GetMax(), 0.f);
    EXPECT_EQ(axis->GetDefault(), 0.f);
    EXPECT_NE(axis->GetValueToText(), nullptr);
  }
  // The y default is 0, so the function must give 0 at any x, far outside the empty 0..0 axis
  // range too.
  const Math::IFunction& function = info.GetDefaultFunction();
  for (float x : {-100.f, 0.f, 0.5f, 1e6f})
    EXPECT_EQ(function.Evaluate(x), 0.f);
  // A second call returns the same object, so a caller may keep the reference while the info stays
  // unchanged.
  EXPECT_EQ(&info.GetDefaultFunction(), &function);
}

TEST(CCurveInfo, EveryChangeFiresTheChangeEventOnce)
{
  CParamInfo range(2, -12.f, 12.f, 0.f, "Gain", "dB", nullptr);
  struct Case
  {
    const char* what;
    std::function<void(CCurveInfo&)> change;
    // Texts, whole axes and copies count as a change even when the content is equal; a number set
    // on an axis counts only if it differs, hence the 0 for the unchanged y default.
    int fired;
    const char* name;
  };
  // The axis cases capture range by reference; it is declared before the table and so outlives the
  // calls.
  const Case cases[] = {
    {"same name", [](CCurveInfo& i) { i.SetName("Curve"); }, 1, "Curve"},
    {"own name", [](CCurveInfo& i) { i.SetName(i.GetName()); }, 1, "Curve"},
    {"null name", [](CCurveInfo& i) { i.SetName(nullptr); }, 1, "(null)"},
    {"other name", [](CCurveInfo& i) { i.SetName("Other"); }, 1, "Other"},
    {"same description", [](CCurveInfo& i) { i.SetDescription(nullptr); }, 1, "Curve"},
    {"x axis", [&](CCurveInfo& i) { i.SetXInfo(range); }, 1, "Curve"},
    {"y axis", [&](CCurveInfo& i) { i.SetYInfo(range); }, 1, "Curve"},
    {"y default through the axis", [](CCurveInfo& i) { i.GetYInfo().SetDefault(5.f); }, 1, "Curve"},
    {"unchanged y default", [](CCurveInfo& i) { i.GetYInfo().SetDefault(0.f); }, 0, "Curve"},
    {"x range through the axis", [](CCurveInfo& i) { i.GetXInfo().SetMax(2.f); }, 1, "Curve"},
    {"axis name", [](CCurveInfo& i) { i.GetXInfo().SetName("x"); }, 1, "Curve"},
    {"copy", [](CCurveInfo& i) { i.CopyFrom(CCurveInfo("Copied", "d")); }, 1, "Copied"},
    {"copy of itself", [](CCurveInfo& i) { i.CopyFrom(i); }, 1, "Curve"},
    {"assignment", [](CCurveInfo& i) { i = CCurveInfo("Assigned", nullptr); }, 1, "Assigned"},
  };
  for (const Case& c : cases)
  {
    // A new info for each case keeps the counts and names of one change from leaking into the
    // next.
    CCurveInfo info("Curve", nullptr);
    CCurveInfoCounter counter;
    info.GetChangeEvent().AddListener(counter);
    c.change(info);
    EXPECT_EQ(counter.count, c.fired) << c.what;
    EXPECT_EQ(Str(info.GetName()), c.name) << c.what;
    // The axes stay connected exactly once, whatever ran before.
    counter.count = 0;
    // No case leaves the y minimum at -3 (it is 0, or -12 after the y axis case), so this is a
    // real change. A lost connection would count 0 and a doubled one 2.
    info.GetYInfo().SetMin(-3.f);
    EXPECT_EQ(counter.count, 1) << c.what;
  }
}

TEST(CCurveInfo, DefaultFollowsTheYAxisUntilCopied)
{
  CCurveInfo info;
  info.GetYInfo().SetDefault(5.f);
  // Until a copy happens the default is a constant at the y axis's default, so x = 1 gives 5 and
  // not 1.
  EXPECT_EQ(info.GetDefaultFunction().Evaluate(1.f), 5.f);
  // An x change leaves the default at the y axis's value.
  info.GetXInfo().SetMin(-1.f);
  EXPECT_EQ(info.GetDefaultFunction().Evaluate(1.f), 5.f);

  CCurveInfo source;
  source.GetYInfo().SetDefault(3.f);
  info.CopyFrom(source);
  EXPECT_EQ(info.GetDefaultFunction().Evaluate(0.f), 3.f);
  // After the copy the function is a clone of the source's constant 3. The axis still accepts 7,
  // but the function no longer follows it.
  info.GetYInfo().SetDefault(7.f);
  EXPECT_EQ(info.GetYInfo().GetDefault(), 7.f);
  EXPECT_EQ(info.GetDefaultFunction().Evaluate(0.f), 3.f);
}

TEST(CCurveInfo, CopyingItselfKeepsEverythingAndFreezesTheDefault)
{
  CCurveInfo info("Name", "Text");
  info.GetXInfo().SetMax(20000.f);
  info.GetYInfo().SetDefault(2.f);
  // The function is requested before the self-copy so that one already exists when the info is
  // both source and destination. The reference is read only before the copy, since copying may
  // replace the object.
  const Math::IFunction& cached = info.GetDefaultFunction();
  EXPECT_EQ(cached.Evaluate(0.f), 2.f);

  info.CopyFrom(info);
  // Through a reference, as code that does not see the aliasing assigns.
  const CCurveInfo& same = info;
  info = same;
  EXPECT_STREQ(info.GetName(), "Name");
  EXPECT_STREQ(info.GetDescription(), "Text");
  EXPECT_EQ(info.GetXInfo().GetMax(), 20000.f);
  EXPECT_EQ(info.GetDefaultFunction().Evaluate(0.f), 2.f);
  // A self-copy also ends the link to the y axis: the axis moves on to 9 while the function stays
  // at 2.
  info.GetYInfo().SetDefault(9.f);
  EXPECT_EQ(info.GetDefaultFunction().Evaluate(0.f), 2.f);
}

TEST(CCurveInfo, CopiesTakeAxesTextsAndACloneOfTheDefaultFunction)
{
  CIdentityDefaultInfo source;
  CCurveInfo copied(source);
  // Starts with other texts, so the null description of the source must replace "Old" and not be
  // skipped.
  CCurveInfo assigned("Old", "Old");
  assigned.CopyFrom(source);
  for (CCurveInfo* info : {&copied, &assigned})
  {
    EXPECT_STREQ(info->GetName(), "id");
    EXPECT_EQ(info->GetDescription(), nullptr);
    EXPECT_EQ(info->GetXInfo().GetType(), 1);
    EXPECT_STREQ(info->GetXInfo().GetUnit(), "s");
    EXPECT_EQ(info->GetYInfo().GetMax(), 10.f);
    EXPECT_STREQ(info->GetYInfo().GetName(), "out");
    // The source's own function, cloned: not a constant of its y default.
    const Math::IFunction& function = info->GetDefaultFunction();
    // A different address shows that the function was cloned and the copy does not refer to the
    // source's object.
    EXPECT_NE(&function, &source.GetDefaultFunction());
    EXPECT_EQ(function.Evaluate(0.25f), 0.25f);
    // The value -8 lies outside both axis ranges (-1..1 and 0..10), and the function still returns
    // it unclamped.
    EXPECT_EQ(function.Evaluate(-8.f), -8.f);
  }
}

TEST(CCurveInfo, CopyConstructionIsIndependentOfTheSource)
{
  CCurveInfo source("S", nullptr);
  source.GetYInfo().SetDefault(1.f);
  CCurveInfoCounter sourceCounter;
  source.GetChangeEvent().AddListener(sourceCounter);

  CCurveInfo copy(source);
  CCurveInfoCounter copyCounter;
  copy.GetChangeEvent().AddListener(copyCounter);
  // Being copied from does not count as a change of the source.
  EXPECT_EQ(sourceCounter.count, 0);
  EXPECT_STREQ(copy.GetName(), "S");
  EXPECT_EQ(copy.GetDefaultFunction().Evaluate(0.f), 1.f);

  // One edit on each side: if the copy had taken over the source's listener or shared its axes,
  // sourceCounter would reach 2.
  copy.GetYInfo().SetMax(4.f);
  source.SetName("Renamed");
  EXPECT_EQ(sourceCounter.count, 1);
  EXPECT_EQ(copyCounter.count, 1);
  EXPECT_STREQ(copy.GetName(), "S");
  EXPECT_EQ(source.GetYInfo().GetMax(), 0.f);
}
