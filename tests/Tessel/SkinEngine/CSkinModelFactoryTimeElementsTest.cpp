/*
 * Checks the XML elements whose objects follow a source or change with time: links, animators,
 * recorders over time and parameters that read a curve or surface at a point. Each test parses a
 * short body into a model, then changes sources or advances a hand-driven clock and reads the
 * targets. Time is under control in two places: the model replaces the tick source of links and
 * animators as they are listed for pausing, and the fixture does so for recorders after the parse.
 * Expected values are thus exact fractions of a duration and do not depend on how fast the test
 * runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/Objects/CCaptureParamAnimation.h"
#include "datamodel/Objects/CCaptureParamTimeLink.h"
#include "datamodel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/Objects/CCurveFromParamOverTime.h"
#include "foundation/System/CTimerSerializer.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Objects::CCaptureParamAnimation;
using DataModel::Objects::CCaptureParamTimeLink;
using DataModel::Objects::CCaptureSurfaceFromCurveOverTime;
using DataModel::Objects::CCurveFromParamOverTime;
using Tessel::Testing::CHandTimerProvider;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;

namespace {

// A model on a hand-driven timer whose time links and animators glide on
// the hand clock, with what it lists for pausing recorded.
class CHandClockedModel : public CSkinModel
{
public:
  CHandClockedModel(System::ITimerProvider* timers, System::IThreadInvoker* invoker, CoreUtilities::CMemMessageLog* log)
    : CSkinModel(timers, invoker, log)
  {
  }

  // Sees each object on its way into the pause list and gives it the hand clock before the base
  // class takes it. The ownership flag is recorded too, because links and animators differ in it.
  void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int ownership) override
  {
    if (auto* link = dynamic_cast<CCaptureParamTimeLink*>(object))
      link->SetTicksFunction(&CHandTimerProvider::Now);
    if (auto* animator = dynamic_cast<CCaptureParamAnimation*>(object))
      animator->SetTicksFunction(&CHandTimerProvider::Now);
    listed.emplace_back(object, ownership);
    CSkinModel::AddDisconnectAndPause(object, ownership);
  }

  // Kept in the order of listing, without owning the objects.
  std::vector<std::pair<DataModel::IDisconnectAndPause*, int>> listed;
};

// A base before the model's, so that the timer outlives the model.
struct SHandTimers
{
  CHandTimerProvider timers;
};

// The model text fixture over that model, on its own hand-driven timer
// unless given another provider; recorders "h" and "hs" sample on the hand
// clock.
struct STimedModelText : SHandTimers, TModelText<CHandClockedModel>
{
  // The address of timers can be passed on because SHandTimers is the first base and is already
  // constructed. With another provider the model does not use this member, and advancing it would
  // move nothing.
  explicit STimedModelText(System::ITimerProvider* provider = nullptr)
    : TModelText(provider != nullptr ? provider : &timers)
  {
  }

  // Hides the base version to add the clock change. By default every name counts as referenced; a
  // test passes its own list to see what is built for particular names only.
  bool Parse(const std::string& body, std::initializer_list<const char*> references = {"*"})
  {
    const bool parsed = TModelText::Parse(body, references);
    // Recorders are found by fixed ids, so one under another id would keep its own clock. If the
    // document built none, Find gives null, the cast of null stays null, and the step is skipped.
    if (auto* curve = dynamic_cast<CCurveFromParamOverTime*>(Find<IConstCurveObject>("h")))
      curve->SetTicksFunction(&CHandTimerProvider::Now);
    if (auto* surface = dynamic_cast<CCaptureSurfaceFromCurveOverTime*>(Find<IConstSurfaceObject>("hs")))
      surface->SetTicksFunction(&CHandTimerProvider::Now);
    return parsed;
  }

  // There is no null check, so the id must exist. Value also reads read-only parameters, whereas
  // Set needs one that can be found as IParamObject.
  float Value(const char* id) { return Find<IConstParamObject>(id)->GetValue(); }
  void Set(const char* id, float value) { Find<IParamObject>(id)->SetValue(value); }
};

} // namespace

TEST(CSkinModelFactoryTimeElementsTest, CurveAndStringLinksCarryTheirSourceAfterTheLinkPhase)
{
  struct SCase
  {
    const char* link;
    // The targets after the link phase, then after the sources change.
    float linked, changed;
    const char* linkedText;
    const char* changedText;
  };
  // In the first row k=3 makes c the constant 3, and the link phase copies it to t; setting k to 5
  // then carries 5 across. With "modify" the target keeps its old value until the source changes.
  // "Modify" and "False" behave like the empty row, so these values are case-sensitive.
  const SCase cases[] = {
    {"", 3, 5, "one", "two"},
    {R"(trigger_condition="modify")", -1, 5, "old", "two"},
    {R"(trigger_condition="Modify")", 3, 5, "one", "two"},
    {R"(enabled="false")", -1, -1, "old", "old"},
    {R"(enabled="False")", 3, 5, "one", "two"},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.link);
    STimedModelText text;
    // The formula first: binding its input is a change of c.
    EXPECT_TRUE(text.Parse(std::string(R"(<PARAM id="k" max="10" default="3"/><FORMULA_CURVE id="c" formula="k"/>)") +
                             R"(<CURVE_LINK from="c" to="t" )" + row.link + "/>" + R"(<STRING_LINK from="s" to="u" )" +
                             row.link + "/>" +
                             R"(<CURVE id="t" y_default="-1"/>)"
                             R"(<STRING id="s" default="one"/><STRING id="u" default="old"/>)",
                           {"k", "c", "t", "s", "u"}));
    EXPECT_TRUE(text.Problems().empty());
    EXPECT_FLOAT_EQ(text.Find<ICurveObject>("t")->GetValue().Evaluate(0.0f), row.linked);
    EXPECT_STREQ(text.Find<IStringObject>("u")->GetValue(), row.linkedText);
    // The link's source is changed indirectly: k changes the formula curve c, and that change has
    // to reach t.
    text.Set("k", 5.0f);
    text.Find<IStringObject>("s")->SetValue("two");
    EXPECT_FLOAT_EQ(text.Find<ICurveObject>("t")->GetValue().Evaluate(0.0f), row.changed);
    EXPECT_STREQ(text.Find<IStringObject>("u")->GetValue(), row.changedText);
    // Links are never objects of the dictionary.
    EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"k", "c", "t", "s", "u"}));
  }
}

TEST(CSkinModelFactoryTimeElementsTest, ADisabledLinkIsEnabledThroughItsSwitch)
{
  STimedModelText text;
  EXPECT_TRUE(text.Parse(R"(<STRING_LINK id="l" from="s" to="u" enabled="false"/><CURVE_LINK id="cl" from="c" to="t"/>)"
                         R"(<STRING id="s" default="one"/><STRING id="u" default="old"/>)"
                         R"(<CURVE id="c" y_default="2"/><CURVE id="t"/>)",
                         {"s", "u", "c", "t", "l.enabled", "cl.enabled"}));
  // Both links have an id, but what appears under it is the switch with the suffix ".enabled", not
  // the link itself.
  EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"s", "u", "c", "t", "l.enabled", "cl.enabled"}));
  EXPECT_EQ(text.Value("l.enabled"), 0.0f);
  EXPECT_EQ(text.Value("cl.enabled"), 1.0f);
  EXPECT_EQ(Shown(text.Find<IConstParamObject>("l.enabled")->GetInfo(), 1.0f), "enabled");
  EXPECT_STREQ(text.Find<IStringObject>("u")->GetValue(), "old");
  // Enabling carries the current value over at once: s has not changed since the parse, and u
  // still turns from "old" to "one".
  text.Set("l.enabled", 1.0f);
  EXPECT_STREQ(text.Find<IStringObject>("u")->GetValue(), "one");
  EXPECT_FLOAT_EQ(text.Find<ICurveObject>("t")->GetValue().Evaluate(0.0f), 2.0f);
}

TEST(CSkinModelFactoryTimeElementsTest, AnimatedLinkGlidesOverItsDuration)
{
  struct SCase
  {
    const char* attributes;
    // b after the link phase, then after 125 ms and after 250 ms more.
    float linked, quarter, later;
  };
  // The glide from 0 to 80 is linear: after 125 of 250 ms b is at 40, and after 125 of 1000 ms at
  // 10. A duration of -1 leaves the default in force, while 0 jumps to the target at once. With
  // "modify" nothing moves, because a does not change after the link phase.
  const SCase cases[] = {
    // The link's own 250 ms.
    {"", 0, 40, 80},
    {R"(duration_ms="-1")", 0, 40, 80},
    {R"(duration_ms="1000")", 0, 10, 20},
    {R"(duration_ms="0")", 80, 80, 80},
    {R"(enabled="false")", 0, 0, 0},
    {R"(trigger_condition="modify")", 0, 0, 0},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.attributes);
    STimedModelText text;
    EXPECT_TRUE(text.Parse(std::string(R"(<PARAM_ANIMATED_LINK from="a" to="b" )") + row.attributes + "/>" +
                           R"(<PARAM id="a" max="100" default="80"/><PARAM id="b" max="100"/>)"));
    EXPECT_TRUE(text.Problems().empty());
    ASSERT_EQ(text.model.listed.size(), 1u);
    // The link is not an object of the dictionary and is listed with ownership 1, unlike an
    // animator, which is listed with 0.
    EXPECT_EQ(text.model.listed[0].second, 1);
    EXPECT_FLOAT_EQ(text.Value("b"), row.linked);
    text.timers.Advance(125);
    EXPECT_FLOAT_EQ(text.Value("b"), row.quarter);
    // The two steps add up to 250 ms, just the end of the default glide.
    text.timers.Advance(125);
    EXPECT_FLOAT_EQ(text.Value("b"), row.later);
  }
}

TEST(CSkinModelFactoryTimeElementsTest, AnimatorDrivesItsParameterOverItsDuration)
{
  struct SCase
  {
    const char* attributes;
    // p (from 20) 100 ms after the animator was set to 100.
    float later;
  };
  // The way from 20 to 100 is 80, so after 100 of 250 ms p is at 20 + 80 * 0.4 = 52, and after 100
  // of 200 ms at 60.
  const SCase cases[] = {
    // The animator's own 250 ms.
    {"", 52},
    {R"(duration_ms="-1")", 52},
    {R"(duration_ms="200")", 60},
    // Disabled, it applies changes at once.
    {R"(enabled="false")", 100},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.attributes);
    STimedModelText text;
    EXPECT_TRUE(text.Parse(std::string(R"(<PARAM_ANIMATOR id="anim" param_id="p" )") + row.attributes + "/>" +
                           R"(<PARAM id="p" max="100" default="20"/>)"));
    EXPECT_TRUE(text.Problems().empty());
    // A parameter of the model, listed for pausing without ownership.
    IParamObject* animator = text.Find<IParamObject>("anim");
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(text.model.listed.size(), 1u);
    EXPECT_EQ(text.model.listed[0].second, 0);
    // Connected: it took the parameter's info and value.
    EXPECT_EQ(animator->GetInfo().GetMax(), 100.0f);
    EXPECT_EQ(animator->GetValue(), 20.0f);
    animator->SetValue(100.0f);
    text.timers.Advance(100);
    EXPECT_FLOAT_EQ(text.Value("p"), row.later);
    // By now 500 ms have passed, longer than any duration in the table, so every row must have
    // arrived at 100.
    text.timers.Advance(400);
    EXPECT_FLOAT_EQ(text.Value("p"), 100.0f);
  }
}

TEST(CSkinModelFactoryTimeElementsTest, RefreshPeriodsArePublishedBeforeTheEnabledSwitch)
{
  STimedModelText text;
  // Covers a readable period, an absent one and an unreadable one. The last two both leave the
  // object's own 50 ms in place.
  EXPECT_TRUE(text.Parse(R"(<PARAM_ANIMATOR id="anim" param_id="p" refresh_time_ms="25"/>)"
                         R"(<PARAM_ANIMATED_LINK id="l" from="p" to="q"/>)"
                         R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p" refresh_time_ms="x"/>)"
                         R"(<PARAM id="p"/><PARAM id="q"/>)"));
  struct SCase
  {
    const char* id;
    float value, defaultValue;
  };
  // The default is the object's own period.
  const SCase cases[] = {
    {"anim.refresh_time_ms", 25, 50}, {"l.refresh_time_ms", 50, 50}, {"h.refresh_time_ms", 50, 50}};
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.id);
    IConstParamObject* param = text.Find<IConstParamObject>(row.id);
    ASSERT_NE(param, nullptr);
    const auto& info = param->GetInfo();
    EXPECT_STREQ(info.GetName(), row.id);
    EXPECT_EQ(info.GetType(), 1);
    EXPECT_EQ(info.GetMin(), 0.0f);
    EXPECT_EQ(info.GetMax(), 1000000.0f);
    EXPECT_STREQ(info.GetUnit(), "ms");
    // Giving the period in the document changes the value but not the default: anim reads 25 and
    // still has 50 as its default.
    EXPECT_EQ(info.GetDefault(), row.defaultValue);
    EXPECT_EQ(param->GetValue(), row.value);
  }
  // The period is kept in whole milliseconds, so 0.3 ends up as 0.
  text.Set("anim.refresh_time_ms", 0.3f);
  EXPECT_EQ(text.Value("anim.refresh_time_ms"), 0.0f);

  // Refresh first: with its name taken, the element fails but still
  // publishes the enabled switch.
  STimedModelText taken;
  // The strings stand first in order to occupy the names. For l the period's name is taken and the
  // switch must still appear; for anim it is the switch's name, and the period published before it
  // must remain.
  EXPECT_FALSE(taken.Parse(R"(<STRING id="l.refresh_time_ms"/><PARAM_ANIMATED_LINK id="l" from="p" to="q"/>)"
                           R"(<STRING id="anim.enabled"/><PARAM_ANIMATOR id="anim" param_id="p"/>)"
                           R"(<PARAM id="p"/><PARAM id="q"/>)"));
  EXPECT_EQ(taken.Problems(),
            (Strings{"E: 'l.refresh_time_ms' : this object identifier already exists, use another identifier.",
                     "E: 'anim.enabled' : this object identifier already exists, use another identifier."}));
  EXPECT_NE(taken.Find<IParamObject>("l.enabled"), nullptr);
  EXPECT_NE(taken.Find<IParamObject>("anim.refresh_time_ms"), nullptr);
}

TEST(CSkinModelFactoryTimeElementsTest, APeriodOfZeroIsKeptAndTheTimerSerializerRoundsItUp)
{
  // Declared outside the inner scope, with the serializer after its provider, so that both outlive
  // the model whose link holds a timer on them.
  CHandTimerProvider hand;
  System::CTimerSerializer serializer(&hand);
  {
    STimedModelText text(&serializer);
    EXPECT_TRUE(text.Parse(R"(<PARAM_ANIMATED_LINK id="l" from="p" to="q" refresh_time_ms="0"/>)"
                           R"(<PARAM id="p"/><PARAM id="q"/>)"));
    EXPECT_EQ(text.Value("l.refresh_time_ms"), 0.0f);
    ASSERT_EQ(hand.GetTimers().size(), 1u);
    // The parameter keeps the 0 it was given, while the timer underneath runs at 10 ms; the
    // rounding takes place in the serializer and is not reported back.
    EXPECT_EQ(hand.GetTimers()[0].period, 10);
    text.Set("l.refresh_time_ms", -5.0f);
    EXPECT_EQ(text.Value("l.refresh_time_ms"), -5.0f);
    // After the change to -5 there is again a single timer, so a new period does not leave the old
    // timer running beside it.
    ASSERT_EQ(hand.GetTimers().size(), 1u);
    EXPECT_EQ(hand.GetTimers()[0].period, 10);
  }
  // Comes after the model is gone and while the hand provider beneath the serializer is still
  // alive.
  serializer.SetEnabled(false);
}

TEST(CSkinModelFactoryTimeElementsTest, RecordersFillOverTicksAndPauseThroughTheirSwitch)
{
  STimedModelText text;
  EXPECT_TRUE(text.Parse(R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p" duration_ms="1000" paused="true")"
                         R"( name="History" comment="Of p"/>)"
                         R"(<SURFACE_FROM_CURVE_OVER_TIME id="hs" curve_id="c" refresh_time_ms="50"/>)"
                         R"(<PARAM id="p" max="10" default="2"/><FORMULA_CURVE id="c" formula="x*p"/>)"));
  EXPECT_TRUE(text.Problems().empty());
  IConstCurveObject* history = text.Find<IConstCurveObject>("h");
  IConstSurfaceObject* surface = text.Find<IConstSurfaceObject>("hs");
  ASSERT_NE(history, nullptr);
  ASSERT_NE(surface, nullptr);
  EXPECT_STREQ(history->GetInfo().GetName(), "History");
  EXPECT_STREQ(history->GetInfo().GetDescription(), "Of p");
  // The time axis is in seconds and ends at now, so 1000 ms gives a minimum of -1.
  EXPECT_EQ(history->GetInfo().GetXInfo().GetMin(), -1.0f);
  // Absent: five seconds.
  EXPECT_EQ(surface->GetInfo().GetXInfo().GetMin(), -5.0f);

  IConstParamObject* paused = text.Find<IConstParamObject>("h.paused");
  ASSERT_NE(paused, nullptr);
  EXPECT_EQ(paused->GetValue(), 1.0f);
  // Here the document's value becomes the default as well, in contrast to the refresh period,
  // whose default stays that of the object.
  EXPECT_EQ(paused->GetInfo().GetDefault(), 1.0f);
  EXPECT_EQ(Shown(paused->GetInfo(), 0.0f), "running");
  EXPECT_EQ(text.Value("hs.paused"), 0.0f);

  text.Set("p", 7.0f);
  text.timers.Advance(50);
  // Paused: nothing recorded, the source's default stands.
  EXPECT_FLOAT_EQ(history->GetValue().Evaluate(0.0f), 2.0f);
  // The surface takes time first and the curve's own x second: x*p at x=3 with p=7 is 21. It is
  // not paused, so it has recorded the change that h missed.
  EXPECT_FLOAT_EQ(surface->GetValue().Evaluate(0.0f, 3.0f), 21.0f);
  text.Set("h.paused", 0.0f);
  text.timers.Advance(50);
  EXPECT_FLOAT_EQ(history->GetValue().Evaluate(0.0f), 7.0f);
  // The roles are swapped: h records now and the surface is paused. At the last check it must
  // therefore still show 21, where a new sample would give 3 * 4 = 12.
  text.Set("hs.paused", 1.0f);
  text.Set("p", 4.0f);
  text.timers.Advance(50);
  EXPECT_FLOAT_EQ(history->GetValue().Evaluate(0.0f), 4.0f);
  // The sample before, one period back, shows halfway between the two
  // (exactly one period back, rounding may fall before the oldest sample).
  EXPECT_NEAR(history->GetValue().Evaluate(-0.025f), 5.5f, 1e-3f);
  EXPECT_FLOAT_EQ(surface->GetValue().Evaluate(0.0f, 3.0f), 21.0f);
}

TEST(CSkinModelFactoryTimeElementsTest, ValueParametersReadTheirSourcesAtTheirParameters)
{
  STimedModelText text;
  // The reading parameters stand before everything they read, so their sources are connected by
  // name in the link phase. With x=3 and y=2, v is 3*3 = 9 and w is 3 + 10*2 = 23; with x=4 and
  // y=1 they become 16 and 14.
  EXPECT_TRUE(text.Parse(R"(<CURVE_VALUE_PARAM id="v" curve_id="c" x_param_id="x"/>)"
                         R"(<SURFACE_VALUE_PARAM id="w" surface_id="s" x_param_id="x" y_param_id="y"/>)"
                         R"(<PARAM id="x" max="10" default="3"/><PARAM id="y" max="10" default="2"/>)"
                         R"(<FORMULA_CURVE id="c" formula="x*x"/><FORMULA_SURFACE id="s" formula="x+10*y"/>)"));
  EXPECT_TRUE(text.Problems().empty());
  EXPECT_FLOAT_EQ(text.Value("v"), 9.0f);
  EXPECT_FLOAT_EQ(text.Value("w"), 23.0f);
  text.Set("x", 4.0f);
  text.Set("y", 1.0f);
  EXPECT_FLOAT_EQ(text.Value("v"), 16.0f);
  EXPECT_FLOAT_EQ(text.Value("w"), 14.0f);
  // Read-only parameters.
  EXPECT_EQ(text.Find<IParamObject>("v"), nullptr);
}

TEST(CSkinModelFactoryTimeElementsTest, UnreferencedElementsBuildNothingAndSayNothing)
{
  STimedModelText text;
  // Several of these elements lack their source attributes as well. An unreferenced element is
  // passed over before its sources are checked, so no error appears, and neither an object, a
  // pause entry nor a timer is left behind.
  EXPECT_TRUE(text.Parse(R"(<PARAM_ANIMATOR id="anim" param_id="p"/>)"
                         R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p"/>)"
                         R"(<SURFACE_FROM_CURVE_OVER_TIME id="hs"/>)"
                         R"(<CURVE_VALUE_PARAM id="v"/><SURFACE_VALUE_PARAM id="w"/>)"
                         R"(<PARAM id="p"/>)",
                         {"p"}));
  EXPECT_TRUE(text.Problems().empty());
  EXPECT_EQ(Identifiers(text.model.GetObjects()), Names{"p"});
  EXPECT_TRUE(text.model.listed.empty());
  EXPECT_TRUE(text.timers.GetTimers().empty());
}

TEST(CSkinModelFactoryTimeElementsTest, MissingIdsAndSourcesAreReportedInTheirElementsWords)
{
  struct SCase
  {
    const char* element;
    Strings problems;
    // The object registered all the same, or null.
    const char* registered;
  };
  // The point at which an element gives up decides what remains. An animator checks its ids first
  // and registers nothing, while recorders and value parameters are registered before a missing
  // source is noticed. The animated link without both ends reports "to" alone, so one problem is
  // given per element. A surface recorder without an id fails without any message.
  const SCase cases[] = {
    {R"(<CURVE_LINK from="c"/>)", {"E: CURVE_LINK: invalid link, missing to attribute."}, nullptr},
    {R"(<STRING_LINK to="c"/>)", {"E: STRING_LINK: invalid link, missing from attribute."}, nullptr},
    {R"(<PARAM_ANIMATED_LINK/>)", {"E: PARAM_ANIMATED_LINK: invalid link, missing to attribute."}, nullptr},
    {R"(<PARAM_ANIMATOR param_id="p"/>)", {"E: Cannot create parameter animator, id field is empty."}, nullptr},
    {R"(<PARAM_ANIMATOR id="anim" param_id=""/>)", {"E: Cannot create parameter animator, id field is empty."},
     nullptr},
    {R"(<CURVE_FROM_PARAM_OVER_TIME id="" param_id="p"/>)", {"E: Cannot create curve, id field is empty."}, nullptr},
    {R"(<SURFACE_FROM_CURVE_OVER_TIME curve_id="c"/>)", {}, nullptr},
    {R"(<CURVE_FROM_PARAM_OVER_TIME id="h"/>)", {"E: Cannot create curve, an id field is missing."}, "h"},
    {R"(<SURFACE_FROM_CURVE_OVER_TIME id="hs"/>)", {"E: Cannot create surface, an id field is missing."}, "hs"},
    {R"(<CURVE_VALUE_PARAM x_param_id="p"/>)", {"E: Cannot create curve, id field is empty."}, nullptr},
    {R"(<SURFACE_VALUE_PARAM id=""/>)", {"E: Cannot create surface, id field is empty."}, nullptr},
    {R"(<CURVE_VALUE_PARAM id="v" x_param_id="p"/>)", {"E: Cannot create curve, an id field is missing."}, "v"},
    {R"(<CURVE_VALUE_PARAM id="v" curve_id="c"/>)", {"E: Cannot create curve, an id field is missing."}, "v"},
    {R"(<SURFACE_VALUE_PARAM id="w" x_param_id="p" y_param_id="p"/>)",
     {"E: Cannot create surface, an id field is missing."}, "w"},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.element);
    STimedModelText text;
    EXPECT_FALSE(text.Parse(std::string(row.element) + R"(<PARAM id="p"/><CURVE id="c"/>)"));
    EXPECT_EQ(text.Problems(), row.problems);
    Names expected{"p", "c"};
    if (row.registered != nullptr)
      expected.insert(row.registered);
    const Names ids = Identifiers(text.model.GetObjects());
    // Just these five ids are compared and not the whole set, because a registered recorder also
    // publishes parameters of its own, such as h.paused.
    for (const char* id : {"anim", "h", "hs", "v", "w"})
      EXPECT_EQ(ids.count(id), expected.count(id)) << id;
  }
}

TEST(CSkinModelFactoryTimeElementsTest, SourcesQueuedBeforeAMissingOneStillConnect)
{
  STimedModelText text;
  // An absent y_param_id is reported when the element is read, whereas an empty curve_id is queued
  // like any other and fails in the link phase, where the lookup finds nothing. The messages come
  // in that order.
  EXPECT_FALSE(text.Parse(R"(<SURFACE_VALUE_PARAM id="w" surface_id="s" x_param_id="x"/>)"
                          R"(<CURVE_VALUE_PARAM id="v" curve_id="" x_param_id="x"/>)"
                          R"(<PARAM id="x" max="10" default="3"/><FORMULA_SURFACE id="s" formula="x+10*y+1"/>)"));
  EXPECT_EQ(text.Problems(), (Strings{"E: Cannot create surface, an id field is missing.",
                                      "E: : Unknown identifier (object does not exist)."}));
  // y is still the not-found parameter, 0.
  EXPECT_FLOAT_EQ(text.Value("w"), 4.0f);
}

TEST(CSkinModelFactoryTimeElementsTest, ARecorderWithoutItsSourceKeepsRecordingTheNotFoundOne)
{
  STimedModelText text;
  // The element fails, but its curve stays in the model and can be evaluated, with the model's
  // not-found parameter standing in for the source.
  EXPECT_FALSE(text.Parse(R"(<CURVE_FROM_PARAM_OVER_TIME id="h" paused="true"/>)"));
  EXPECT_EQ(text.Problems(), Strings{"E: Cannot create curve, an id field is missing."});
  text.timers.Advance(50);
  // Compared with the not-found parameter itself, so the test does not depend on which value that
  // has.
  EXPECT_EQ(text.Find<IConstCurveObject>("h")->GetValue().Evaluate(0.0f),
            text.model.GetNotFoundParam().GetValue());
  // Its pause switch is there.
  EXPECT_EQ(text.Value("h.paused"), 1.0f);
}

TEST(CSkinModelFactoryTimeElementsTest, AnimatorsAndRecordersRecordPersistenceAndValueParametersDoNot)
{
  STimedModelText text;
  // The value parameter asks for both persistence and exposure and gets neither, without a
  // warning. The others carry one or both attributes, so that the two lists can be told apart: h
  // is persistent only, hs exposed only.
  EXPECT_TRUE(text.Parse(R"(<PARAM_ANIMATOR id="anim" param_id="p" persistent="true" exposed="true"/>)"
                         R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p" persistent="true"/>)"
                         R"(<SURFACE_FROM_CURVE_OVER_TIME id="hs" curve_id="c" exposed="true"/>)"
                         R"(<CURVE_VALUE_PARAM id="v" curve_id="c" x_param_id="p" persistent="true" exposed="true"/>)"
                         R"(<PARAM id="p"/><CURVE id="c"/>)",
                         {"anim", "h", "hs", "v", "p", "c"}));
  EXPECT_TRUE(text.Problems().empty());
  EXPECT_EQ(Identifiers(text.model.GetPersistentObjects()), (Names{"anim", "h"}));
  EXPECT_EQ(Identifiers(text.model.GetExposedObjects()), (Names{"anim", "hs"}));
}
