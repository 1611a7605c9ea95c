/*
 * Copies a list of controller settings into another and checks both the order in which the
 * target's setters run and the values its entries end up with. The target's entries add a letter
 * per call to one shared string and then pass the value on to the base class, so a single copy
 * shows both. The string outlives each case and has to be cleared before the next copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/Plugin/CMIDICCSetting.h"
#include "audio/Plugin/CopyMIDICCSettings.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

using namespace Tessel::Audio::Plugin;
using Tessel::DataModel::Objects::EParamValueCurve;
using Tessel::DataModel::Objects::kParamValueCurveSquare;

namespace {

// A setting that records which setters ran, in order, as the letters
// c(hannel) e(nabled) n(umber) u (curve) x (max) m(in).
class CRecordingSetting : public CMIDICCSetting
{
public:
  // Shared by all entries, so the calls form one sequence: "cenuxmcenuxm" for two entries means
  // entry by entry, not setter by setter.
  static std::string calls;

  // The qualified name calls the base class setter; an unqualified call would come back here
  // without end.
  void SetChannel(int value) override { Record('c', [&] { CMIDICCSetting::SetChannel(value); }); }
  void SetEnabled(bool value) override { Record('e', [&] { CMIDICCSetting::SetEnabled(value); }); }
  void SetNumber(int value) override { Record('n', [&] { CMIDICCSetting::SetNumber(value); }); }
  void SetCurve(EParamValueCurve value) override { Record('u', [&] { CMIDICCSetting::SetCurve(value); }); }
  void SetMax(float value) override { Record('x', [&] { CMIDICCSetting::SetMax(value); }); }
  void SetMin(float value) override { Record('m', [&] { CMIDICCSetting::SetMin(value); }); }

private:
  template <typename F>
  static void Record(char call, F set)
  {
    calls += call;
    set();
  }
};

std::string CRecordingSetting::calls;

using CSettings = Tessel::CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
using CRecordingSettings = Tessel::CoreUtilities::TDynamicCollection<CRecordingSetting, IMIDICCSetting>;

} // namespace

TEST(CopyMIDICCSettings, CopiesEveryValueInSetterOrderOverTheShorterList)
{
  struct Case
  {
    int sourceCount;
    int targetCount;
    const char* calls;
  };
  const Case cases[] = {
    {2, 2, "cenuxmcenuxm"},
    {3, 1, "cenuxm"},
    {1, 3, "cenuxm"},
    {0, 2, ""},
  };
  for (const Case& c : cases)
  {
    CSettings source(c.sourceCount);
    for (int i = 0; i < c.sourceCount; ++i)
    {
      // Channel and number differ from entry to entry, so a copy to the wrong index shows.
      source.GetAt(i).SetChannel(3 + i);
      source.GetAt(i).SetEnabled(true);
      source.GetAt(i).SetNumber(60 + i);
      source.GetAt(i).SetCurve(kParamValueCurveSquare);
      source.GetAt(i).SetMin(-2.0f);
      source.GetAt(i).SetMax(8.5f);
    }
    CRecordingSettings target(c.targetCount);
    CRecordingSetting::calls.clear();
    CopyMIDICCSettings(source, target);
    const std::string context = std::to_string(c.sourceCount) + " to " + std::to_string(c.targetCount);
    EXPECT_EQ(c.calls, CRecordingSetting::calls) << context;
    for (int i = 0; i < c.targetCount; ++i)
    {
      const IMIDICCSetting& copied = target.GetAt(i);
      const bool reached = i < c.sourceCount;
      EXPECT_EQ(reached ? 3 + i : 0, copied.GetChannel()) << context << ", " << i;
      EXPECT_EQ(reached, copied.IsEnabled()) << context << ", " << i;
      EXPECT_EQ(reached ? 60 + i : 0, copied.GetNumber()) << context << ", " << i;
      // 8 is the square curve set above, 6 the curve an untouched setting starts with.
      EXPECT_EQ(reached ? 8 : 6, copied.GetCurve()) << context << ", " << i;
      EXPECT_EQ(reached ? -2.0f : 0.0f, copied.GetMin()) << context << ", " << i;
      EXPECT_EQ(reached ? 8.5f : 0.0f, copied.GetMax()) << context << ", " << i;
    }
  }
}
