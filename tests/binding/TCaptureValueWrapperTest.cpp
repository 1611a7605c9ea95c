/*
 * Drives the read-write wrapper over small targets and compares what reaches the target with what
 * listeners hear. A write goes in as a float, is converted to the setter's type and is announced
 * by the wrapper itself or, where the target has a value-changed provider, by the target's event.
 * BeginCapture and EndCapture leave the flag to the target's events where both providers and
 * gesture members are given, and otherwise switch it themselves. Many checks compare a short text
 * log. Targets are declared before wrappers and wrappers before listeners, so that unsubscribing
 * on destruction finds the other side alive.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "binding/TCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Containers/ICount.h"
#include "foundation/Core/CEnable.h"
#include "foundation/System/CMTEventProvider.h"
#include "tests/binding/CaptureValueWrapperFixtures.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FloatLimits.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;

namespace {

// Value is what the getter returns and SetterValue what the setter takes. They are separate
// because they can differ: STarget hands out its mode as EMode but SetMode takes an int.
template <typename Value, typename SetterValue>
using TWrapper = TCaptureValueWrapper<STarget, IConstParamInfo, CParamInfo, Value, SetterValue>;

using Tessel::Testing::kNaN;
using Tessel::Testing::kInf;

// The interfaces a read-write wrapper answers through, all virtual.
static_assert(std::is_base_of_v<TConstCaptureValueWrapper<STarget, IConstParamInfo, CParamInfo, float>, CFloatWrapper>,
              "a read-write wrapper is a read-only wrapper of the same property");
static_assert(std::is_base_of_v<TICaptureObjectWrapper<float, IConstParamInfo>, CFloatWrapper>);
static_assert(std::is_base_of_v<TIConstCaptureObjectWrapper<float, IConstParamInfo>, CFloatWrapper>);
static_assert(std::is_base_of_v<Core::IDisconnect, CFloatWrapper>);

} // namespace

TEST(TCaptureValueWrapper, AnswersThroughEveryInterface)
{
  STarget target;
  // With no gesture members and no providers, the wrapper keeps the capture flag and sends the
  // notifications by itself.
  CFloatWrapper wrapper(&target, &STarget::GetFloat, &STarget::SetFloat, nullptr, nullptr, nullptr, nullptr,
                        nullptr);
  wrapper.GetConfigurableInfo().SetName("Opacity");
  std::string log;
  // Declared after the wrapper, so it is destroyed first and removes its listeners while the
  // wrapper's providers still exist.
  CWrapperLog listener(wrapper, wrapper, log);

  // Binding these references compiles only if each interface is an accessible and unambiguous
  // base. The is_base_of checks above cannot show that, as they also hold for a private or
  // ambiguous base.
  TICaptureObjectWrapper<float, IConstParamInfo>& object = wrapper;
  TIConstCaptureObject<float, IConstParamInfo>& readable = wrapper;
  Core::TIValue<float>& value = wrapper;
  Core::ICapture& capture = wrapper;
  Core::IConstCapture& constCapture = wrapper;
  Core::IValueChangedEventProvider& events = wrapper;
  Core::IDisconnect& disconnect = wrapper;

  value.SetValue(0.25f);
  EXPECT_EQ(target.f, 0.25f);
  EXPECT_EQ(readable.GetValue(), 0.25f);
  EXPECT_EQ(object.GetValue(), 0.25f);
  EXPECT_STREQ(readable.GetInfo().GetName(), "Opacity");
  // Both paths must lead to the one info the wrapper holds, hence the comparison of addresses.
  EXPECT_EQ(&object.GetObjectInfo(), &readable.GetObjectInfo());
  EXPECT_EQ(&events.GetValueChangedEvent(), &wrapper.GetValueChangedEvent());
  capture.BeginCapture();
  EXPECT_TRUE(constCapture.IsCaptured());
  EXPECT_EQ(&constCapture.GetCaptureEndEvent(), &wrapper.GetCaptureEndEvent());
  disconnect.Disconnect();
  EXPECT_FALSE(object.IsCaptured());
  // The digits are capture states, not values: the write of 0.25 came before the capture and gives
  // "=0", the begin gives "[1". Disconnect clears the flag without adding a "]".
  EXPECT_EQ(log, "=0[1");
}

TEST(TCaptureValueWrapper, WritesThePublishedFloatConvertedToTheSettersType)
{
  enum EKind
  {
    kFloat,
    kInt,
    kBool,
    kMode,
    kModeKind // a setter taking the enumeration itself (unsigned underneath)
  };
  struct SCase
  {
    const char* name;
    EKind kind;
    float written;
    // A double holds the int and unsigned limits exactly; a float would round INT_MAX, 2147483647,
    // up to 2147483648.
    double received; // as the setter received it
  };
  // In C++ converting a float that the integer type cannot hold, or a NaN, is undefined, so the
  // wrapper has to settle those cases before it casts. The boundary rows use neighbouring floats:
  // just below 2147483648 they lie 128 apart, so 2147483520 is the largest one that fits an int
  // and must arrive unchanged, while 2147483648 must become INT_MAX.
  const std::vector<SCase> cases = {
    {"float unchanged", kFloat, -2.75f, -2.75},
    {"float beyond any range, not clamped", kFloat, 1e30f, 1e30f},
    {"int truncated toward zero", kInt, 2.9f, 2},
    {"negative int truncated toward zero", kInt, -2.9f, -2},
    {"int far beyond its range saturates", kInt, 3e9f, INT_MAX},
    {"int first float beyond its range saturates", kInt, 2147483648.0f, INT_MAX},
    {"int last float within its range", kInt, 2147483520.0f, 2147483520.0},
    {"int lowest", kInt, -2147483648.0f, INT_MIN},
    {"int far below its range saturates", kInt, -3e9f, INT_MIN},
    {"int infinity saturates", kInt, kInf, INT_MAX},
    {"int minus infinity saturates", kInt, -kInf, INT_MIN},
    {"int not a number gives 0", kInt, kNaN, 0},
    {"bool from a half", kBool, 0.5f, 1},
    {"bool from minus one", kBool, -1.0f, 1},
    {"bool from zero", kBool, 0.0f, 0},
    {"bool from minus zero", kBool, -0.0f, 0},
    {"bool from not a number", kBool, kNaN, 0},
    {"enumeration truncated as an int", kMode, 1.7f, 1},
    {"enumeration beyond the int range saturates", kMode, 3e9f, INT_MAX},
    {"enumeration from not a number gives 0", kMode, kNaN, 0},
    {"enumeration setter: truncated as its underlying int", kModeKind, 3.9f, 3},
    {"enumeration setter: below its underlying type saturates", kModeKind, -1.5f, 0},
    {"enumeration setter: beyond its underlying type saturates", kModeKind, 1e20f, 4294967295.0},
    {"enumeration setter: not a number gives 0", kModeKind, kNaN, 0},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    STarget target;
    target.b = c.kind != kBool; // so that false is seen to arrive
    switch (c.kind)
    {
    case kFloat:
      // The wrapper is a temporary that is gone after this statement; the target outlives it and
      // keeps what the setter stored.
      TWrapper<float, float>(&target, &STarget::GetFloat, &STarget::SetFloat, nullptr, nullptr, nullptr, nullptr,
                             nullptr)
        .SetValue(c.written);
      EXPECT_EQ(target.f, static_cast<float>(c.received));
      break;
    case kInt:
      TWrapper<int, int>(&target, &STarget::GetInt, &STarget::SetInt, nullptr, nullptr, nullptr, nullptr, nullptr)
        .SetValue(c.written);
      EXPECT_EQ(target.i, static_cast<int>(c.received));
      break;
    case kBool:
      // Starts from the opposite of the expected value, so that a write that never arrives fails:
      // for 0.5f the target begins as false and has to become true.
      target.b = c.received == 0;
      TWrapper<bool, bool>(&target, &STarget::GetBool, &STarget::SetBool, nullptr, nullptr, nullptr, nullptr,
                           nullptr)
        .SetValue(c.written);
      EXPECT_EQ(target.b, c.received != 0);
      break;
    case kMode:
      TWrapper<EMode, int>(&target, &STarget::GetMode, &STarget::SetMode, nullptr, nullptr, nullptr, nullptr,
                           nullptr)
        .SetValue(c.written);
      EXPECT_EQ(static_cast<int>(target.mode), static_cast<int>(c.received));
      break;
    case kModeKind:
      // None of the rows for this setter expects Slow, so a lost write shows even where the
      // expected value is 0, which is also the mode of a new target.
      target.mode = EMode::Slow;
      TWrapper<EMode, EMode>(&target, &STarget::GetMode, &STarget::SetModeKind, nullptr, nullptr, nullptr, nullptr,
                             nullptr)
        .SetValue(c.written);
      // Compared as unsigned, because 4294967295 lies beyond the int range used for the rows
      // above.
      EXPECT_EQ(static_cast<std::uint32_t>(target.mode), static_cast<std::uint32_t>(c.received));
      break;
    }
  }
}

TEST(TCaptureValueWrapper, ReadsBackWhatTheTargetStored)
{
  STarget target;
  TWrapper<int, int> wrapper(&target, &STarget::GetInt, &STarget::SetInt, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
  wrapper.SetValue(2.9f);
  // The read goes back to the target's getter: the 2.9 that was written is not remembered, and the
  // stored int 2 comes back as 2.0.
  EXPECT_EQ(wrapper.GetValue(), 2.0f);
  wrapper.SetValue(-2.9f);
  EXPECT_EQ(wrapper.GetValue(), -2.0f);
}

TEST(TCaptureValueWrapper, AnnouncesAWriteItselfOnlyWhenTheTargetHasNoValueChangedProvider)
{
  STarget target;
  std::string log;
  {
    SCOPED_TRACE("no target provider: every write, equal or not");
    CFloatWrapper wrapper(&target, &STarget::GetFloat, &STarget::SetFloat, nullptr, nullptr, nullptr, nullptr,
                          nullptr);
    CWrapperLog listener(wrapper, wrapper, log);
    wrapper.SetValue(0.5f);
    // The same value again: the wrapper does not compare it with the old one, so a second "=0" is
    // due.
    wrapper.SetValue(0.5f);
    EXPECT_EQ(Take(log), "=0=0");
  }
  {
    SCOPED_TRACE("target provider: only when the target fires");
    CFloatWrapper wrapper(&target, &STarget::GetFloat, &STarget::SetFloat, nullptr, nullptr, &target.valueChanged,
                          nullptr, nullptr);
    CWrapperLog listener(wrapper, wrapper, log);
    // The setter runs, but the wrapper leaves the announcement to the target's provider. Were it
    // to announce as well, a target that fires from its setter would be heard twice for one write.
    wrapper.SetValue(0.75f);
    EXPECT_EQ(target.f, 0.75f);
    EXPECT_EQ(Take(log), "");
    target.valueChanged.Notify();
    EXPECT_EQ(Take(log), "=0");

    SCOPED_TRACE("after Disconnect: no setter, one notification per write");
    // The default differs from the target's 0.75 and from the 0.25 written below, so the last read
    // shows that the value now comes from the info. The writes after Disconnect are announced but
    // stored nowhere.
    wrapper.GetConfigurableInfo().SetDefault(0.125f);
    wrapper.Disconnect();
    wrapper.SetValue(0.25f);
    wrapper.SetValue(0.25f);
    EXPECT_EQ(target.f, 0.75f);
    EXPECT_EQ(Take(log), "=0=0");
    EXPECT_EQ(wrapper.GetValue(), 0.125f);
  }
  {
    SCOPED_TRACE("no target at all");
    // The member pointers are given although there is no target to call them on; the wrapper has
    // to test the target first.
    CFloatWrapper wrapper(nullptr, &STarget::GetFloat, &STarget::SetFloat, &STarget::Begin, &STarget::End, nullptr,
                          nullptr, nullptr);
    CWrapperLog listener(wrapper, wrapper, log);
    wrapper.SetValue(0.25f);
    wrapper.BeginCapture();
    wrapper.BeginCapture();
    wrapper.EndCapture();
    // The second begin finds the flag already set and adds nothing, so one end is enough to clear
    // it.
    EXPECT_EQ(Take(log), "=0[1]0") << "a plain capture flag";
    EXPECT_EQ(target.log, "");
  }
}

// A gesture played as a script: B and E call BeginCapture and EndCapture,
// b and e make the target fire its capture-begin and capture-end events, D
// disconnects. The log shows the target's gesture member calls, B() and E(),
// between the wrapper's notifications with the state its listeners see.
TEST(TCaptureValueWrapper, CaptureFollowsTheTargetOnlyWhenItHasProvidersAndMembers)
{
  struct SCase
  {
    const char* name;
    bool providers;
    bool members;
    const char* script;
    // The whole expected text, member calls and notifications together, in the order they happen.
    const char* log;
    bool captured;
  };
  // Row "BBE" without providers: the first B calls Begin and then sets the flag, giving "B()[1";
  // the second still calls Begin but finds the flag set, giving "B()"; E gives "E()]0". Row "BEe"
  // with providers but no members: with nothing to call on the target, the wrapper notifies by
  // itself, "[1]0", and the target's own end event is relayed on top as another "]0".
  const std::vector<SCase> cases = {
    {"flag kept by the wrapper: one begin for two", false, true, "BBE", "B()[1B()E()]0", false},
    {"a second end notifies nothing", false, true, "BEE", "B()[1E()]0E()", false},
    {"end without begin notifies nothing", false, true, "E", "E()", false},
    {"without members or providers", false, false, "BBEE", "[1]0", false},
    {"left to the target, which does not fire", true, true, "B", "B()", false},
    {"left to the target, which fires", true, true, "BbEe", "B()[1E()]0", false},
    {"the target's own gesture", true, true, "bbe", "[1[1]0", false},
    {"the target's end while not capturing", true, true, "e", "]0", false},
    {"begin not given: both paths notify", true, false, "Bb", "[1[1", true},
    {"begin not given: end by the wrapper and the target", true, false, "BEe", "[1]0]0", false},
    {"disconnect while capturing is silent", true, true, "BbD", "B()[1", false},
    {"after disconnect a plain flag without members", true, true, "DBBEb", "[1]0", false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    STarget target;
    // Members and providers are switched in pairs, begin together with end; the value-changed
    // provider stays null because the scripts write no value.
    CFloatWrapper wrapper(&target, &STarget::GetFloat, &STarget::SetFloat, c.members ? &STarget::Begin : nullptr,
                          c.members ? &STarget::End : nullptr, nullptr, c.providers ? &target.captureBegin : nullptr,
                          c.providers ? &target.captureEnd : nullptr);
    // The listener appends to the string that Begin and End also write to, which is what puts both
    // kinds of entry in one sequence.
    CWrapperLog listener(wrapper, wrapper, target.log);
    for (const char* step = c.script; *step != '\0'; ++step)
    {
      switch (*step)
      {
      case 'B': wrapper.BeginCapture(); break;
      case 'E': wrapper.EndCapture(); break;
      case 'b': target.captureBegin.Notify(); break;
      case 'e': target.captureEnd.Notify(); break;
      case 'D': wrapper.Disconnect(); break;
      }
    }
    EXPECT_EQ(target.log, c.log);
    EXPECT_EQ(wrapper.IsCaptured(), c.captured);
  }
}

TEST(TCaptureValueWrapper, EditsADataModelInfoAndFollowsItsChangeEvent)
{
  CParamInfo info(2, -20.0f, 20.0f, 0.0f, "Gain");
  // The last template argument is the type through which the target hands out its providers, here
  // the IEventProvider interface.
  TCaptureValueWrapper<CParamInfo, IConstParamInfo, CParamInfo, float, float, Core::IEventProvider> max(
    &info, &CParamInfo::GetMax, &CParamInfo::SetMax, nullptr, nullptr, &info.GetChangeEvent(), nullptr, nullptr);
  std::string log;
  CWrapperLog listener(max, max, log);

  max.SetValue(10.0f);
  EXPECT_EQ(info.GetMax(), 10.0f);
  // An announcement by the wrapper on top of the info's event would read "=0=0".
  EXPECT_EQ(Take(log), "=0") << "announced once, by the info's own event";
  // Writing the same maximum makes the info fire no event, and as the wrapper leaves announcing to
  // the info, nothing is heard.
  max.SetValue(10.0f);
  EXPECT_EQ(Take(log), "") << "the info saw no change";
  max.Disconnect();
}

TEST(TCaptureValueWrapper, CallsMembersTheTargetInheritsFromVirtualBases)
{
  // IsEnabled and GetCount are declared in virtual bases of the target class.
  Core::CEnable enable;
  // C++ does not convert a pointer to a member of a virtual base into one of the derived class.
  // The wrapper therefore has to accept the getter and setter with the classes that declare them
  // and call them on the target.
  TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, Core::IEventProvider> enabled(
    &enable, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr, nullptr,
    &enable.GetEnabledChangedEvent(), nullptr, nullptr);
  std::string log;
  CWrapperLog listener(enabled, enabled, log);
  EXPECT_EQ(enabled.GetValue(), 1.0f);
  enabled.SetValue(0.0f);
  EXPECT_FALSE(enable.IsEnabled());
  EXPECT_EQ(enabled.GetValue(), 0.0f);
  EXPECT_EQ(Take(log), "=0");

  // The wrapper knows this target as ICount, so its calls arrive here by virtual dispatch.
  struct SCounter : Containers::ICount
  {
    int GetCount() const override { return count; }
    void SetCount(int value) override { count = value; }
    int count = 0;
  } counter;
  TCaptureValueWrapper<Containers::ICount, IConstParamInfo, CParamInfo, int, int> count(
    &counter, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount, nullptr, nullptr, nullptr, nullptr,
    nullptr);
  // 3.5 is truncated to the setter's int, so 3 is stored and 3.0 read back.
  count.SetValue(3.5f);
  EXPECT_EQ(counter.count, 3);
  EXPECT_EQ(count.GetValue(), 3.0f);
  enabled.Disconnect();
}

TEST(TCaptureValueWrapper, ReadsThroughAQueryItsClassDoesNotDeclareConst)
{
  // Like the toolkit's focus query, which asks the input manager.
  struct SFocus
  {
    // Counting makes the call change the object, so it cannot be const, and the wrapper has to
    // keep a non-const target to call it.
    bool HasFocus() { return ++asked, focus; }
    void SetFocus(bool value) { focus = value; }
    bool focus = false;
    int asked = 0;
  } target;
  TCaptureValueWrapper<SFocus, IConstParamInfo, CParamInfo, bool, bool> wrapper(
    &target, &SFocus::HasFocus, &SFocus::SetFocus, nullptr, nullptr, nullptr, nullptr, nullptr);
  wrapper.SetValue(1.0f);
  EXPECT_EQ(wrapper.GetValue(), 1.0f);
  // One GetValue is one question to the target; the write before it asked nothing.
  EXPECT_EQ(target.asked, 1);
}

TEST(TCaptureValueWrapper, WritesAThreadSafeTargetThroughItsInterface)
{
  // As the MIDI settings hand out their providers: IEventProvider over a
  // thread-safe provider.
  struct SSetting
  {
    int GetChannel() const { return channel; }
    void SetChannel(int value)
    {
      // Fires on a real change alone, as the wrapper does not announce for a target that has a
      // provider. Writing 5 over 0 passes this test and notifies before SetValue returns.
      if (value != channel)
      {
        channel = value;
        changed.Notify();
      }
    }
    Core::IEventProvider& GetChangedEvent() { return changed; }
    int channel = 0;
    System::CMTEventProvider changed;
  } setting;
  TCaptureValueWrapper<SSetting, IConstParamInfo, CParamInfo, int, int, Core::IEventProvider> wrapper(
    &setting, &SSetting::GetChannel, &SSetting::SetChannel, nullptr, nullptr, &setting.GetChangedEvent(), nullptr,
    nullptr);
  std::string log;
  CWrapperLog listener(wrapper, wrapper, log);

  wrapper.SetValue(5.0f);
  EXPECT_EQ(setting.channel, 5);
  EXPECT_EQ(Take(log), "=0");
}

TEST(TCaptureValueWrapper, WritesCapturesAndRelaysAllocateNothing)
{
  STarget target;
  std::string& memberLog = target.log;
  // Begin and End append to this string inside the counted loop. Four rounds of two wrappers add 4
  // * 2 * 6 = 48 characters, so with 256 reserved beforehand the log itself does not allocate.
  memberLog.reserve(256);
  // One wrapper of each kind: this one has no providers and notifies by itself, the next has all
  // three and passes on the target's events.
  TWrapper<bool, bool> managed(&target, &STarget::GetBool, &STarget::SetBool, &STarget::Begin, &STarget::End,
                               nullptr, nullptr, nullptr);
  TWrapper<EMode, int> relayed(&target, &STarget::GetMode, &STarget::SetMode, &STarget::Begin, &STarget::End,
                               &target.valueChanged, &target.captureBegin, &target.captureEnd);
  int notified = 0;
  CCall count([&] { ++notified; });
  // The two wrappers are different types, so they are cast to a common interface to share one
  // list.
  for (Core::ICapture* wrapper : {static_cast<Core::ICapture*>(&managed), static_cast<Core::ICapture*>(&relayed)})
  {
    wrapper->GetCaptureBeginEvent().AddListener(count);
    wrapper->GetCaptureEndEvent().AddListener(count);
  }
  managed.GetValueChangedEvent().AddListener(count);
  relayed.GetValueChangedEvent().AddListener(count);

  {
    // The counter lives in a scope of its own, after the wrappers, the listeners and the log's
    // storage have been set up, so that the setup is not counted.
    const Tessel::Testing::CAllocationCounter counter;
    for (int n = 0; n < 4; ++n)
    {
      managed.BeginCapture();
      managed.SetValue(static_cast<float>(n));
      managed.EndCapture();
      relayed.BeginCapture();
      relayed.SetValue(static_cast<float>(n));
      // The relayed wrapper's BeginCapture and SetValue reached the target without a notification;
      // these three events produce them.
      target.captureBegin.Notify();
      target.valueChanged.Notify();
      target.captureEnd.Notify();
      relayed.EndCapture();
    }
    EXPECT_EQ(counter.GetCount(), 0u);
  }
  // Six per round: three from the managed wrapper's own calls and three from the events fired for
  // the relayed one, whose own calls add none.
  EXPECT_EQ(notified, 4 * 6);
  // The listener is declared after the wrappers and so destroyed before them; it has to leave
  // their providers first.
  for (Core::ICapture* wrapper : {static_cast<Core::ICapture*>(&managed), static_cast<Core::ICapture*>(&relayed)})
  {
    wrapper->GetCaptureBeginEvent().RemoveListener(&count);
    wrapper->GetCaptureEndEvent().RemoveListener(&count);
  }
  managed.GetValueChangedEvent().RemoveListener(&count);
  relayed.GetValueChangedEvent().RemoveListener(&count);
}
