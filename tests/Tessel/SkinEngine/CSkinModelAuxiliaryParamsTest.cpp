/*
 * Checks the parameters a model publishes beside its objects: a refresh period, a paused state, a
 * collection's count and "alive". Each test declares which names are referred to, builds through
 * the factory, the builder class or parsed text, and looks the parameter up by its derived name.
 * The declaration has to come before the build, because it decides what is published. Writes are
 * then compared with the state of the target, the value read back and the number of notifications:
 * period and paused notify every write, the count only a real change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinCollection.h"
#include "Tessel/SkinEngine/CSkinModelAuxiliaryParams.h"
#include "Tessel/SkinEngine/CSkinModelBuildContext.h"
#include "datamodel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/Objects/CCurveFromParamOverTime.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/support/SNotificationCount.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using DataModel::Objects::IConstParamInfo;
using Tessel::Testing::SNotificationCount;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;

namespace {

// Compares every property of a parameter's info. A null unit and an empty one count as the same,
// and the floats are compared exactly, which suits the whole numbers used here. The type is 1 for
// the period and the count, 0 for paused and "alive".
void ExpectInfo(const IConstParamInfo& info, const char* name, int type, float min, float max, float defaultValue,
                const char* unit)
{
  EXPECT_STREQ(info.GetName(), name);
  EXPECT_EQ(info.GetType(), type);
  EXPECT_EQ(info.GetMin(), min);
  EXPECT_EQ(info.GetMax(), max);
  EXPECT_EQ(info.GetDefault(), defaultValue);
  EXPECT_STREQ(info.GetUnit() != nullptr ? info.GetUnit() : "", unit);
}

} // namespace

TEST(CSkinModelAuxiliaryParamsTest, RefreshPeriodIsAppliedThenPublishedWithTheOldPeriodAsDefault)
{
  struct SCase
  {
    std::initializer_list<std::pair<const char*, const char*>> attributes;
    const char* attributeName;
    int period;
    // The published name, or null when nothing is published.
    const char* published;
  };
  // A null attribute name stands for "refresh_time_ms". The text "soon" is no number and leaves
  // the 50 the target had. With "x_period" given, that attribute alone is read: the 25 beside it
  // is ignored, and -3 is applied although the published minimum is 0. The published name is the
  // id, a dot and the attribute's name.
  const SCase cases[] = {
    {{{"id", "anim"}}, nullptr, 50, "anim.refresh_time_ms"},
    {{{"id", "anim"}, {"refresh_time_ms", "25"}}, nullptr, 25, "anim.refresh_time_ms"},
    {{{"id", "anim"}, {"refresh_time_ms", "soon"}}, nullptr, 50, "anim.refresh_time_ms"},
    {{{"id", "anim"}, {"x_period", "-3"}, {"refresh_time_ms", "25"}}, "x_period", -3, "anim.x_period"},
    // Applied without an id, or with an empty one, but not published.
    {{{"refresh_time_ms", "12"}}, nullptr, 12, nullptr},
    {{{"id", ""}, {"refresh_time_ms", "12"}}, nullptr, 12, nullptr},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.published != nullptr ? row.published : "none");
    std::string trail;
    // New for each row, as the published default is the period the target had before. It is
    // declared before the model's fixture so that it outlives the parameter that refers to it.
    CLoggedParam target("target", trail);
    SModelText text;
    text.model.GetExposure().DeclareReference("*");
    // Succeeds even when nothing is published: a missing id is no error.
    EXPECT_TRUE(text.factory.AddRefreshTimeParam(target, Attributes(row.attributes), row.attributeName));
    EXPECT_EQ(target.GetRefreshTime(), row.period);
    if (row.published == nullptr)
    {
      EXPECT_TRUE(Identifiers(text.model.GetObjects()).empty());
      continue;
    }
    IParamObject* param = text.Find<IParamObject>(row.published);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->GetValue(), static_cast<float>(row.period));
    // The default stays 50 even where the attribute set 25, so it was taken before the attribute
    // was applied.
    ExpectInfo(param->GetInfo(), row.published, 1, 0.0f, 1000000.0f, 50.0f, "ms");
  }

  // Referred to by nobody: applied all the same, not published.
  std::string trail;
  CLoggedParam target("target", trail);
  SModelText text;
  // Referring to the id alone is not enough; the full name "anim.refresh_time_ms" would have to be
  // referred to.
  text.model.GetExposure().DeclareReference("anim");
  EXPECT_TRUE(text.factory.AddRefreshTimeParam(target, Attributes({{"id", "anim"}, {"refresh_time_ms", "33"}}),
                                               nullptr));
  EXPECT_EQ(target.GetRefreshTime(), 33);
  EXPECT_TRUE(Identifiers(text.model.GetObjects()).empty());
}

TEST(CSkinModelAuxiliaryParamsTest, WritesToAPeriodTruncateUnclampedAndEveryWriteNotifies)
{
  std::string trail;
  CLoggedParam target("target", trail);
  SModelText text;
  text.model.GetExposure().DeclareReference("anim.refresh_time_ms");
  ASSERT_TRUE(text.factory.AddRefreshTimeParam(target, Attributes({{"id", "anim"}}), nullptr));
  // Only the exact name was referred to, so its ".info" is not registered beside it.
  EXPECT_EQ(Identifiers(text.model.GetObjects()), Names{"anim.refresh_time_ms"});
  IParamObject* param = text.Find<IParamObject>("anim.refresh_time_ms");
  ASSERT_NE(param, nullptr);
  SNotificationCount changes(param->GetValueChangedEvent());
  struct SCase
  {
    float written;
    int period;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Fractions are cut toward zero: 2.9 gives 2 and -0.7 gives 0. The published maximum of 1000000
  // does not limit a write, so 2000000 passes, and writing it a second time still notifies. Values
  // beyond the range of int end at its limits, and NaN becomes 0. The smallest int is written as a
  // difference because 2147483648 does not fit an int literal.
  const SCase cases[] = {{0.3f, 0}, {2.9f, 2}, {-0.7f, 0}, {2000000.0f, 2000000}, {2000000.0f, 2000000},
                         {1e12f, 2147483647}, {-1e12f, -2147483647 - 1}, {nan, 0}};
  int writes = 0;
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.written);
    param->SetValue(row.written);
    EXPECT_EQ(target.GetRefreshTime(), row.period);
    EXPECT_EQ(changes.count, ++writes);
  }
  // A change made on the object itself is not told.
  target.SetRefreshTime(7);
  // The parameter reads the period from the target each time, so it shows 7 although nobody was
  // notified.
  EXPECT_EQ(param->GetValue(), 7.0f);
  EXPECT_EQ(changes.count, writes);

  // Disconnected: the default is read, a write changes nothing and still
  // notifies.
  text.model.DisconnectAll();
  // 50 is the period the target had when the parameter was built, not the 7 it has now.
  EXPECT_EQ(param->GetValue(), 50.0f);
  param->SetValue(30.0f);
  EXPECT_EQ(target.GetRefreshTime(), 7);
  EXPECT_EQ(changes.count, writes + 1);
}

TEST(CSkinModelAuxiliaryParamsTest, PausedOfBothRecordersNotifiesEveryWrite)
{
  SModelText text;
  text.model.GetExposure().DeclareReference("*");
  DataModel::Objects::CCurveFromParamOverTime curve(nullptr, nullptr);
  DataModel::Objects::CCaptureSurfaceFromCurveOverTime surface(nullptr, nullptr);
  // Paused before the parameter is built, which makes 1 the default of "surf.paused" below.
  surface.SetPaused(true);
  // Built alone, on a context of their own over each model.
  CSkinModelBuildContext context(&text.log, text.parser, text.model, nullptr);
  ASSERT_TRUE(CSkinModelAuxiliaryParams(context).AddPausedParam(curve, "rec"));
  ASSERT_TRUE(CSkinModelAuxiliaryParams(context).AddPausedParam(surface, "surf"));
  // A null id names ".paused", published only when that name is referred to.
  SModelText none;
  none.model.GetExposure().DeclareReference("other");
  CSkinModelBuildContext noneContext(&none.log, none.parser, none.model, nullptr);
  // The name ".paused" is not referred to here, which counts as success with nothing published.
  EXPECT_TRUE(CSkinModelAuxiliaryParams(noneContext).AddPausedParam(curve, nullptr));
  EXPECT_TRUE(Identifiers(none.model.GetObjects()).empty());

  IParamObject* paused = text.Find<IParamObject>("rec.paused");
  IParamObject* surfacePaused = text.Find<IParamObject>("surf.paused");
  ASSERT_NE(paused, nullptr);
  ASSERT_NE(surfacePaused, nullptr);
  ExpectInfo(paused->GetInfo(), "rec.paused", 0, 0.0f, 1.0f, 0.0f, "");
  ExpectInfo(surfacePaused->GetInfo(), "surf.paused", 0, 0.0f, 1.0f, 1.0f, "");
  EXPECT_EQ(Shown(paused->GetInfo(), 0.0f), "running");
  EXPECT_EQ(Shown(paused->GetInfo(), 1.0f), "paused");
  EXPECT_EQ(surfacePaused->GetValue(), 1.0f);

  SNotificationCount changes(paused->GetValueChangedEvent());
  // Any number but zero pauses: 0.5 would be lost if it were cut to a whole number first, and -1
  // lies below the published minimum. The second write leaves the recorder paused, yet it is
  // notified too.
  paused->SetValue(0.5f);
  paused->SetValue(-1.0f);
  EXPECT_TRUE(curve.IsPaused());
  EXPECT_EQ(changes.count, 2);
  // NaN compares unequal to zero, so a plain test against 0 would pause the recorder; the
  // parameter has to treat NaN as running.
  paused->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(curve.IsPaused());
  EXPECT_EQ(paused->GetValue(), 0.0f);
  EXPECT_EQ(changes.count, 3);

  // A gesture only toggles the parameter's own capture state.
  SNotificationCount begins(paused->GetCaptureBeginEvent());
  paused->BeginCapture();
  EXPECT_TRUE(paused->IsCaptured());
  paused->EndCapture();
  EXPECT_FALSE(paused->IsCaptured());
  EXPECT_EQ(begins.count, 1);
  // The recorders are declared after the fixture and so are destroyed before its model, whose
  // parameters still refer to them. Disconnecting first cuts that tie.
  text.model.DisconnectAll();
}

TEST(CSkinModelAuxiliaryParamsTest, CollectionCountIsPublishedWithItsBoundsAndFollowsTheCollection)
{
  struct SCase
  {
    const char* element;
    float min, max, defaultValue;
    // The counts after a write of 7.9, then after the collection is set to 1.
    int written, reset;
  };
  // First row: 10 is cut to 5, the write of 7.9 becomes 7 and then 5, and setting 1 gives 2.
  // Second row: the minimum lies above the maximum; both are published as given, and the maximum
  // wins, so the count is 5 throughout. Third row: without bounds the range is 0 to the largest
  // int, which as a float rounds up to 2147483648; 7.9 gives 7, and 1 stays 1.
  const SCase cases[] = {
    {R"(<COLLECTION id="c" count="10" min_count="2" max_count="5"/>)", 2, 5, 5, 5, 2},
    {R"(<COLLECTION id="c" count="1" min_count="8" max_count="5"/>)", 8, 5, 5, 5, 5},
    {R"(<COLLECTION id="c" count="3"/>)", 0, 2147483647.0f, 3, 7, 1},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.element);
    SModelText text;
    EXPECT_TRUE(text.Parse(row.element));
    IParamObject* count = text.Find<IParamObject>("c.count");
    ASSERT_NE(count, nullptr);
    ExpectInfo(count->GetInfo(), "c.count", 1, row.min, row.max, row.defaultValue, "");
    EXPECT_EQ(count->GetValue(), row.defaultValue);
    EXPECT_NE(text.Find<IConstParamInfo>("c.count.info"), nullptr);

    // Notified through the collection alone: a write that changes nothing
    // is silent, and every count stays within the element's bounds.
    SNotificationCount changes(count->GetValueChangedEvent());
    count->SetValue(row.defaultValue);
    EXPECT_EQ(changes.count, 0);
    count->SetValue(7.9f);
    EXPECT_EQ(text.Find<DataModel::ICollection>("c")->GetCount(), row.written);
    // Only the third row changes here, from 3 to 7. In the others the write is cut back to the 5
    // that was already there.
    const int afterWrite = row.written != row.defaultValue ? 1 : 0;
    EXPECT_EQ(changes.count, afterWrite);
    // Set on the collection and not through the parameter, which must still show the new count and
    // notify if it differs.
    text.Find<DataModel::ICollection>("c")->SetCount(1);
    EXPECT_EQ(count->GetValue(), static_cast<float>(row.reset));
    // One more notification in the first row (5 to 2) and in the third (7 to 1), none in the
    // second, where 1 is brought back to 5.
    EXPECT_EQ(changes.count, afterWrite + (row.reset != row.written ? 1 : 0));
  }

  // Not referred to: the collection is built, its count is not published.
  SModelText unreferred;
  EXPECT_TRUE(unreferred.Parse(R"(<COLLECTION id="c" count="2"/>)", {"c"}));
  EXPECT_EQ(Identifiers(unreferred.model.GetObjects()), Names{"c"});

  // An empty id still names ".count"; the collection itself is not
  // registered.
  SModelText empty;
  EXPECT_TRUE(empty.Parse(R"(<COLLECTION id="" count="2"/>)", {".count"}));
  EXPECT_EQ(Identifiers(empty.model.GetObjects()), Names{".count"});
  EXPECT_EQ(empty.Find<IParamObject>(".count")->GetValue(), 2.0f);

  // A refused count fails the element; the collection stays.
  SModelText taken;
  // The PARAM takes the name that the count's info would need, so the count is refused after the
  // collection has already been registered.
  EXPECT_FALSE(taken.Parse(R"(<PARAM id="c.count.info"/><COLLECTION id="c" count="2"/>)"));
  EXPECT_EQ(taken.Problems(),
            Strings{"E: 'c.count.info' : this object identifier already exists, use another identifier."});
  EXPECT_EQ(taken.Find<DataModel::ICollection>("c")->GetCount(), 2);
}

TEST(CSkinModelAuxiliaryParamsTest, AliveFollowsTheModelOnlyWithoutASecondModel)
{
  SModelText text;
  text.model.GetExposure().DeclareReference("alive");
  EXPECT_TRUE(text.factory.OnModelStart(Containers::CNamedAttributes()));
  // Registered with its info and default whatever was referred to.
  EXPECT_EQ(Identifiers(text.model.GetObjects()), (Names{"alive", "alive.info", "alive.default"}));
  IConstParamObject* alive = text.Find<IConstParamObject>("alive");
  ASSERT_NE(alive, nullptr);
  ExpectInfo(alive->GetInfo(), "alive", 0, 0.0f, 1.0f, 0.0f, "");
  EXPECT_EQ(Shown(alive->GetInfo(), 0.0f), "asleep");
  EXPECT_EQ(Shown(alive->GetInfo(), 1.0f), "alive");
  // Read-only: asking for a writable parameter fails.
  EXPECT_EQ(text.Find<IParamObject>("alive"), nullptr);
  EXPECT_EQ(alive->GetValue(), 0.0f);

  SNotificationCount changes(alive->GetValueChangedEvent());
  // Starting the model only creates the parameter, at 0; linking the objects turns it to 1 with a
  // single notification, and disabling the model turns it back.
  EXPECT_TRUE(text.factory.LinkObjects());
  EXPECT_EQ(alive->GetValue(), 1.0f);
  EXPECT_EQ(changes.count, 1);
  text.model.SetEnabled(false);
  EXPECT_EQ(alive->GetValue(), 0.0f);
  EXPECT_EQ(changes.count, 2);

  // Not referred to, or built with a second model: no "alive".
  SModelText unreferred;
  EXPECT_TRUE(unreferred.Parse("", {"other"}));
  EXPECT_TRUE(Identifiers(unreferred.model.GetObjects()).empty());
  CoreUtilities::CMemMessageLog parentLog;
  CSkinModel parent(nullptr, nullptr, &parentLog);
  parent.GetExposure().DeclareReference("*");
  SModelText item;
  // Has to be set before the model starts, since OnModelStart is where "alive" is added or left
  // out.
  item.factory.SetSecondModel(&parent);
  EXPECT_TRUE(item.factory.OnModelStart(Containers::CNamedAttributes()));
  EXPECT_TRUE(Identifiers(item.model.GetObjects()).empty());
}

TEST(CSkinModelAuxiliaryParamsTest, ARefusedRegistrationFailsWithoutAMessageOfItsOwn)
{
  std::string trail;
  CLoggedParam target("target", trail);
  SModelText text;
  text.model.GetExposure().DeclareReference("*");
  // The derived ".info" name is taken.
  ASSERT_TRUE(text.model.AddCaptureParam("anim.refresh_time_ms.info", new DataModel::Objects::CCaptureParam, 1, 1));
  EXPECT_FALSE(text.factory.AddRefreshTimeParam(target, Attributes({{"id", "anim"}, {"refresh_time_ms", "9"}}),
                                                nullptr));
  // The period is applied before anything is registered, and the refusal does not undo it.
  EXPECT_EQ(target.GetRefreshTime(), 9);
  // The one message comes from the refused registration; the call that failed adds none, so the
  // problem is reported once.
  EXPECT_EQ(text.Problems(),
            Strings{"E: 'anim.refresh_time_ms.info' : this object identifier already exists, use another "
                    "identifier."});
}
