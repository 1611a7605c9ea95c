/*
 * Tests the bindings that present one field of a setting, a flag or a parameter as a float. A
 * write converts the float to the field's type and stores it; a read converts back. Bindings to
 * settings and flags announce writes and gestures themselves, whether or not the target changed,
 * while the relay binding leaves that to the parameter's own events. Disconnecting cuts a binding
 * from its target, after which it reads the default of its info.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/Plugin/CAutomationSetting.h"
#include "audio/Plugin/CMIDICCSetting.h"
#include "datamodel/CBool.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/TICaptureObjectWrapper.h"
#include "editor/Settings/CEnabledBinding.h"
#include "editor/Settings/CFlagBinding.h"
#include "editor/Settings/CMIDICCCurveBinding.h"
#include "editor/Settings/CMIDICCLimitBinding.h"
#include "editor/Settings/CMIDICCNumberBinding.h"
#include "editor/Settings/CParamRelayBinding.h"
#include "math/EParamValueCurve.h"
#include "tests/binding/CaptureValueWrapperFixtures.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/FloatLimits.h"

using namespace Tessel;
using namespace Tessel::Audio::Plugin;
using DataModel::CBool;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::EParamValueCurve;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::ParamValueCurveLabels;
using DataModel::Testing::CWrapperLog;
using Tessel::Testing::CFunctionCommand;

namespace {

using Binding = DataModel::TICaptureObjectWrapper<float, IConstParamInfo>;

using Tessel::Testing::kNaN;
using Tessel::Testing::kInf;

// The infos the settings pages give their bindings.
const CParamInfo kInputChannelInfo(1, 0.0f, 16.0f, 0.0f);
// The arguments are type, minimum, maximum and default; an output channel starts at 1 and defaults
// to 1, where the input channel has 0 for both.
const CParamInfo kOutputChannelInfo(1, 1.0f, 16.0f, 1.0f);
const CParamInfo kControllerInfo(1, 0.0f, 127.0f, 65.0f);
const CParamInfo kResponseInfo(1, 0.0f, 12.0f, 6.0f);
const CParamInfo kFlagInfo(0, 0.0f, 1.0f, 0.0f);

// Counts the notifications of one event provider while it lives.
class CCount
{
public:
  // The listener is a member of this object, registered by address, so the counter must not be
  // copied and the event has to outlive it.
  explicit CCount(Core::IEventProvider& event) : m_event(event) { m_event.AddListener(m_command); }
  CCount(const CCount&) = delete;
  CCount& operator=(const CCount&) = delete;
  ~CCount() { m_event.RemoveListener(&m_command); }

  int count = 0;

private:
  Core::IEventProvider& m_event;
  CFunctionCommand m_command{[this] { ++count; }};
};

} // namespace

TEST(SettingFieldBindings, NumberAndCurveWritesAreTruncatedToAnIntUnchecked)
{
  // The values double as indexes into the fields array below, so the order of both must match.
  enum EField
  {
    kChannel,
    kController,
    kCurve
  };
  struct SCase
  {
    const char* name;
    EField field;
    float written;
    int stored;
    const char* label; // of a curve
  };
  // Truncation goes toward zero: 3.9 gives 3 and -0.5 gives 0. Converting NaN or a float too large
  // for an int is undefined in C++, so the binding has to treat 1e20, -infinity and NaN separately
  // to give these results.
  const std::vector<SCase> cases = {
    {"channel 3.9 truncated", kChannel, 3.9f, 3, nullptr},
    {"channel -0.5 truncated toward zero", kChannel, -0.5f, 0, nullptr},
    {"channel beyond the info's range is stored", kChannel, 200.0f, 200, nullptr},
    {"channel 1e20 saturates", kChannel, 1e20f, INT_MAX, nullptr},
    {"channel -infinity saturates", kChannel, -kInf, INT_MIN, nullptr},
    {"channel NaN gives 0", kChannel, kNaN, 0, nullptr},
    {"controller 64.99 truncated", kController, 64.99f, 64, nullptr},
    {"curve 12.7", kCurve, 12.7f, 12, "Slow 5"},
    {"curve 6", kCurve, 6.0f, 6, "Linear"},
    {"curve 0.9", kCurve, 0.9f, 0, "Fast 5"},
    {"curve NaN", kCurve, kNaN, 0, "Fast 5"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A valid curve index that no case expects as its result, so a field that still holds 9 is
    // known to be untouched.
    constexpr int kBefore = 9;
    CMIDICCSetting setting;
    setting.SetChannel(kBefore);
    setting.SetNumber(kBefore);
    setting.SetCurve(static_cast<EParamValueCurve>(kBefore));
    std::unique_ptr<Binding> binding;
    if (c.field == kCurve)
      binding = std::make_unique<CMIDICCCurveBinding>(setting, kResponseInfo);
    else
      binding = std::make_unique<CMIDICCNumberBinding>(
        setting, c.field == kChannel ? CMIDICCNumberBinding::kChannel : CMIDICCNumberBinding::kController,
        kInputChannelInfo);

    // Both number fields were given the input channel's info with its maximum of 16; 64 and 200
    // are stored all the same, so the info's range does not limit a write.
    binding->SetValue(c.written);

    const int fields[] = {setting.GetChannel(), setting.GetNumber(), static_cast<int>(setting.GetCurve())};
    // After a write to the controller, for example, channel and curve must still be 9.
    for (int field = kChannel; field <= kCurve; ++field)
      EXPECT_EQ(fields[field], field == c.field ? c.stored : kBefore) << "field " << field;
    EXPECT_EQ(binding->GetValue(), static_cast<float>(c.stored));
    if (c.label != nullptr)
    {
      EXPECT_STREQ(ParamValueCurveLabels[fields[kCurve]], c.label);
    }
  }
}

// The flag, the enabled state of both setting kinds: true exactly for a
// number other than 0; read back as 1 or 0.
TEST(SettingFieldBindings, FlagsAreTrueForAnyNumberButZero)
{
  struct SCase
  {
    const char* name;
    float written;
    bool stored;
  };
  // NaN compares unequal to 0, so a plain test for != 0 would turn the flag on; it has to be
  // excluded separately. -0 equals 0 and is off.
  const std::vector<SCase> cases = {
    {"1", 1.0f, true},        {"0.5", 0.5f, true}, {"-1", -1.0f, true},   {"1e20", 1e20f, true},
    {"infinity", kInf, true}, {"0", 0.0f, false},  {"-0", -0.0f, false}, {"NaN", kNaN, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Each target starts as the opposite of the expected result, so a write that does nothing is
    // caught.
    CBool flag(!c.stored);
    CMIDICCSetting midi;
    midi.SetEnabled(!c.stored);
    CAutomationSetting automation;
    automation.SetEnabled(!c.stored);
    CFlagBinding flagBinding(flag, kFlagInfo);
    CEnabledBinding midiBinding(midi, kFlagInfo);
    CEnabledBinding automationBinding(automation, kFlagInfo);

    flagBinding.SetValue(c.written);
    midiBinding.SetValue(c.written);
    automationBinding.SetValue(c.written);

    EXPECT_EQ(flag.GetValue(), c.stored);
    EXPECT_EQ(midi.IsEnabled(), c.stored);
    EXPECT_EQ(automation.IsEnabled(), c.stored);
    const float read = c.stored ? 1.0f : 0.0f;
    EXPECT_EQ(flagBinding.GetValue(), read);
    EXPECT_EQ(midiBinding.GetValue(), read);
    EXPECT_EQ(automationBinding.GetValue(), read);
  }
}

TEST(SettingFieldBindings, LimitsPassEveryFloatUnchanged)
{
  const std::vector<float> values = {-2.5f, 0.0f, 1e20f, -kInf, kNaN};
  for (const float value : values)
  {
    SCOPED_TRACE(value);
    CMIDICCSetting setting;
    // Distinct start values show which limit was written: after the minimum is set, the maximum
    // must still be 8, even for 1e20, which leaves the minimum above the maximum.
    setting.SetMin(7.0f);
    setting.SetMax(8.0f);
    CMIDICCLimitBinding min(setting, CMIDICCLimitBinding::kMin, CParamInfo());
    CMIDICCLimitBinding max(setting, CMIDICCLimitBinding::kMax, CParamInfo());

    min.SetValue(value);
    EXPECT_EQ(setting.GetMax(), 8.0f);
    max.SetValue(value);

    for (const float stored : {setting.GetMin(), setting.GetMax(), min.GetValue(), max.GetValue()})
    {
      EXPECT_TRUE(std::isnan(value) ? std::isnan(stored) : stored == value) << stored;
    }
  }
}

// The setting's own event fires on a real change only; the binding, which
// does not follow it, announces every write.
TEST(SettingFieldBindings, EveryWriteIsAnnouncedWhileTheSettingFiresOnChangesOnly)
{
  struct SCase
  {
    const char* name;
    std::function<std::unique_ptr<Binding>(CMIDICCSetting&)> make;
    float value;
  };
  using CNumber = CMIDICCNumberBinding;
  using CLimit = CMIDICCLimitBinding;
  // Each value differs from that of a new setting, such as curve 2 against the linear 6, so the
  // first write is a real change and the second is not.
  const std::vector<SCase> cases = {
    {"channel",
     [](CMIDICCSetting& s) { return std::make_unique<CNumber>(s, CNumber::kChannel, kInputChannelInfo); }, 5.0f},
    {"controller",
     [](CMIDICCSetting& s) { return std::make_unique<CNumber>(s, CNumber::kController, kControllerInfo); }, 70.0f},
    {"curve", [](CMIDICCSetting& s) { return std::make_unique<CMIDICCCurveBinding>(s, kResponseInfo); }, 2.0f},
    {"minimum", [](CMIDICCSetting& s) { return std::make_unique<CLimit>(s, CLimit::kMin, CParamInfo()); }, 0.25f},
    {"enabled", [](CMIDICCSetting& s) { return std::make_unique<CEnabledBinding>(s, kFlagInfo); }, 1.0f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CMIDICCSetting setting;
    const std::unique_ptr<Binding> binding = c.make(setting);
    std::string heard;
    // The log writes = for a value, [ for the start and ] for the end of a gesture, each followed
    // by 1 or 0 for whether the binding is captured at that moment.
    CWrapperLog heardLog(*binding, *binding, heard);
    CCount settingChanged(setting.GetSettingChangedEvent());

    binding->SetValue(c.value);
    binding->SetValue(c.value);

    EXPECT_EQ(heard, "=0=0");
    EXPECT_EQ(settingChanged.count, 1);
  }
}

// A gesture on a binding without capture members is the binding's own.
TEST(SettingFieldBindings, GesturesOnASettingBindingOnlyToggleItsOwnState)
{
  CMIDICCSetting setting;
  CMIDICCNumberBinding binding(setting, CMIDICCNumberBinding::kChannel, kInputChannelInfo);
  std::string heard;
  CWrapperLog heardLog(binding, binding, heard);
  CCount settingChanged(setting.GetSettingChangedEvent());

  // The repeated calls change no state and are not heard: four calls give one start and one end.
  binding.BeginCapture();
  binding.BeginCapture();
  binding.EndCapture();
  binding.EndCapture();

  EXPECT_EQ(heard, "[1]0");
  EXPECT_EQ(settingChanged.count, 0);
}

// Each binding takes the info it is given; once disconnected it reads that
// info's default, leaves the setting alone and only notifies.
TEST(SettingFieldBindings, DisconnectedBindingsReadTheirInfosDefault)
{
  struct SCase
  {
    const char* name;
    const CParamInfo& info;
    std::function<std::unique_ptr<Binding>(CMIDICCSetting&, CBool&, const CParamInfo&)> make;
  };
  // Makes a factory for either number field. The field is captured by copy because the factory is
  // called after this lambda has returned.
  const auto number = [](CMIDICCNumberBinding::EField field) {
    return [field](CMIDICCSetting& s, CBool&, const CParamInfo& info) {
      return std::unique_ptr<Binding>(std::make_unique<CMIDICCNumberBinding>(s, field, info));
    };
  };
  const std::vector<SCase> cases = {
    {"MIDI input channel", kInputChannelInfo, number(CMIDICCNumberBinding::kChannel)},
    {"MIDI output channel", kOutputChannelInfo, number(CMIDICCNumberBinding::kChannel)},
    {"controller", kControllerInfo, number(CMIDICCNumberBinding::kController)},
    {"response", kResponseInfo,
     [](CMIDICCSetting& s, CBool&, const CParamInfo& info) -> std::unique_ptr<Binding> {
       return std::make_unique<CMIDICCCurveBinding>(s, info);
     }},
    {"use-global flag", kFlagInfo,
     [](CMIDICCSetting&, CBool& flag, const CParamInfo& info) -> std::unique_ptr<Binding> {
       return std::make_unique<CFlagBinding>(flag, info);
     }},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CMIDICCSetting setting;
    // The three 3s add up to 9; a write of 10 that still reached one field would make the sum 16.
    // None of the infos' defaults is 3, and the flag is on while its default is 0, so reading the
    // default cannot be mistaken for reading the target.
    setting.SetChannel(3);
    setting.SetNumber(3);
    setting.SetCurve(static_cast<EParamValueCurve>(3));
    CBool flag(true);
    const std::unique_ptr<Binding> binding = c.make(setting, flag, c.info);
    const IConstParamInfo& info = binding->GetInfo();
    EXPECT_EQ(info.GetType(), c.info.GetType());
    EXPECT_EQ(info.GetMin(), c.info.GetMin());
    EXPECT_EQ(info.GetMax(), c.info.GetMax());
    std::string heard;
    CWrapperLog heardLog(*binding, *binding, heard);
    CCount settingChanged(setting.GetSettingChangedEvent());
    // The gesture is still open at Disconnect, which ends it without a notice: no ] is heard, and
    // the write that follows gives =0.
    binding->BeginCapture();

    binding->Disconnect();
    EXPECT_EQ(binding->GetValue(), c.info.GetDefault());
    EXPECT_FALSE(binding->IsCaptured());
    binding->SetValue(10.0f);

    EXPECT_EQ(heard, "[1=0");
    EXPECT_EQ(settingChanged.count, 0);
    EXPECT_EQ(setting.GetChannel() + setting.GetNumber() + static_cast<int>(setting.GetCurve()), 9);
    EXPECT_TRUE(flag.GetValue());
  }
}

namespace {

// The parameter of an "All Parameters " column: integer 0..16, default 2.
class RelayBinding : public testing::Test
{
protected:
  RelayBinding()
  {
    m_param.GetParamInfo().SetType(1);
    m_param.GetParamInfo().SetMax(16.0f);
    m_param.GetParamInfo().SetDefault(2.0f);
    // Set after the maximum, because the parameter clamps what it is given. The value 4 differs
    // from the default 2, so a test can tell which of them a binding reads.
    m_param.SetValue(4.0f);
  }

  CCaptureParam m_param;
};

} // namespace

TEST_F(RelayBinding, TakesTheParametersInfoAndValue)
{
  CParamRelayBinding binding(m_param);
  EXPECT_EQ(binding.GetInfo().GetType(), 1);
  EXPECT_EQ(binding.GetInfo().GetMax(), 16.0f);
  EXPECT_EQ(binding.GetInfo().GetDefault(), 2.0f);
  EXPECT_EQ(binding.GetValue(), 4.0f);
}

// Whoever makes a change or a gesture, the binding's listeners hear it once,
// through the parameter's own events; what the parameter ignores is not
// heard.
TEST_F(RelayBinding, HearsEachChangeAndGestureOnceWhoeverMadeIt)
{
  CParamRelayBinding binding(m_param);
  std::string heard;
  CWrapperLog heardLog(binding, binding, heard);

  binding.BeginCapture();
  EXPECT_TRUE(m_param.IsCaptured());
  EXPECT_EQ(heard, "[1");
  binding.SetValue(5.0f);
  EXPECT_EQ(m_param.GetValue(), 5.0f);
  binding.SetValue(5.0f); // equal: ignored by the parameter
  binding.SetValue(kNaN);
  binding.SetValue(99.0f); // clamped by the parameter, not the binding
  EXPECT_EQ(m_param.GetValue(), 16.0f);
  EXPECT_EQ(binding.GetValue(), 16.0f);
  binding.EndCapture();
  EXPECT_FALSE(m_param.IsCaptured());
  // Heard are the start, the write of 5, the clamped write of 99 and the end; the equal write and
  // NaN are not. If the binding also announced its own writes, entries would be doubled.
  EXPECT_EQ(heard, "[1=1=1]0");

  heard.clear();
  // The same kind of sequence made on the parameter itself has to reach the binding's listeners in
  // the same way.
  m_param.BeginCapture();
  m_param.SetValue(7.0f);
  m_param.EndCapture();
  EXPECT_EQ(heard, "[1=1]0");
  EXPECT_EQ(binding.GetValue(), 7.0f);
}

// The relays leave the parameter's events with the binding: whatever the
// parameter does afterwards reaches no freed or disconnected binding
// (AddressSanitizer reports a relay left behind).
TEST_F(RelayBinding, LeavesTheParametersEventsWhenDestroyedOrDisconnected)
{
  // Destroyed at once, so the parameter's events below would run into freed memory if a relay were
  // still registered.
  auto destroyed = std::make_unique<CParamRelayBinding>(m_param);
  destroyed.reset();
  CParamRelayBinding disconnected(m_param);
  std::string heard;
  CWrapperLog heardLog(disconnected, disconnected, heard);
  disconnected.BeginCapture();
  disconnected.Disconnect();

  m_param.SetValue(9.0f);
  m_param.EndCapture();
  // This gesture belongs to the parameter alone; the EndCapture of the disconnected binding below
  // must not close it.
  m_param.BeginCapture();
  // Heard as =0, while the parameter keeps its 9.
  disconnected.SetValue(1.0f);
  disconnected.EndCapture();

  EXPECT_EQ(heard, "[1=0");
  EXPECT_EQ(m_param.GetValue(), 9.0f);
  EXPECT_TRUE(m_param.IsCaptured());
  // The default from the parameter's info, not the parameter's 9 or the 1 just written.
  EXPECT_EQ(disconnected.GetValue(), 2.0f);
}
