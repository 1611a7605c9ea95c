/*
 * Checks the read-only wrapper, which turns a target's getter into a published value and passes on
 * the target's events. A read goes to the getter and is converted to a float, or kept as a pointer
 * for texts; without a target, or after Disconnect, it gives the info's default. Relays subscribed
 * to the target's providers set the capture flag and then notify the wrapper's own listeners, so a
 * log entry shows the new state. Disconnect and destruction take those relays off the target
 * again, which the tests follow through listener counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "binding/TConstCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CStringInfo.h"
#include "foundation/System/CMTEventProvider.h"
#include "tests/binding/CaptureValueWrapperFixtures.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;

namespace {

template <typename Value>
using TParamWrapper = TConstCaptureValueWrapper<STarget, IConstParamInfo, CParamInfo, Value>;
using CStringWrapper = TConstCaptureValueWrapper<STarget, IConstStringInfo, CStringInfo, const char*>;

// A parameter wrapper over the target's float, following all three events.
struct ConstWrapperTest : ::testing::Test
{
  // The order of these members matters: they are destroyed in reverse, so the listener leaves the
  // wrapper first, and the wrapper then takes its relays off a target that still exists.
  STarget target;
  TParamWrapper<float> wrapper{&target, &STarget::GetFloat, &target.valueChanged, &target.captureBegin,
                               &target.captureEnd};
  std::string log;
  CWrapperLog listener{wrapper, wrapper, log};
};

} // namespace

TEST(TConstCaptureValueWrapper, ReadsEveryPropertyKindAsAFloat)
{
  struct SCase
  {
    const char* name;
    std::function<void(STarget&)> set;
    std::function<float(STarget&)> read;
    float expected;
  };
  // Makes a reading function from a getter. The value type is deduced from what the getter
  // returns, EMode for GetMode for instance, and a wrapper without providers is built for the one
  // read.
  const auto reader = [](auto getter) {
    return [getter](STarget& t) {
      using Value = decltype((t.*getter)());
      return TParamWrapper<Value>(&t, getter, nullptr, nullptr, nullptr).GetValue();
    };
  };
  const auto readFloat = reader(&STarget::GetFloat);
  const auto readInt = reader(&STarget::GetInt);
  const auto readBool = reader(&STarget::GetBool);
  const auto readMode = reader(&STarget::GetMode);
  // 16777217 is 2^24 + 1, which no float can hold; it lies midway between two floats and rounds to
  // the even one, 16777216. TopBit is 0x80000000, so it reads as 2147483648 through the
  // enumeration's unsigned type, where a detour through int would make it negative.
  const std::vector<SCase> cases = {
    {"float as it is", [](STarget& t) { t.f = -2.75f; }, readFloat, -2.75f},
    {"bool true", [](STarget& t) { t.b = true; }, readBool, 1.0f},
    {"bool false", [](STarget& t) { t.b = false; }, readBool, 0.0f},
    {"negative int", [](STarget& t) { t.i = -5; }, readInt, -5.0f},
    {"int beyond float precision, nearest float", [](STarget& t) { t.i = 16777217; }, readInt, 16777216.0f},
    {"lowest int", [](STarget& t) { t.i = INT32_MIN; }, readInt, -2147483648.0f},
    {"enumeration", [](STarget& t) { t.mode = EMode::Fast; }, readMode, 3.0f},
    {"enumeration with the top bit, unsigned", [](STarget& t) { t.mode = EMode::TopBit; }, readMode, 2147483648.0f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    STarget target;
    c.set(target);
    EXPECT_EQ(c.read(target), c.expected);
  }
}

TEST(TConstCaptureValueWrapper, ReadsTheTargetEveryTimeAndFallsBackToTheInfoDefault)
{
  STarget target;
  // Built without any provider, as the 3D viewer's texts are.
  TParamWrapper<int> wrapper(&target, &STarget::GetInt, nullptr, nullptr, nullptr);
  // An int getter cannot yield 0.5, so reading it back below proves that the value comes from the
  // info.
  wrapper.GetConfigurableInfo().SetDefault(0.5f);
  std::string log;
  CWrapperLog listener(wrapper, wrapper, log);

  target.i = 7;
  EXPECT_EQ(wrapper.GetValue(), 7.0f);
  target.i = 8;
  EXPECT_EQ(wrapper.GetValue(), 8.0f) << "nothing is cached";
  wrapper.Disconnect();
  target.i = 9;
  EXPECT_EQ(wrapper.GetValue(), 0.5f);
  EXPECT_EQ(log, "") << "a wrapper without providers never fires";

  TParamWrapper<int> withoutTarget(nullptr, &STarget::GetInt, nullptr, nullptr, nullptr);
  EXPECT_EQ(withoutTarget.GetValue(), 0.0f) << "the new info's default";
}

TEST(TConstCaptureValueWrapper, StringWrapperGivesTheGettersPointerOrTheInfoText)
{
  STarget target;
  CStringWrapper connected(&target, &STarget::GetText, nullptr, nullptr, nullptr);
  const char* const text = "Mesa";
  target.text = text;
  // EXPECT_EQ compares the two addresses, whereas EXPECT_STREQ further down compares the text.
  EXPECT_EQ(connected.GetValue(), text) << "the very pointer, not a copy";
  target.text = nullptr;
  // The info's text replaces a missing target, not a null answer from a connected one.
  EXPECT_EQ(connected.GetValue(), nullptr) << "a null text is passed on";

  CStringWrapper alone(nullptr, &STarget::GetText, nullptr, nullptr, nullptr);
  ASSERT_NE(alone.GetValue(), nullptr);
  EXPECT_STREQ(alone.GetValue(), "");
  CStringInfo configured;
  configured.SetName("Renderer");
  configured.SetDefault("unknown");
  // Takes over name and default together; with no target behind the wrapper, the default is then
  // what GetValue returns.
  alone.GetConfigurableInfo().CopyFrom(configured);
  EXPECT_STREQ(alone.GetValue(), "unknown");
  EXPECT_STREQ(alone.GetInfo().GetName(), "Renderer");
  EXPECT_EQ(&alone.GetObjectInfo(), static_cast<IConstObjectInfo*>(&alone.GetInfo()));
}

TEST(TConstCaptureValueWrapper, NewInfoIsAnEmptyContinuousParameterInfo)
{
  TParamWrapper<float> wrapper(nullptr, &STarget::GetFloat, nullptr, nullptr, nullptr);
  const IConstParamInfo& info = wrapper.GetInfo();
  EXPECT_EQ(info.GetType(), 2);
  EXPECT_EQ(info.GetMin(), 0.0f);
  EXPECT_EQ(info.GetMax(), 0.0f);
  EXPECT_EQ(info.GetDefault(), 0.0f);
  EXPECT_NE(info.GetValueToText(), nullptr);
  // The cast turns the parameter info's address into that of its object info base, so that both
  // sides point to the same part of one object.
  EXPECT_EQ(&wrapper.GetObjectInfo(), static_cast<IConstObjectInfo*>(&wrapper.GetInfo()));
  EXPECT_FALSE(wrapper.IsCaptured());
}

TEST_F(ConstWrapperTest, RelaysTheTargetsEventsSettingTheFlagBeforeNotifying)
{
  target.valueChanged.Notify();
  EXPECT_EQ(Take(log), "=0");
  target.captureBegin.Notify();
  target.captureBegin.Notify();
  EXPECT_EQ(Take(log), "[1[1") << "two begins, two notifications";
  EXPECT_TRUE(wrapper.IsCaptured());
  // The flag is not a count of open gestures: after two begins the first end already clears it,
  // hence "]0" both times.
  target.captureEnd.Notify();
  target.captureEnd.Notify();
  EXPECT_EQ(Take(log), "]0]0") << "an end while not capturing is still relayed";
  EXPECT_FALSE(wrapper.IsCaptured());
}

TEST_F(ConstWrapperTest, DisconnectIsFinalSilentAndHarmlessTwice)
{
  // Opens a gesture, so that Disconnect below has a set flag to clear; its "[1" is taken out of
  // the log.
  target.captureBegin.Notify();
  Take(log);
  wrapper.GetConfigurableInfo().SetDefault(0.5f);
  // Unlike the default of 0.5, so a read that still reached the target would show.
  target.f = 3.0f;

  wrapper.Disconnect();
  EXPECT_FALSE(wrapper.IsCaptured());
  EXPECT_EQ(Take(log), "") << "no capture end for the gesture cut off";
  EXPECT_EQ(wrapper.GetValue(), 0.5f);
  // The relays are really gone from the target's providers, not just muted.
  EXPECT_EQ(target.valueChanged.GetListenerCount(), 0);
  EXPECT_EQ(target.captureBegin.GetListenerCount(), 0);
  EXPECT_EQ(target.captureEnd.GetListenerCount(), 0);
  target.valueChanged.Notify();
  target.captureBegin.Notify();
  target.captureEnd.Notify();
  EXPECT_EQ(Take(log), "") << "the former target reaches nobody";

  wrapper.Disconnect();
  EXPECT_EQ(wrapper.GetValue(), 0.5f);
  // The wrapper's listeners stay subscribed to its own providers.
  wrapper.OnTargetValueChanged();
  // Calling the relay's handler directly shows that the wrapper can still notify its own listeners
  // after Disconnect.
  EXPECT_EQ(Take(log), "=0");
}

TEST(TConstCaptureValueWrapper, DestructionRemovesTheRelaysFromTheTargetsProviders)
{
  STarget target;
  CCountingEventProvider other;
  {
    TParamWrapper<float> wrapper(&target, &STarget::GetFloat, &target.valueChanged, &target.captureBegin,
                                 &target.captureEnd);
    // Construction subscribes one relay to each provider it is given.
    EXPECT_EQ(target.valueChanged.GetListenerCount(), 1);
    EXPECT_EQ(target.captureBegin.GetListenerCount(), 1);
    EXPECT_EQ(target.captureEnd.GetListenerCount(), 1);
  }
  EXPECT_EQ(target.valueChanged.GetListenerCount(), 0);
  EXPECT_EQ(target.captureBegin.GetListenerCount(), 0);
  EXPECT_EQ(target.captureEnd.GetListenerCount(), 0);
  target.valueChanged.Notify(); // would reach a destroyed relay

  {
    // Disconnected first: destruction removes nothing more, not even a
    // listener of someone else.
    CCall unrelated([] {});
    other.AddListener(unrelated);
    TParamWrapper<float> wrapper(&target, &STarget::GetFloat, &other, nullptr, nullptr);
    wrapper.Disconnect();
    wrapper.Disconnect();
    // The provider held two listeners, the unrelated one and the relay. The first Disconnect
    // removed the relay and the second found nothing to remove, which leaves one.
    EXPECT_EQ(other.GetListenerCount(), 1);
    // The provider outlives this block and the listener does not, so it has to be removed here.
    other.RemoveListener(&unrelated);
  }
}

TEST(TConstCaptureValueWrapper, PublishesAParameterInfosLimitFollowingItsChangeEvent)
{
  // The target hands out only the IEventProvider interface.
  CParamInfo info(2, -20.0f, 20.0f, 0.0f, "Gain");
  TConstCaptureValueWrapper<IConstParamInfo, IConstParamInfo, CParamInfo, float, Core::IEventProvider> max(
    &info, &IConstParamInfo::GetMax, &info.GetChangeEvent(), nullptr, nullptr);
  std::string log;
  CWrapperLog listener(max, max, log);

  EXPECT_EQ(max.GetValue(), 20.0f);
  // The change is made on the info itself, past the wrapper. The info's event brings the news, and
  // the next read fetches 12 from the getter.
  info.SetMax(12.0f);
  EXPECT_EQ(max.GetValue(), 12.0f);
  EXPECT_EQ(Take(log), "=0");
  max.Disconnect();
}

TEST(TConstCaptureValueWrapper, RelaysAThreadSafeTargetProvider)
{
  struct SLockedTarget
  {
    int GetChannel() const { return 4; }
    System::CMTEventProvider changed;
  } target;
  // Here the provider type is the concrete thread-safe class; the test before this one names the
  // interface.
  TConstCaptureValueWrapper<SLockedTarget, IConstParamInfo, CParamInfo, int, System::CMTEventProvider> wrapper(
    &target, &SLockedTarget::GetChannel, &target.changed, nullptr, nullptr);
  std::string log;
  CWrapperLog listener(wrapper, wrapper, log);

  target.changed.Notify();
  EXPECT_EQ(Take(log), "=0");
  EXPECT_EQ(wrapper.GetValue(), 4.0f);
}

TEST(TConstCaptureValueWrapper, ReadsAndRelaysAllocateNothing)
{
  STarget target;
  TParamWrapper<EMode> wrapper(&target, &STarget::GetMode, &target.valueChanged, &target.captureBegin,
                               &target.captureEnd);
  int notified = 0;
  CCall count([&] { ++notified; });
  wrapper.GetValueChangedEvent().AddListener(count);
  wrapper.GetCaptureBeginEvent().AddListener(count);
  wrapper.GetCaptureEndEvent().AddListener(count);

  float sum = 0.0f;
  {
    // Subscribing is done before the counter starts, so the loop's reads and relays are measured
    // alone.
    const Tessel::Testing::CAllocationCounter counter;
    for (int n = 0; n < 4; ++n)
    {
      // Adding up the reads puts their results to use; the mode stays Off, so the sum has to be 0.
      sum += wrapper.GetValue();
      target.valueChanged.Notify();
      target.captureBegin.Notify();
      target.captureEnd.Notify();
    }
    EXPECT_EQ(counter.GetCount(), 0u);
  }
  // Four rounds of three events, each relayed once.
  EXPECT_EQ(notified, 12);
  EXPECT_EQ(sum, 0.0f);
  // The listener is destroyed before the wrapper and must not stay subscribed to it.
  wrapper.GetValueChangedEvent().RemoveListener(&count);
  wrapper.GetCaptureBeginEvent().RemoveListener(&count);
  wrapper.GetCaptureEndEvent().RemoveListener(&count);
}
