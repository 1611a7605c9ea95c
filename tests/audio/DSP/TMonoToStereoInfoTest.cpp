/*
 * Checks the info list that turns a range of mono infos into stereo ones. Infos outside the range
 * are copied once, while the range itself is written out twice, first with the suffix for left and
 * then with the one for right. The tests build a mono collection, construct the stereo list from
 * it and compare names and the other properties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/DSP/TMonoToStereoInfo.h"
#include "datamodel/Objects/CCurveInfo.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

using namespace Tessel::Audio::DSP;
using Tessel::CoreUtilities::TDynamicCollection;
using Tessel::DataModel::Objects::CCurveInfo;
using Tessel::DataModel::Objects::CParamInfo;
using Tessel::DataModel::Objects::IConstCurveInfo;
using Tessel::DataModel::Objects::IConstParamInfo;

namespace {

using CStereoParams = TMonoToStereoInfo<CParamInfo, IConstParamInfo>;

// Writes a null name as "(null)", because a std::string must not be built from a null pointer and
// the cases below have to tell null from empty.
template <typename TInfos>
std::vector<std::string> NamesOf(const TInfos& infos)
{
  std::vector<std::string> names;
  for (int i = 0; i < infos.GetCount(); ++i)
    names.emplace_back(infos.GetAt(i).GetName() != nullptr ? infos.GetAt(i).GetName() : "(null)");
  return names;
}

TEST(TMonoToStereoInfo, TheRangeAppearsTwiceLeftsBeforeRights)
{
  TDynamicCollection<CParamInfo, IConstParamInfo> mono(3);
  mono.GetVector()[0] = CParamInfo(2, -1.f, 1.f, 0.5f, "A", "dB", "first");
  mono.GetVector()[1] = CParamInfo(1, 0.f, 8.f, 2.f, "B");
  mono.GetVector()[2] = CParamInfo(2, 0.f, 1.f, 0.f, nullptr);

  // The bounds are inclusive, -1 as last means the final info, and a last past the end is cut to
  // it. With first 1 and last 1, "A" is copied, B becomes "B (L)" and "B (R)", and the third info
  // follows with its null name.
  struct SCase
  {
    const char* name;
    int first;
    int last;
    std::vector<std::string> names;
  };
  // A null mono name is joined as an empty text; a plain copy keeps it null.
  const SCase cases[] = {
    {"everything", 0, -1, {"A (L)", "B (L)", " (L)", "A (R)", "B (R)", " (R)"}},
    {"the middle one", 1, 1, {"A", "B (L)", "B (R)", "(null)"}},
    {"from the second on", 1, -1, {"A", "B (L)", " (L)", "B (R)", " (R)"}},
    {"the first two", 0, 1, {"A (L)", "B (L)", "A (R)", "B (R)", "(null)"}},
    {"a last beyond the infos", 2, 7, {"A", "B", " (L)", " (R)"}},
    {"an empty range", 2, 1, {"A", "B", "(null)"}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const CStereoParams stereo(mono, c.first, c.last);
    EXPECT_EQ(NamesOf(stereo), c.names);
  }

  // Everything but the name is the mono info's; the mono infos are untouched.
  const CStereoParams stereo(mono);
  // Three lefts come first, so index 3 is the right version of mono info 0.
  const IConstParamInfo& right = stereo.GetAt(3);
  EXPECT_EQ(right.GetType(), 2);
  EXPECT_EQ(right.GetMin(), -1.f);
  EXPECT_EQ(right.GetMax(), 1.f);
  EXPECT_EQ(right.GetDefault(), 0.5f);
  EXPECT_STREQ(right.GetUnit(), "dB");
  EXPECT_STREQ(right.GetDescription(), "first");
  ASSERT_NE(right.GetValueToText(), nullptr);
  // The stereo info has a text converter of its own, not a pointer to the one in the mono info.
  EXPECT_NE(right.GetValueToText(), mono.GetAt(0).GetValueToText());
  EXPECT_EQ(NamesOf(mono), (std::vector<std::string>{"A", "B", "(null)"}));
  EXPECT_EQ(stereo.GetFirst(), 0);
  // The last index is reported resolved: the default range over three infos gives 2.
  EXPECT_EQ(stereo.GetLast(), 2);
}

TEST(TMonoToStereoInfo, CurveInfosKeepTheirAxes)
{
  TDynamicCollection<CCurveInfo, IConstCurveInfo> mono(1);
  mono.GetVector()[0] = CCurveInfo("Response", "gain over frequency");
  // Only the maximum of the x axis is set, so finding 20000 in both stereo infos shows that the
  // nested axis info was carried over as well.
  mono.GetVector()[0].GetXInfo().SetMax(20000.f);
  const TMonoToStereoInfo<CCurveInfo, IConstCurveInfo> stereo(mono);
  EXPECT_EQ(NamesOf(stereo), (std::vector<std::string>{"Response (L)", "Response (R)"}));
  for (int i = 0; i < 2; ++i)
  {
    EXPECT_STREQ(stereo.GetAt(i).GetDescription(), "gain over frequency");
    EXPECT_EQ(stereo.GetAt(i).GetXInfo().GetMax(), 20000.f);
  }

  const TDynamicCollection<CCurveInfo, IConstCurveInfo> none;
  const TMonoToStereoInfo<CCurveInfo, IConstCurveInfo> empty(none);
  EXPECT_EQ(empty.GetCount(), 0);
}

} // namespace
