#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "datamodel/Objects/CCaptureParam.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/FloatLimits.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using IParam = TICaptureObject<float, IConstParamInfo>;

using Tessel::Testing::kNaN;
using Tessel::Testing::kInf;

using Tessel::Testing::CFunctionCommand;

// A parameter whose value-changed and value-set events append to a log,
// with the value each listener saw.
struct SLoggedCaptureParam
{
  SLoggedCaptureParam()
  {
    param.GetValueChangedEvent().AddListener(changed);
    param.GetValueSetEvent().AddListener(set);
  }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CCaptureParam param;
  std::string log;
  CFunctionCommand changed{[this] { log += "changed(" + std::to_string(param.GetValue()) + ")"; }};
  CFunctionCommand set{[this] { log += "set(" + std::to_string(param.GetValue()) + ")"; }};
};

} // namespace

TEST(CCaptureParam, NewParameterIsZeroWithADefaultContinuousInfo)
{
  CCaptureParam param;
  IParam& object = param;
  EXPECT_EQ(object.GetValue(), 0.0f);
  EXPECT_FALSE(object.IsCaptured());
  EXPECT_EQ(object.GetInfo().GetType(), 2);
  EXPECT_EQ(object.GetInfo().GetMin(), 0.0f);
  EXPECT_EQ(object.GetInfo().GetMax(), 0.0f);
  EXPECT_EQ(object.GetInfo().GetDefault(), 0.0f);
  EXPECT_NE(object.GetInfo().GetValueToText(), nullptr);
  // One info behind the three getters.
  EXPECT_EQ(&object.GetObjectInfo(), static_cast<IConstObjectInfo*>(&object.GetInfo()));
  EXPECT_EQ(&object.GetInfo(), static_cast<IConstParamInfo*>(&param.GetParamInfo()));
}

TEST(CCaptureParam, SetValueClampsAndFiresValueChangedThenValueSet)
{
  struct SCase
  {
    const char* name;
    float min, max, start; // start is set while the range is 0..10
    float request;
    float value;
    const char* log;
  };
  const SCase cases[] = {
    {"inside", 0, 10, 5, 7, 7, "changed(7.000000)set(7.000000)"},
    {"equal", 0, 10, 5, 5, 5, ""},
    {"above max", 0, 10, 5, 12, 10, "changed(10.000000)set(10.000000)"},
    {"below min", 0, 10, 5, -3, 0, "changed(0.000000)set(0.000000)"},
    {"infinity", 0, 10, 5, kInf, 10, "changed(10.000000)set(10.000000)"},
    {"not a number", 0, 10, 5, kNaN, 5, ""},
    // The change test uses the request: at the bound, a request beyond it
    // stores the bound again and still fires; the bound itself does not.
    {"beyond the bound it sits at", 0, 10, 10, 12, 10, "changed(10.000000)set(10.000000)"},
    {"the bound it sits at", 0, 10, 10, 10, 10, ""},
    // Min above max: the value is clamped to the span between them, so that
    // setting a value again never moves it (a state read back stays).
    {"inverted range, above", 10, 2, 5, 11, 10, "changed(10.000000)set(10.000000)"},
    {"inverted range, between", 10, 2, 5, 6, 6, "changed(6.000000)set(6.000000)"},
    {"inverted range, below both", 10, 2, 5, 1, 2, "changed(2.000000)set(2.000000)"},
    {"inverted range, at the lower bound", 10, 2, 5, 2, 2, "changed(2.000000)set(2.000000)"},
    // A range that excludes the stored value does not move it by itself.
    {"request equal to an out-of-range value", 1, 10, 0, 0, 0, ""},
  };
  for (const SCase& c : cases)
  {
    SLoggedCaptureParam logged;
    CParamInfo& info = logged.param.GetParamInfo();
    info.SetMax(10);
    logged.param.SetValue(c.start);
    info.SetMin(c.min);
    info.SetMax(c.max);
    logged.TakeLog();

    logged.param.SetValue(c.request);
    EXPECT_EQ(logged.param.GetValue(), c.value) << c.name;
    EXPECT_EQ(logged.TakeLog(), c.log) << c.name;
  }
}

TEST(CCaptureParam, NarrowingTheRangeWaitsForTheNextSetValue)
{
  SLoggedCaptureParam logged;
  CParamInfo& info = logged.param.GetParamInfo();
  info.SetMax(10);
  logged.param.SetValue(8);
  logged.TakeLog();

  info.SetMax(4);
  EXPECT_EQ(logged.param.GetValue(), 8.0f);
  EXPECT_EQ(logged.TakeLog(), "");

  logged.param.SetValue(7);
  EXPECT_EQ(logged.param.GetValue(), 4.0f);
  EXPECT_EQ(logged.TakeLog(), "changed(4.000000)set(4.000000)");
}

TEST(CCaptureParam, CaptureIsOneGestureAndNeverBlocksWrites)
{
  CCaptureParam param;
  param.GetParamInfo().SetMax(1);
  std::string log;
  CFunctionCommand begin([&] { log += param.IsCaptured() ? "begin(captured)" : "begin(free)"; });
  CFunctionCommand end([&] { log += param.IsCaptured() ? "end(captured)" : "end(free)"; });
  CFunctionCommand changed([&] { log += "changed"; });
  param.GetCaptureBeginEvent().AddListener(begin);
  param.GetCaptureEndEvent().AddListener(end);
  param.GetValueChangedEvent().AddListener(changed);

  param.EndCapture();
  param.BeginCapture();
  param.BeginCapture();
  param.SetValue(0.5f);
  param.EndCapture();
  param.EndCapture();
  EXPECT_EQ(log, "begin(captured)changedend(free)");
  EXPECT_EQ(param.GetValue(), 0.5f);
}
