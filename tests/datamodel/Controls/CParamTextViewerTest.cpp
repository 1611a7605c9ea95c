/*
 * Checks that a read-only text view of a capture parameter stays in step with the parameter's
 * value, its info and its capture state. Most tests set up a parameter with the helper, attach a
 * logging viewer, change the parameter and then take the log, which also empties it for the next
 * step. Others check the default text of each type, that a value change causes no allocation, and
 * that the viewer's own converter can be changed in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "datamodel/Controls/CParamTextViewer.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Controls;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// Sets the type before the converter, because the default converter is chosen by type, and sets
// the value last, when range and unit are in place. Tests attach their viewers afterwards, so none
// of these steps appears in a log.
void ConfigureTextParam(CCaptureParam& param, int type, float min, float max, float value, const char* unit)
{
  CParamInfo& info = param.GetParamInfo();
  info.SetType(type);
  // The default converter of the type.
  info.SetValueToText(nullptr, 1);
  info.SetMin(min);
  info.SetMax(max);
  info.SetUnit(unit);
  param.SetValue(value);
}

// A viewer that logs the text it shows at each text-changed event, and B
// and E for its capture events.
struct STextViewer
{
  explicit STextViewer(CCaptureParam& param) : viewer(param)
  {
    viewer.GetValueChangedEvent().AddListener(changed);
    viewer.GetCaptureBeginEvent().AddListener(begun);
    viewer.GetCaptureEndEvent().AddListener(ended);
  }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CParamTextViewer viewer;
  std::string log;
  CFunctionCommand changed{[this] { log += std::string("[") + viewer.GetValue() + "]"; }};
  CFunctionCommand begun{[this] { log += "B"; }};
  CFunctionCommand ended{[this] { log += "E"; }};
};

} // namespace

TEST(CParamTextViewer, TextFollowsTheValueOnRealChangesOnly)
{
  CCaptureParam param;
  ConfigureTextParam(param, 2, -20, 20, 12.5f, "dB");
  STextViewer s(param);
  // Binding to the viewer's own parameter type makes the address comparison below one between
  // pointers of the same type.
  CBaseParamTextViewer::Param& viewed = param;
  EXPECT_EQ(&s.viewer.GetParam(), &viewed);
  EXPECT_STREQ(s.viewer.GetValue(), "12.50 dB");

  param.SetValue(-3);
  EXPECT_EQ(s.TakeLog(), "[-3.00 dB]");
  // Below the precision of the info's converter: the same text.
  param.SetValue(-3.001f);
  EXPECT_EQ(s.TakeLog(), "");

  // Info changes reach the text.
  param.GetParamInfo().SetUnit("Hz");
  EXPECT_EQ(s.TakeLog(), "[-3.00 Hz]");
  // The value stored by the silent change above shows up now: three decimals turn -3.00 into
  // -3.001. The unit still follows, although this template names only the value.
  param.GetParamInfo().SetValueToText(new CParamValueToText("%.3f", false, "~{value}"), 1);
  EXPECT_EQ(s.TakeLog(), "[~-3.001 Hz]");
}

TEST(CParamTextViewer, IntegerAndTwoStateInfosShowTheirOwnTexts)
{
  struct SCase
  {
    int type;
    float value;
    const char* text;
  };
  // With a null unit the text ends in the separating space. Only type 2 shows decimals here: 3
  // reads as "3.00 " there and as "3 " for type 1.
  const SCase cases[] = {{0, 1, "1 "}, {1, 3, "3 "}, {2, 3, "3.00 "}, {3, 0, "0 "}};
  for (const SCase& c : cases)
  {
    CCaptureParam param;
    ConfigureTextParam(param, c.type, 0, 4, c.value, nullptr);
    CParamTextViewer viewer(param);
    EXPECT_STREQ(viewer.GetValue(), c.text) << c.type;
  }
}

TEST(CParamTextViewer, ConnectMovesTextAndListeners)
{
  CCaptureParam first;
  CCaptureParam second;
  ConfigureTextParam(first, 2, 0, 10, 1, "s");
  ConfigureTextParam(second, 1, 0, 10, 7, "ms");
  STextViewer s(first);
  s.viewer.Connect(second);
  EXPECT_EQ(s.TakeLog(), "[7 ms]");
  // Value, info and capture of the old parameter are each changed once, so a listener left on any
  // of them would show in the log.
  first.SetValue(2);
  first.GetParamInfo().SetUnit("min");
  first.BeginCapture();
  EXPECT_EQ(s.TakeLog(), "");
  EXPECT_FALSE(s.viewer.IsCaptured());
  second.SetValue(8);
  EXPECT_EQ(s.TakeLog(), "[8 ms]");
}

TEST(CParamTextViewer, CaptureIsTheParameters)
{
  CCaptureParam param;
  STextViewer s(param);
  param.BeginCapture();
  EXPECT_TRUE(s.viewer.IsCaptured());
  param.EndCapture();
  EXPECT_FALSE(s.viewer.IsCaptured());
  EXPECT_EQ(s.TakeLog(), "BE");
}


TEST(CParamTextViewer, AValueChangeAllocatesNothingForItsText)
{
  CCaptureParam param;
  ConfigureTextParam(param, 2, 0.0f, 100000.0f, 1.0f, "Hz");
  CParamTextViewer viewer(param);
  for (float value : {2.0f, 400.0f, 99999.5f, 3.0f})
  {
    SCOPED_TRACE(value);
    // Starts after the viewer and the trace message exist, so that only allocations made during
    // SetValue are counted. The values go from short to long and back, which makes the text grow
    // to "99999.50 Hz" and shrink again.
    Tessel::Testing::CAllocationCounter counter;
    param.SetValue(value);
    EXPECT_EQ(0u, counter.GetCount());
  }
  EXPECT_EQ(std::string("3.00 Hz"), viewer.GetValue());
}

TEST(CParamTextViewer, ItsOpenedConverterReformatsTheTextAtOnce)
{
  CCaptureParam param;
  ConfigureTextParam(param, 2, 0.0f, 10.0f, 2.5f, "dB");
  STextViewer viewer(param);
  // The info's own text does not use the converter's number format: the
  // text stays, and nobody is told.
  viewer.viewer.GetConverter().SetFormat("%.3f");
  // This template does use the number format, so the "%.3f" set before takes effect now and 2.5
  // reads 2.500. The log holds one event for the two calls.
  viewer.viewer.GetConverter().SetTemplate("{value} {unit}");
  EXPECT_EQ("[2.500 dB]", viewer.TakeLog());
}
