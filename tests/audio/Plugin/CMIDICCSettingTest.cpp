/*
 * Checks a setting that ties a MIDI channel and controller number to a value curve and a range:
 * its change events, its stored form, its copies and its creation by GUID. Setters fire events on
 * a real change, with the enabled event ahead of the general one. Serialize and DeSerialize go
 * through all keys even if one fails and report the failure in their result, so a false return can
 * come with a partly updated setting. The helpers move the six values as one struct, so that a
 * test can compare a whole setting at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/Plugin/CMIDICCSetting.h"
#include "foundation/Core/TCommand.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/audio/Plugin/CMIDICCSettingFixtures.h"

using namespace Tessel::Audio::Plugin;
using Tessel::Audio::Plugin::Testing::CRecordingWriteStream;
using Tessel::DataModel::Objects::EParamValueCurve;
using Tessel::Serialization::CMemDataObject;

namespace {

using CMIDIEventLog = Testing::CSettingEventLog<CMIDICCSetting>;

// The curve is a plain int so that a table row can give its number: 4 is the square root and 6 is
// linear.
struct SValues
{
  int channel;
  int number;
  bool enabled;
  int curve;
  float min;
  float max;
};

SValues ValuesOf(const IMIDICCSetting& setting)
{
  return {setting.GetChannel(), setting.GetNumber(), setting.IsEnabled(), setting.GetCurve(), setting.GetMin(),
          setting.GetMax()};
}

// Floats are compared exactly, because storing, reading and copying must not alter them.
void ExpectValues(const SValues& expected, const IMIDICCSetting& setting, const std::string& context)
{
  const SValues actual = ValuesOf(setting);
  EXPECT_EQ(expected.channel, actual.channel) << context;
  EXPECT_EQ(expected.number, actual.number) << context;
  EXPECT_EQ(expected.enabled, actual.enabled) << context;
  EXPECT_EQ(expected.curve, actual.curve) << context;
  EXPECT_EQ(expected.min, actual.min) << context;
  EXPECT_EQ(expected.max, actual.max) << context;
}

// Goes through the public setters, so it fires events, and a curve number outside 0..12 would be
// refused without a sign. Attach an event log after this call if these changes should not be in
// it.
void SetValues(CMIDICCSetting& setting, const SValues& values)
{
  setting.SetChannel(values.channel);
  setting.SetNumber(values.number);
  setting.SetEnabled(values.enabled);
  setting.SetCurve(static_cast<EParamValueCurve>(values.curve));
  setting.SetMin(values.min);
  setting.SetMax(values.max);
}

} // namespace

TEST(CMIDICCSetting, StartsDisabledOnChannelZeroWithAnEmptyLinearRange)
{
  const CMIDICCSetting setting;
  ExpectValues({0, 0, false, 6, 0.0f, 0.0f}, setting, "default");
  EXPECT_STREQ("{F6541269-6409-4db8-B203-22D1BA7AD106}", setting.GetClassGUID());
}

TEST(CMIDICCSetting, SettersNotifyOnlyOnARealChange)
{
  struct Case
  {
    const char* name;
    std::function<void(CMIDICCSetting&)> set;
    const char* events;
  };
  // Each case starts from a default setting, so the "same" cases repeat the default values. The
  // maximum of 1e-30 shows that the comparison has no tolerance: the smallest difference from 0
  // counts as a change.
  const Case cases[] = {
    {"enabled", [](CMIDICCSetting& s) { s.SetEnabled(true); }, "ES"},
    {"channel", [](CMIDICCSetting& s) { s.SetChannel(16); }, "S"},
    {"number", [](CMIDICCSetting& s) { s.SetNumber(127); }, "S"},
    {"curve", [](CMIDICCSetting& s) { s.SetCurve(Tessel::DataModel::Objects::kParamValueCurveExp3); }, "S"},
    {"min", [](CMIDICCSetting& s) { s.SetMin(-0.5f); }, "S"},
    {"max", [](CMIDICCSetting& s) { s.SetMax(1e-30f); }, "S"},
    {"out-of-range channel stored as is", [](CMIDICCSetting& s) { s.SetChannel(99); }, "S"},
    {"same enabled", [](CMIDICCSetting& s) { s.SetEnabled(false); }, ""},
    {"same channel", [](CMIDICCSetting& s) { s.SetChannel(0); }, ""},
    {"same curve", [](CMIDICCSetting& s) { s.SetCurve(Tessel::DataModel::Objects::kParamValueCurveLinear); }, ""},
    {"same min", [](CMIDICCSetting& s) { s.SetMin(0.0f); }, ""},
  };
  for (const Case& c : cases)
  {
    CMIDICCSetting setting;
    // Declared after the setting and so destroyed first, which lets it remove its listeners while
    // the setting still exists.
    CMIDIEventLog events(setting);
    c.set(setting);
    EXPECT_EQ(c.events, events.log) << c.name;
  }

  CMIDICCSetting setting;
  setting.SetChannel(99);
  EXPECT_EQ(99, setting.GetChannel());
}

TEST(CMIDICCSetting, WritesItsKeysInOrderWithTheCurveName)
{
  CMIDICCSetting setting;
  SetValues(setting, {3, 74, true, 4, 0.25f, 2.0f});
  CRecordingWriteStream stream;
  EXPECT_TRUE(setting.Serialize(stream));
  // The curve is stored by its name, 4 as 'Square Root', so renaming a curve would make stored
  // settings unreadable. The order is checked too, with the channel ahead of the version.
  const std::vector<std::string> expected = {"channel=3",        "version=1", "number=74", "enabled=true",
                                             "curve='Square Root'", "min=0.25",  "max=2"};
  EXPECT_EQ(expected, stream.GetWrites());
}

// A kind without a name would leave the setting, and every state holding
// it, unwritable: it is refused and the curve stays.
TEST(CMIDICCSetting, AnUnknownCurveIsRefusedAndTheSettingStaysWritable)
{
  // 13 is the first number past the last curve, -1 lies below the first and 1000 is far outside.
  for (const int curve : {13, -1, 1000})
  {
    SCOPED_TRACE(curve);
    CMIDICCSetting setting;
    // A curve other than the default, so that a refusal that fell back to linear would be noticed.
    setting.SetCurve(EParamValueCurve::kParamValueCurveSquare);
    CMIDIEventLog events(setting);
    setting.SetCurve(static_cast<EParamValueCurve>(curve));
    EXPECT_EQ(setting.GetCurve(), EParamValueCurve::kParamValueCurveSquare);
    EXPECT_EQ(events.log, "");
    CRecordingWriteStream stream;
    EXPECT_TRUE(setting.Serialize(stream));
  }
}

TEST(CMIDICCSetting, AFailedWriteFailsButEveryOtherKeyIsWritten)
{
  struct Case
  {
    int curve;
    const char* refusedKey;
    std::vector<std::string> writes;
  };
  // The stream records a refused key as well, so the lists are the same in all cases. Stopping at
  // the first failure would leave just "channel=0" in the first one.
  const Case cases[] = {
    {6, "channel", {"channel=0", "version=1", "number=0", "enabled=false", "curve='Linear'", "min=0", "max=0"}},
    {6, "curve", {"channel=0", "version=1", "number=0", "enabled=false", "curve='Linear'", "min=0", "max=0"}},
    {6, "max", {"channel=0", "version=1", "number=0", "enabled=false", "curve='Linear'", "min=0", "max=0"}},
  };
  for (const Case& c : cases)
  {
    CMIDICCSetting setting;
    setting.SetCurve(static_cast<EParamValueCurve>(c.curve));
    CRecordingWriteStream stream(c.refusedKey);
    EXPECT_FALSE(setting.Serialize(stream)) << c.curve << c.refusedKey;
    EXPECT_EQ(c.writes, stream.GetWrites()) << c.curve << c.refusedKey;
  }
}

TEST(CMIDICCSetting, EveryCurveSurvivesTheStoredForm)
{
  // Covers each curve number, as a name that is written but not recognised on reading would lose
  // the curve.
  for (int curve = 0; curve <= 12; ++curve)
  {
    CMIDICCSetting source;
    // Channel, number and curve differ in every round, such as 1, 100 and 0 in the first, so
    // values stored under each other's keys would be noticed.
    SetValues(source, {curve + 1, 100 + curve, true, curve, -2.5f, 1e6f});
    CMemDataObject stored;
    ASSERT_TRUE(source.Serialize(stored));
    CMIDICCSetting read;
    EXPECT_TRUE(read.DeSerialize(stored)) << curve;
    ExpectValues(ValuesOf(source), read, "curve " + std::to_string(curve));
  }
}

TEST(CMIDICCSetting, ReadsWhatIsThereAndFailsOnWhatIsMissingOrUnknown)
{
  // Differs from the stored data in each field, so the result shows where a value came from:
  // channel 2 was read, channel 5 was kept.
  const SValues before = {5, 9, false, 7, -1.0f, 1.0f};
  const auto full = [](CMemDataObject& data) {
    data.WriteInt("channel", 2);
    data.WriteInt("version", 1);
    data.WriteInt("number", 3);
    data.WriteBool("enabled", true);
    data.WriteString("curve", "Square Root");
    data.WriteFloat("min", 0.5f);
    data.WriteFloat("max", 4.0f);
  };
  struct Case
  {
    const char* name;
    std::function<void(CMemDataObject&)> change;
    bool result;
    SValues after;
  };
  // A missing or wrongly typed key leaves its field as it was, as channel 5 or maximum 1 show. The
  // curve is the exception: without a known name it becomes linear, 6, and does not stay 7. The
  // version must be there, but its number is not checked. Channel and number are taken without a
  // range check.
  const Case cases[] = {
    {"complete", [](CMemDataObject&) {}, true, {2, 3, true, 4, 0.5f, 4.0f}},
    {"no curve", [](CMemDataObject& d) { d.RemoveKey("curve"); }, false, {2, 3, true, 6, 0.5f, 4.0f}},
    {"curve in the wrong case", [](CMemDataObject& d) { d.WriteString("curve", "linear"); }, false,
     {2, 3, true, 6, 0.5f, 4.0f}},
    {"curve of another type", [](CMemDataObject& d) { d.WriteInt("curve", 4); }, false, {2, 3, true, 6, 0.5f, 4.0f}},
    {"null curve", [](CMemDataObject& d) { d.WriteString("curve", nullptr); }, false, {2, 3, true, 6, 0.5f, 4.0f}},
    {"no channel", [](CMemDataObject& d) { d.RemoveKey("channel"); }, false, {5, 3, true, 4, 0.5f, 4.0f}},
    {"channel of another type", [](CMemDataObject& d) { d.WriteString("channel", "2"); }, false,
     {5, 3, true, 4, 0.5f, 4.0f}},
    {"no version", [](CMemDataObject& d) { d.RemoveKey("version"); }, false, {2, 3, true, 4, 0.5f, 4.0f}},
    {"another version", [](CMemDataObject& d) { d.WriteInt("version", 7); }, true, {2, 3, true, 4, 0.5f, 4.0f}},
    {"no max", [](CMemDataObject& d) { d.RemoveKey("max"); }, false, {2, 3, true, 4, 0.5f, 1.0f}},
    {"out-of-range values kept as stored", [](CMemDataObject& d) { d.WriteInt("channel", 40), d.WriteInt("number", -3); },
     true, {40, -3, true, 4, 0.5f, 4.0f}},
    {"empty", [](CMemDataObject& d) { d.Clear(); }, false, {5, 9, false, 6, -1.0f, 1.0f}},
  };
  for (const Case& c : cases)
  {
    CMemDataObject data;
    full(data);
    // Applied to a complete set of data, so each case differs from a readable one just by its own
    // change.
    c.change(data);
    CMIDICCSetting setting;
    SetValues(setting, before);
    EXPECT_EQ(c.result, setting.DeSerialize(data)) << c.name;
    ExpectValues(c.after, setting, c.name);
  }
}

// Reading gathers its changes: if both the minimum and the maximum differ, one event follows and
// not two.
TEST(CMIDICCSetting, ReadingNotifiesOnceForWhatChanged)
{
  struct Case
  {
    const char* name;
    std::function<void(CMIDICCSetting&)> change;
    const char* events;
  };
  const Case cases[] = {
    {"nothing", [](CMIDICCSetting&) {}, ""},
    {"enabled", [](CMIDICCSetting& s) { s.SetEnabled(true); }, "ES"},
    {"min and max", [](CMIDICCSetting& s) { s.SetMin(1.0f), s.SetMax(2.0f); }, "S"},
    {"curve", [](CMIDICCSetting& s) { s.SetCurve(Tessel::DataModel::Objects::kParamValueCurveLog); }, "S"},
  };
  for (const Case& c : cases)
  {
    CMIDICCSetting stored;
    SetValues(stored, {1, 2, false, 6, 0.0f, 1.0f});
    CMemDataObject data;
    ASSERT_TRUE(stored.Serialize(data));

    CMIDICCSetting setting;
    SetValues(setting, {1, 2, false, 6, 0.0f, 1.0f});
    // Moves the setting away from the stored values, so that reading has to bring it back. The log
    // is attached afterwards and does not see this step.
    c.change(setting);
    CMIDIEventLog events(setting);
    EXPECT_TRUE(setting.DeSerialize(data)) << c.name;
    EXPECT_EQ(c.events, events.log) << c.name;
  }
}

TEST(CMIDICCSetting, CopiesTakeValuesButNeverListeners)
{
  CMIDICCSetting source;
  SetValues(source, {4, 20, true, 11, 0.1f, 0.9f});
  CMIDIEventLog sourceEvents(source);

  CMIDICCSetting target;
  CMIDIEventLog targetEvents(target);
  // Listeners of the target do not learn of an assignment, although its values change.
  target = source;
  ExpectValues(ValuesOf(source), target, "assigned");
  EXPECT_EQ("", targetEvents.log) << "assignment fires nothing";
  // The assignment brought enabled as true, so this is a real change and has to fire.
  target.SetEnabled(false);
  EXPECT_EQ("ES", targetEvents.log) << "the target keeps its listeners";

  CMIDICCSetting copy(source);
  ExpectValues(ValuesOf(source), copy, "copy-constructed");
  // Through the interface type the constructor for any IMIDICCSetting is chosen instead of the
  // copy constructor.
  const IMIDICCSetting& asInterface = source;
  CMIDICCSetting converted(asInterface);
  ExpectValues(ValuesOf(source), converted, "converted");
  copy.SetEnabled(false);
  converted.SetMax(5.0f);
  EXPECT_EQ("", sourceEvents.log) << "copies have listeners of their own";
}

TEST(CMIDICCSetting, GrowingAndCopyingACollectionKeepsValuesButNotListeners)
{
  using CSettings = Tessel::CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
  CSettings settings(1);
  SetValues(settings.GetVector()[0], {9, 33, true, 2, -3.0f, 3.0f});
  // Growing may move the elements, and the values have to come along. This must happen before the
  // log below takes its reference to element 0.
  settings.GetVector().SetSize(3, false);
  ExpectValues({9, 33, true, 2, -3.0f, 3.0f}, settings.GetAt(0), "kept by growth");
  ExpectValues({0, 0, false, 6, 0.0f, 0.0f}, settings.GetAt(2), "new element");

  CMIDIEventLog events(settings.GetVector()[0]);
  CSettings copy(settings);
  ASSERT_EQ(3, copy.GetCount());
  ExpectValues({9, 33, true, 2, -3.0f, 3.0f}, copy.GetAt(0), "copied");
  // A change from 9 to 1 that would fire in the original's log if the copied element had taken
  // over its listeners.
  copy.GetAt(0).SetChannel(1);
  EXPECT_EQ("", events.log);
}

TEST(CMIDICCSetting, IsCreatedByItsGUIDOnly)
{
  const char* guid = CMIDICCSetting::kClassGUID;
  // The caller owns the created object. The cast relies on both GUIDs naming this very class.
  std::unique_ptr<CMIDICCSetting> created(static_cast<CMIDICCSetting*>(Tessel::Runtime::CreateObject(guid, guid)));
  ASSERT_NE(nullptr, created);
  ExpectValues({0, 0, false, 6, 0.0f, 0.0f}, *created, "created");

  // Either GUID being a different one is enough for a null result. The last pair differs from the
  // right one just in upper case letters, so the comparison is case-sensitive and stored GUIDs
  // must keep their spelling.
  const char* other[][2] = {
    {guid, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}"},
    {"{EC7456EE-AA8C-421c-B49E-3E5CA6519665}", guid},
    {"{F6541269-6409-4DB8-B203-22D1BA7AD106}", "{F6541269-6409-4DB8-B203-22D1BA7AD106}"},
  };
  for (const auto& pair : other)
    EXPECT_EQ(nullptr, Tessel::Runtime::CreateObject(pair[0], pair[1])) << pair[0] << " " << pair[1];
}
