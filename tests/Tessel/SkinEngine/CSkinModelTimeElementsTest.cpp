/*
 * Parses small pieces of skin model text whose objects change with time, and checks what they
 * register, report and compute. The animated link and the animator glide a parameter to a new
 * value, while the recorders turn a parameter or curve into a curve or surface over time. Each
 * test builds an STimedModelText, and those about motion step its timers with Advance, so the
 * expected values follow from exact elapsed times. The timed elements stand ahead of the
 * parameters and curves they name, so the results also depend on references being resolved after
 * the text is read. Companion parameters such as "h.paused" or "l.refresh_time_ms" are looked up
 * by id like other objects and are used to steer the running ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "datamodel/Objects/CCaptureParamAnimation.h"
#include "datamodel/Objects/CCaptureParamTimeLink.h"
#include "datamodel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/Objects/CCurveFromParamOverTime.h"
#include "foundation/System/CTimerSerializer.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/Tessel/SkinEngine/TimedModelText.h"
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

TEST(CSkinModelTimeElementsTest, AnimatedLinkGlidesOverItsDuration)
{
  struct SCase
  {
    const char* attributes;
    // b after the link phase, then after 125 ms and after 250 ms more.
    float linked, quarter, later;
  };
  // The glide is linear from b's 0 to a's 80. With 250 ms, 125 ms gives 80 * 125 / 250 = 40 and
  // 250 ms gives 80; with 1000 ms the same steps give 10 and 20. A duration of -1 counts as
  // absent, whereas 0 is a real value and makes b jump to 80 in the link phase. In the "modify"
  // row a never changes after loading, so nothing triggers the link.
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
    // The link names a and b before either is declared. The space after to="b" keeps the row's
    // attributes apart from it.
    EXPECT_TRUE(text.Parse(std::string(R"(<PARAM_ANIMATED_LINK from="a" to="b" )") + row.attributes + "/>" +
                           R"(<PARAM id="a" max="100" default="80"/><PARAM id="b" max="100"/>)"));
    EXPECT_TRUE(text.Problems().empty());
    ASSERT_EQ(text.model.listed.size(), 1u);
    // The second member of a listed entry tells whether the list owns the object: 1 for the link,
    // against 0 for the animator in the next test, which belongs to the model as a parameter.
    EXPECT_EQ(text.model.listed[0].second, 1);
    EXPECT_FLOAT_EQ(text.Value("b"), row.linked);
    text.timers.Advance(125);
    EXPECT_FLOAT_EQ(text.Value("b"), row.quarter);
    text.timers.Advance(125);
    EXPECT_FLOAT_EQ(text.Value("b"), row.later);
  }
}

TEST(CSkinModelTimeElementsTest, AnimatorDrivesItsParameterOverItsDuration)
{
  struct SCase
  {
    const char* attributes;
    // p (from 20) 100 ms after the animator was set to 100.
    float later;
  };
  // p moves from 20 towards 100, so after 100 ms it is 20 + 80 * 100 / 250 = 52, or 20 + 80 * 100
  // / 200 = 60 with the shorter duration.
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
    // The text gives the animator neither a range nor a default, so 100 and 20 can only have come
    // from p.
    EXPECT_EQ(animator->GetValue(), 20.0f);
    animator->SetValue(100.0f);
    text.timers.Advance(100);
    EXPECT_FLOAT_EQ(text.Value("p"), row.later);
    // 500 ms have now passed, more than the longest duration in the table, so p must have stopped
    // at the target without overshooting.
    text.timers.Advance(400);
    EXPECT_FLOAT_EQ(text.Value("p"), 100.0f);
  }
}

TEST(CSkinModelTimeElementsTest, RefreshPeriodsArePublishedBeforeTheEnabledSwitch)
{
  STimedModelText text;
  // Three ways to arrive at a period: a valid number, no attribute, and text that is no number.
  // The last falls back to 50 like the absent one and still lets Parse succeed.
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
    EXPECT_EQ(info.GetDefault(), row.defaultValue);
    EXPECT_EQ(param->GetValue(), row.value);
  }
  // The fraction is not kept: 0.3 is stored as 0, which is also the lower end of the published
  // range.
  text.Set("anim.refresh_time_ms", 0.3f);
  EXPECT_EQ(text.Value("anim.refresh_time_ms"), 0.0f);

  // Refresh first: with its name taken, the element fails but still
  // publishes the enabled switch.
  STimedModelText taken;
  // The STRING elements occupy one companion id of each timed element: the refresh period of l and
  // the enabled switch of anim. Each collision is reported once and makes Parse return false, yet
  // the companion whose id is free is still published.
  EXPECT_FALSE(taken.Parse(R"(<STRING id="l.refresh_time_ms"/><PARAM_ANIMATED_LINK id="l" from="p" to="q"/>)"
                           R"(<STRING id="anim.enabled"/><PARAM_ANIMATOR id="anim" param_id="p"/>)"
                           R"(<PARAM id="p"/><PARAM id="q"/>)"));
  EXPECT_EQ(taken.Problems(),
            (Strings{"E: 'l.refresh_time_ms' : this object identifier already exists, use another identifier.",
                     "E: 'anim.enabled' : this object identifier already exists, use another identifier."}));
  EXPECT_NE(taken.Find<IParamObject>("l.enabled"), nullptr);
  EXPECT_NE(taken.Find<IParamObject>("anim.refresh_time_ms"), nullptr);
}

TEST(CSkinModelTimeElementsTest, APeriodOfZeroIsKeptAndTheTimerSerializerRoundsItUp)
{
  // Declared before the serializer, which keeps working on its address, so that it is destroyed
  // after it.
  CHandTimerProvider hand;
  System::CTimerSerializer serializer(&hand);
  {
    STimedModelText text(&serializer);
    EXPECT_TRUE(text.Parse(R"(<PARAM_ANIMATED_LINK id="l" from="p" to="q" refresh_time_ms="0"/>)"
                           R"(<PARAM id="p"/><PARAM id="q"/>)"));
    EXPECT_EQ(text.Value("l.refresh_time_ms"), 0.0f);
    ASSERT_EQ(hand.GetTimers().size(), 1u);
    // The parameter keeps the 0 it was given, while the timer underneath runs at 10 ms. The two
    // values are therefore allowed to differ, and reading the parameter does not tell the real
    // period.
    EXPECT_EQ(hand.GetTimers()[0].period, 10);
    // A negative period is stored as it is too, although the published minimum is 0. The change
    // leaves a single timer, still at 10 ms, so no second one is left running beside it.
    text.Set("l.refresh_time_ms", -5.0f);
    EXPECT_EQ(text.Value("l.refresh_time_ms"), -5.0f);
    ASSERT_EQ(hand.GetTimers().size(), 1u);
    EXPECT_EQ(hand.GetTimers()[0].period, 10);
  }
  serializer.SetEnabled(false);
}

TEST(CSkinModelTimeElementsTest, RecordersFillOverTicksAndPauseThroughTheirSwitch)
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
  // The time axis is in seconds and ends at 0, the present, so duration_ms="1000" starts it at -1.
  EXPECT_EQ(history->GetInfo().GetXInfo().GetMin(), -1.0f);
  // Absent: five seconds.
  EXPECT_EQ(surface->GetInfo().GetXInfo().GetMin(), -5.0f);

  IConstParamObject* paused = text.Find<IConstParamObject>("h.paused");
  ASSERT_NE(paused, nullptr);
  EXPECT_EQ(paused->GetValue(), 1.0f);
  // The paused attribute sets the default of the switch as well as its value, unlike
  // refresh_time_ms, which leaves the default alone.
  EXPECT_EQ(paused->GetInfo().GetDefault(), 1.0f);
  EXPECT_EQ(Shown(paused->GetInfo(), 0.0f), "running");
  EXPECT_EQ(text.Value("hs.paused"), 0.0f);

  text.Set("p", 7.0f);
  // One tick for both recorders, as h uses the default period of 50 ms and hs asks for the same.
  text.timers.Advance(50);
  // Paused: nothing recorded, the source's default stands.
  EXPECT_FLOAT_EQ(history->GetValue().Evaluate(0.0f), 2.0f);
  // The first argument is the time and the second the x of the recorded curve: x*p = 3 * 7 = 21.
  // The surface is not paused, so it already sees the new p.
  EXPECT_FLOAT_EQ(surface->GetValue().Evaluate(0.0f, 3.0f), 21.0f);
  text.Set("h.paused", 0.0f);
  text.timers.Advance(50);
  EXPECT_FLOAT_EQ(history->GetValue().Evaluate(0.0f), 7.0f);
  // From here the roles are swapped: h records and hs stands still. With p at 4 a running surface
  // would show 3 * 4 = 12 at time 0, so the 21 below proves that the tick was skipped.
  text.Set("hs.paused", 1.0f);
  text.Set("p", 4.0f);
  text.timers.Advance(50);
  EXPECT_FLOAT_EQ(history->GetValue().Evaluate(0.0f), 4.0f);
  // The sample before, one period back, shows halfway between the two
  // (exactly one period back, rounding may fall before the oldest sample).
  EXPECT_NEAR(history->GetValue().Evaluate(-0.025f), 5.5f, 1e-3f);
  EXPECT_FLOAT_EQ(surface->GetValue().Evaluate(0.0f, 3.0f), 21.0f);
}

TEST(CSkinModelTimeElementsTest, UnreferencedElementsBuildNothingAndSayNothing)
{
  STimedModelText text;
  // The second argument of Parse lists the referenced ids, here p alone. The elements hs, v and w
  // also lack their sources, which would be reported if they were built; being unreferenced, they
  // are skipped before that check and no timer is started.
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

TEST(CSkinModelTimeElementsTest, MissingIdsAndSourcesAreReportedInTheirElementsWords)
{
  struct SCase
  {
    const char* element;
    Strings problems;
    // The object registered all the same, or null.
    const char* registered;
  };
  // Two kinds of failure behave differently. Without its own id an element registers nothing; with
  // an id but no source it reports the gap and stays registered, so others can still find it. An
  // animator with an empty param_id belongs to the first kind. A link lacking both ends reports
  // only the missing "to", and SURFACE_FROM_CURVE_OVER_TIME without an id fails with no message at
  // all.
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
    // Looking up each id the rows could create checks both directions: for a row expecting "v", v
    // must be there and the other four must not.
    for (const char* id : {"anim", "h", "hs", "v", "w"})
      EXPECT_EQ(ids.count(id), expected.count(id)) << id;
  }
}

TEST(CSkinModelTimeElementsTest, ARecorderWithoutItsSourceKeepsRecordingTheNotFoundOne)
{
  STimedModelText text;
  EXPECT_FALSE(text.Parse(R"(<CURVE_FROM_PARAM_OVER_TIME id="h" paused="true"/>)"));
  EXPECT_EQ(text.Problems(), Strings{"E: Cannot create curve, an id field is missing."});
  text.timers.Advance(50);
  // Compared with the model's own not-found parameter instead of a literal, so the check holds
  // whatever value that parameter has. As the recorder starts paused, this is the value it took
  // from its source, not one added by the tick.
  EXPECT_EQ(text.Find<IConstCurveObject>("h")->GetValue().Evaluate(0.0f),
            text.model.GetNotFoundParam().GetValue());
  // Its pause switch is there.
  EXPECT_EQ(text.Value("h.paused"), 1.0f);
}

TEST(CSkinModelTimeElementsTest, AnimatorsAndRecordersRecordPersistenceAndValueParametersDoNot)
{
  STimedModelText text;
  // The flags are spread so that each set shows its own attribute: anim has both, h only
  // persistent, hs only exposed. The value parameter v carries both and yet must appear in neither
  // set, and its flags are passed over without a problem being reported.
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
