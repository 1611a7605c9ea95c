/*
 * Checks that CSurfaceInfo owns three axis infos and passes their changes on through its own
 * change event. Axis setters copy what they are given, while edits made through an axis getter
 * reach the surface itself. A table counts the notifications of one change on a fresh surface per
 * row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datamodel/Objects/CSurfaceInfo.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

class CSurfaceInfoCounter : public Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

} // namespace

TEST(CSurfaceInfo, NewInfoHasThreeContinuousEmptyAxes)
{
  const CSurfaceInfo info(nullptr, "Spectrum over time");
  EXPECT_EQ(info.GetName(), nullptr);
  EXPECT_STREQ(info.GetDescription(), "Spectrum over time");
  for (const IConstParamInfo* axis : {&info.GetXInfo(), &info.GetYInfo(), &info.GetZInfo()})
  {
    EXPECT_EQ(axis->GetType(), 2);
    EXPECT_EQ(axis->GetMin(), 0.f);
    EXPECT_EQ(axis->GetMax(), 0.f);
    EXPECT_EQ(axis->GetDefault(), 0.f);
  }
}

TEST(CSurfaceInfo, EveryChangeFiresTheChangeEventOnce)
{
  const CParamInfo time(2, -2.f, 0.f, 0.f, "time", "s", nullptr);
  struct Case
  {
    const char* what;
    std::function<void(CSurfaceInfo&)> change;
    int fired;
  };
  // Setting an equal name still counts as a change, but setting an equal axis limit does not: a
  // new y axis already has maximum 0, so SetMax(0) stays silent. Replacing a whole axis gives one
  // event, however many of its fields differ.
  const Case cases[] = {
    {"same name", [](CSurfaceInfo& i) { i.SetName("Surface"); }, 1},
    {"own name", [](CSurfaceInfo& i) { i.SetName(i.GetName()); }, 1},
    {"description", [](CSurfaceInfo& i) { i.SetDescription("d"); }, 1},
    {"x axis", [&](CSurfaceInfo& i) { i.SetXInfo(time); }, 1},
    {"y axis", [&](CSurfaceInfo& i) { i.SetYInfo(time); }, 1},
    {"z axis", [&](CSurfaceInfo& i) { i.SetZInfo(time); }, 1},
    {"z default through the axis", [](CSurfaceInfo& i) { i.GetZInfo().SetDefault(1.f); }, 1},
    {"unchanged y range", [](CSurfaceInfo& i) { i.GetYInfo().SetMax(0.f); }, 0},
  };
  for (const Case& c : cases)
  {
    CSurfaceInfo info("Surface", nullptr);
    CSurfaceInfoCounter counter;
    info.GetChangeEvent().AddListener(counter);
    c.change(info);
    EXPECT_EQ(counter.count, c.fired) << c.what;
  }
}

TEST(CSurfaceInfo, AxisSettersCopyTheGivenInfo)
{
  CSurfaceInfo info;
  CParamInfo time(2, -2.f, 0.f, 0.f, "time", "s", nullptr);
  info.SetXInfo(time);
  // The source is the surface's own x axis, so z needs a copy of its own. Renaming time afterwards
  // must reach neither axis.
  info.SetZInfo(info.GetXInfo());
  time.SetName("changed later");
  for (const CParamInfo* axis : {&info.GetXInfo(), &info.GetZInfo()})
  {
    EXPECT_STREQ(axis->GetName(), "time");
    EXPECT_EQ(axis->GetMin(), -2.f);
  }
  EXPECT_STREQ(info.GetYInfo().GetName(), "");
}
