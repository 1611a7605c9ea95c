/*
 * Exercises an on/off setting through its setter, its serialization and its copies, while an event
 * log attached to the setting records the notifications. The log is compared as a whole string, so
 * a missing, extra or reordered notification fails. A log is attached after any preparing change,
 * so that it holds only what the step under test causes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/Plugin/CAutomationSetting.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/audio/Plugin/CMIDICCSettingFixtures.h"

using namespace Tessel::Audio::Plugin;
using Tessel::Audio::Plugin::Testing::CRecordingWriteStream;
using Tessel::Serialization::CMemDataObject;

namespace {

using CEventLog = Testing::CSettingEventLog<CAutomationSetting>;

} // namespace

TEST(CAutomationSetting, StartsEnabledAndNotifiesOnlyOnAChange)
{
  CAutomationSetting setting;
  EXPECT_TRUE(setting.IsEnabled());
  CEventLog events(setting);
  setting.SetEnabled(true);
  EXPECT_EQ("", events.log);
  setting.SetEnabled(false);
  EXPECT_EQ("ES", events.log);
  EXPECT_FALSE(setting.IsEnabled());
}

TEST(CAutomationSetting, WritesVersionThenEnabled)
{
  CAutomationSetting setting;
  setting.SetEnabled(false);
  CRecordingWriteStream stream;
  EXPECT_TRUE(setting.Serialize(stream));
  EXPECT_EQ((std::vector<std::string>{"version=1", "enabled=false"}), stream.GetWrites());

  // This stream refuses the version. Serialize still goes on to write the flag and reports the
  // failure only in its result, so there must be no early return.
  CRecordingWriteStream refusing("version");
  EXPECT_FALSE(setting.Serialize(refusing));
  EXPECT_EQ((std::vector<std::string>{"version=1", "enabled=false"}), refusing.GetWrites());
}

TEST(CAutomationSetting, ReadsTheFlagAndNotifiesOnlyWhenItChanged)
{
  struct Case
  {
    const char* name;
    std::function<void(CMemDataObject&)> fill;
    bool result;
    bool enabled;
    const char* events;
  };
  // Result and state are separate: without a version the call returns false, yet the flag is taken
  // and listeners are told. A flag stored as the integer 0 is not converted to false; the setting
  // keeps its value.
  const Case cases[] = {
    {"changed", [](CMemDataObject& d) { d.WriteInt("version", 1), d.WriteBool("enabled", false); }, true, false, "ES"},
    {"same", [](CMemDataObject& d) { d.WriteInt("version", 1), d.WriteBool("enabled", true); }, true, true, ""},
    {"no version", [](CMemDataObject& d) { d.WriteBool("enabled", false); }, false, false, "ES"},
    {"no flag", [](CMemDataObject& d) { d.WriteInt("version", 1); }, false, true, ""},
    {"flag of another type", [](CMemDataObject& d) { d.WriteInt("version", 1), d.WriteInt("enabled", 0); }, false,
     true, ""},
  };
  for (const Case& c : cases)
  {
    CMemDataObject data;
    c.fill(data);
    // Starts enabled, so a stored false counts as a change and a stored true does not.
    CAutomationSetting setting;
    CEventLog events(setting);
    EXPECT_EQ(c.result, setting.DeSerialize(data)) << c.name;
    EXPECT_EQ(c.enabled, setting.IsEnabled()) << c.name;
    EXPECT_EQ(c.events, events.log) << c.name;
  }
}

TEST(CAutomationSetting, CopiesTakeTheFlagButNeverListeners)
{
  CAutomationSetting source;
  source.SetEnabled(false);
  CEventLog sourceEvents(source);

  CAutomationSetting target;
  CEventLog targetEvents(target);
  // The flag goes from true to false here without any notification. The target's own listener
  // stays attached, as the next change shows.
  target = source;
  EXPECT_FALSE(target.IsEnabled());
  EXPECT_EQ("", targetEvents.log);
  target.SetEnabled(true);
  EXPECT_EQ("ES", targetEvents.log);

  CAutomationSetting copy(source);
  // Going through the interface selects the constructor from IAutomationSetting instead of the
  // copy constructor.
  const IAutomationSetting& asInterface = source;
  CAutomationSetting converted(asInterface);
  EXPECT_FALSE(copy.IsEnabled());
  EXPECT_FALSE(converted.IsEnabled());
  copy.SetEnabled(true);
  converted.SetEnabled(true);
  // Had either copy taken over the source's listener, its change would have been logged here.
  EXPECT_EQ("", sourceEvents.log);
}
