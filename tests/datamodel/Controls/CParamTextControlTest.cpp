/*
 * Types text into a control that edits a capture parameter, then checks the number the parameter
 * ends up with and the texts shown on the way. The fixture sets up the parameter's info before it
 * adds the logging listener, so its log starts empty. A table runs each input on a fresh fixture,
 * and a second test checks that gestures and edits reach whichever parameter is connected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "datamodel/Controls/CParamTextControl.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Controls;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// A parameter from -20 to 20 dB at 0, edited by a control that logs the
// text it shows at each text-changed event.
struct STextControlFixture
{
  STextControlFixture()
  {
    CParamInfo& info = param.GetParamInfo();
    info.SetMin(-20);
    info.SetMax(20);
    info.SetUnit("dB");
    control.GetValueChangedEvent().AddListener(changed);
  }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CCaptureParam param;
  // Built from param, so param has to be declared first: members are initialised in declaration
  // order.
  CParamTextControl control{param};
  std::string log;
  CFunctionCommand changed{[this] { log += std::string("[") + control.GetValue() + "]"; }};
};

} // namespace

TEST(CParamTextControl, TypedTextSetsTheLimitedNumberOrRestoresTheText)
{
  struct SCase
  {
    const char* typed;
    float value;
    const char* events;
  };
  // The parameter starts at 0. Rejected text is shown as typed in one event and replaced by the
  // formatted value in a second. Accepted numbers that change the value also give two events, but
  // both already show the formatted text.
  const SCase cases[] = {
    {"12", 12, "[12.00 dB][12.00 dB]"},
    {"12 dB", 12, "[12.00 dB][12.00 dB]"},
    {"  7.5", 7.5f, "[7.50 dB][7.50 dB]"},
    {"3,5", 3, "[3.00 dB][3.00 dB]"},        // the "C" locale's decimal point only
    {"0x10", 16, "[16.00 dB][16.00 dB]"},
    {"-999", -20, "[-20.00 dB][-20.00 dB]"}, // limited to the range
    {"1e300", 20, "[20.00 dB][20.00 dB]"},   // beyond the float range
    {"-inf", -20, "[-20.00 dB][-20.00 dB]"},
    {"0.00 dB", 0, "[0.00 dB]"},             // no change, same text: once
    {"abc", 0, "[abc][0.00 dB]"},
    {"", 0, "[][0.00 dB]"},
    {nullptr, 0, "[][0.00 dB]"},
    {"nan", 0, "[nan][0.00 dB]"},            // not a number: no value
    {"nanometre", 0, "[nanometre][0.00 dB]"},
  };
  for (const SCase& c : cases)
  {
    STextControlFixture f;
    f.control.SetValue(c.typed);
    const char* typed = c.typed != nullptr ? c.typed : "(null)";
    EXPECT_EQ(f.param.GetValue(), c.value) << typed;
    EXPECT_EQ(f.TakeLog(), c.events) << typed;
  }
}

TEST(CParamTextControl, GestureAndConnectionAreTheEditedParameters)
{
  CCaptureParam other;
  STextControlFixture f;
  f.control.BeginCapture();
  EXPECT_TRUE(f.param.IsCaptured());
  EXPECT_TRUE(f.control.IsCaptured());
  f.control.EndCapture();
  EXPECT_FALSE(f.param.IsCaptured());

  other.GetParamInfo().SetMax(5);
  f.control.Connect(other);
  CParamTextControl::EditedParam& edited = other;
  EXPECT_EQ(&f.control.GetEditedParam(), &edited);
  // This info was given no unit, yet the space before the unit stays in the text.
  EXPECT_EQ(f.TakeLog(), "[0.00 ]");
  // 9 is above the new maximum of 5, so 5 is stored, and only in the newly connected parameter.
  f.control.SetValue("9");
  EXPECT_EQ(other.GetValue(), 5.0f);
  EXPECT_EQ(f.param.GetValue(), 0.0f);
  EXPECT_STREQ(f.control.GetValue(), "5.00 ");
}
