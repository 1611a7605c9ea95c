/*
 * Checks the global default settings of an audio plug-in: MIDI mappings for inputs and outputs,
 * automation switches, a skin path and an output refresh rate, held in memory and in one XML file.
 * The fixture sets the parameter lists first, because they decide how many mappings exist and what
 * their defaults are. Tests then push settings away from those defaults, call a load, save, reset
 * or setter, and compare what the getters copy out with exact values. A fetched list is a
 * snapshot: editing it changes nothing until a setter takes it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "audio/Plugin/CAudioPluginDefaultSettings.h"
#include "foundation/Core/TCommand.h"
#include "tests/audio/Plugin/CAudioPluginDefaultSettingsFixtures.h"
#include "tests/audio/Plugin/CMIDICCSettingFixtures.h"
#include "tests/support/CFileSizeLimit.h"

using namespace Tessel::Audio::Plugin;
using namespace Tessel::Audio::Plugin::Testing;
using Tessel::Core::IEventProvider;
using Tessel::Core::TCommand;
using Tessel::DataModel::Objects::kParamValueCurveExp;
using Tessel::DataModel::Objects::kParamValueCurveLinear;
using Tessel::Testing::CFileSizeLimit;

namespace {

using CMIDISettings = CAudioPluginDefaultSettings::CMIDICCSettings;
using CAutomations = CAudioPluginDefaultSettings::CAutomationSettings;

// Expected values of one mapping. The tests fill it by position, so the order of the fields is
// part of every braced list: {5, 21, true, ...} means channel 5, number 21, enabled.
struct SMapping
{
  int channel;
  int number;
  bool enabled;
  int curve;
  float min;
  float max;
};

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others, and adds the
// context to each failure because callers run this in loops.
void ExpectMapping(const SMapping& expected, const IMIDICCSetting& actual, const std::string& context)
{
  EXPECT_EQ(expected.channel, actual.GetChannel()) << context;
  EXPECT_EQ(expected.number, actual.GetNumber()) << context;
  EXPECT_EQ(expected.enabled, actual.IsEnabled()) << context;
  EXPECT_EQ(expected.curve, actual.GetCurve()) << context;
  // The ranges are compared exactly, without a tolerance. That works because the tests use values
  // a float holds exactly, such as 0.25, 0.5 and whole numbers.
  EXPECT_EQ(expected.min, actual.GetMin()) << context;
  EXPECT_EQ(expected.max, actual.GetMax()) << context;
}

// The range of CParamInfoList's info i.
float Min(int i) { return -static_cast<float>(i); }
// With Min this gives info 0 the range 0 to 0.5 and info 2 the range -2 to 2.5. Each info has a
// different range, so a mapping that took its range from the wrong parameter is noticed.
float Max(int i) { return static_cast<float>(i) + 0.5f; }

// Takes ownership of a string that a getter allocated with new[] and frees it after copying. Null
// becomes "(null)", because building a std::string from a null pointer is undefined; the
// comparison then fails with readable text.
std::string Take(char* text)
{
  const std::unique_ptr<char[]> owned(text);
  return owned ? std::string(owned.get()) : std::string("(null)");
}

// Counts the notifications of one event while it lives.
class CNotificationCounter
{
public:
  // The listener is added in the constructor's body, when m_command has already been initialised,
  // although it is declared after m_event.
  explicit CNotificationCounter(IEventProvider& event) : m_event(event) { m_event.AddListener(m_command); }
  // The event must let go of the command before the members are destroyed, or a later notification
  // would reach a dead object.
  ~CNotificationCounter() { m_event.RemoveListener(&m_command); }
  // A copy would skip the registration but still unregister in its destructor, and its command
  // would go on counting into the original object.
  CNotificationCounter(const CNotificationCounter&) = delete;
  CNotificationCounter& operator=(const CNotificationCounter&) = delete;

  int count = 0;

private:
  void OnNotify() { ++count; }

  IEventProvider& m_event;
  // Bound to this object's address, so the counter must stay where it was built while it is
  // registered.
  TCommand<CNotificationCounter> m_command{this, &CNotificationCounter::OnNotify};
};

// Global settings for 3 inputs (the bypass first) and 2 outputs, in a scratch
// user folder.
class CAudioPluginDefaultSettingsTest : public ::testing::Test
{
protected:
  // Runs before each test body. Setting the lists is enough to put the mappings at their defaults;
  // no Load is needed first.
  void SetUp() override { m_settings.SetParamInfos(m_inputInfos, m_outputInfos); }

  // The target has one item per input because the getter fills only as many items as the shorter
  // of the two lists has. A smaller target would silently lose the last inputs.
  CMIDISettings Inputs() const
  {
    CMIDISettings settings(m_inputInfos.GetCount());
    m_settings.GetInputCCSettings(settings);
    return settings;
  }
  CMIDISettings Outputs() const
  {
    CMIDISettings settings(m_outputInfos.GetCount());
    m_settings.GetOutputCCSettings(settings);
    return settings;
  }
  // Fresh automation items start enabled while the global default is disabled, so a getter that
  // copied nothing would show up here as enabled outputs.
  CAutomations Automations() const
  {
    CAutomations settings(m_outputInfos.GetCount());
    m_settings.GetAutomationSettings(settings);
    return settings;
  }
  std::string SkinFile() const
  {
    // The getter hands back a new string through the reference, and Take frees it.
    char* path = nullptr;
    m_settings.GetSkinFile(path);
    return Take(path);
  }

  // Every setting away from its default but the curves (a reset keeps
  // them), and another skin.
  void ChangeEverything()
  {
    // Starts from the current values, so number, curve and range stay as they are and only the
    // fields set below move.
    CMIDISettings inputs = Inputs();
    for (int i = 0; i < inputs.GetCount(); ++i)
    {
      inputs.GetAt(i).SetEnabled(true);
      inputs.GetAt(i).SetChannel(9);
    }
    m_settings.SetInputCCSettings(inputs);
    CMIDISettings outputs = Outputs();
    // One changed output is enough, since a reset has to restore the whole list. The default
    // number of output 0 is 1.
    outputs.GetAt(0).SetNumber(99);
    m_settings.SetOutputCCSettings(outputs);
    // The list is passed on unedited: its fresh items are enabled, which is already the opposite
    // of the default.
    CAutomations automations(m_outputInfos.GetCount());
    m_settings.SetAutomationSettings(automations);
    m_settings.SetSkinFile("/elsewhere/skin.xml");
  }

  // Expects the mappings of short lists: input i on channel 0 with number i, output i on channel 1
  // with number i + 1, so output 1 has number 2. The linear curve holds only if no test has set
  // another one before, because a reset leaves curves alone.
  void ExpectDefaults(const std::string& context) const
  {
    EXPECT_EQ(CScratchUserFolder::kFactorySkin, SkinFile()) << context;
    const CMIDISettings inputs = Inputs();
    for (int i = 0; i < inputs.GetCount(); ++i)
      ExpectMapping({0, i, false, kParamValueCurveLinear, Min(i), Max(i)}, inputs.GetAt(i),
                    context + ", input " + std::to_string(i));
    const CMIDISettings outputs = Outputs();
    for (int i = 0; i < outputs.GetCount(); ++i)
      ExpectMapping({1, i + 1, false, kParamValueCurveLinear, Min(i), Max(i)}, outputs.GetAt(i),
                    context + ", output " + std::to_string(i));
    const CAutomations automations = Automations();
    for (int i = 0; i < automations.GetCount(); ++i)
      EXPECT_FALSE(automations.GetAt(i).IsEnabled()) << context << ", automation " << i;
    // Compared with the configured default instead of a fixed number, because a test may have
    // changed that default.
    EXPECT_EQ(m_settings.GetDefaultOutputRefreshRate(), m_settings.GetOutputRefreshRate()) << context;
  }

  // The order of these members matters. The settings receive the address of m_paths, so they are
  // declared last, which builds them after the folder and the paths and destroys them before
  // either.
  CScratchUserFolder m_folder;
  CAudioPluginDllFilePaths m_paths;
  CParamInfoList m_inputInfos{3};
  CParamInfoList m_outputInfos{2};
  CAudioPluginDefaultSettings m_settings{&m_paths};
};

// A version-2 file of the fixture's size whose settings all differ from the
// defaults (within every parameter's range): inputs on channel 5, outputs on channel 7, automation enabled.
std::string NonDefaultFile(int version)
{
  // The skin is given relative to the plug-in's data folder, so a load has to turn it into
  // "/plugins/Phaser data/Skins/dark.xml".
  std::string text = "<GlobalSettings><version>" + std::to_string(version) + "</version>" +
                     "<skinFile>Skins/dark.xml</skinFile><inputCCSettings><itemCount>3</itemCount>";
  // The range 0.25 to 0.5 fits even the narrowest input, input 0 with 0 to 0.5. Limiting input
  // ranges on load therefore leaves these values unchanged.
  for (int i = 0; i < 3; ++i)
    text += "<item" + std::to_string(i) + "><channel>5</channel><number>" + std::to_string(20 + i) +
            "</number><enabled>1</enabled><curve>Exp</curve><min>0.25</min><max>0.5</max></item" +
            std::to_string(i) + ">";
  text += "</inputCCSettings><outputCCSettings><itemCount>2</itemCount>";
  // The range 3 to 4 lies outside that of both outputs, for example 0 to 0.5 for output 0. It
  // still arrives unchanged, because output ranges are not limited on load.
  for (int i = 0; i < 2; ++i)
    text += "<item" + std::to_string(i) + "><channel>7</channel><number>" + std::to_string(40 + i) +
            "</number><enabled>1</enabled><curve>Log</curve><min>3</min><max>4</max></item" +
            std::to_string(i) + ">";
  text += "</outputCCSettings><outputAutomationSettings><itemCount>2</itemCount>"
          "<item0><enabled>1</enabled></item0><item1><enabled>1</enabled></item1>"
          "</outputAutomationSettings></GlobalSettings>";
  return text;
}

} // namespace

// A missing file is a normal first start: Load has to reset everything in memory, stay silent and
// create no file.
TEST_F(CAudioPluginDefaultSettingsTest, WithoutAFileLoadGivesTheDefaults)
{
  // Without this the settings would already be at their defaults, and a Load that did nothing
  // would pass.
  ChangeEverything();
  // Differs from the built-in default of 20, so the check for 25 below proves that Load falls back
  // to the configured value.
  m_settings.SetDefaultOutputRefreshRate(25.0);
  testing::internal::CaptureStderr();
  m_settings.Load();
  EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "a first run is not reported";
  ExpectDefaults("no file");
  EXPECT_EQ(25.0, m_settings.GetOutputRefreshRate());
  EXPECT_FALSE(std::filesystem::exists(m_folder.GetSettingsPath())) << "loading writes nothing";
  EXPECT_EQ(nullptr, m_settings.GetClassGUID());
}

// Up to 128 inputs share channel 0 and use their index as number. With more, input i gets channel
// 1 + (i / 128) % 16 and number i % 128: input 199 gives channel 2 and number 71, and input 2048
// wraps round to channel 1 and number 0. Outputs follow the same rule with i + 1 in place of i,
// whatever their count, so output 127 is the first on channel 2, with number 0.
TEST_F(CAudioPluginDefaultSettingsTest, DefaultMappingsSpreadOverTheChannelsPast128Parameters)
{
  struct Case
  {
    bool input;
    int count;
    int index;
    int channel;
    int number;
  };
  // The cases sit on both sides of each border: 128 against 129 inputs, the last number of a
  // channel against the first of the next, and the last slot of channel 16 against the wrap to
  // channel 1.
  const Case cases[] = {
    {true, 128, 0, 0, 0},      {true, 128, 127, 0, 127},  {true, 129, 0, 1, 0},      {true, 200, 127, 1, 127},
    {true, 200, 128, 2, 0},    {true, 200, 199, 2, 71},   {true, 2049, 2047, 16, 127}, {true, 2049, 2048, 1, 0},
    {false, 1, 0, 1, 1},       {false, 130, 126, 1, 127}, {false, 130, 127, 2, 0},    {false, 130, 128, 2, 1},
    {false, 130, 129, 2, 2},   {false, 2048, 2046, 16, 127}, {false, 2048, 2047, 1, 0},
  };
  for (const Case& c : cases)
  {
    const std::string context = std::string(c.input ? "input " : "output ") + std::to_string(c.index) + " of " +
                                std::to_string(c.count);
    // Only the list under test gets the case's count; the other has a single info, so a mix-up of
    // the two counts would give wrong mappings.
    CParamInfoList inputInfos(c.input ? c.count : 1);
    CParamInfoList outputInfos(c.input ? 1 : c.count);
    CAudioPluginDefaultSettings settings(&m_paths);
    settings.SetParamInfos(inputInfos, outputInfos);
    // Sized to the full count so that the item at c.index exists and is filled.
    CMIDISettings mapped(c.count);
    if (c.input)
      settings.GetInputCCSettings(mapped);
    else
      settings.GetOutputCCSettings(mapped);
    ExpectMapping({c.channel, c.number, false, kParamValueCurveLinear, Min(c.index), Max(c.index)},
                  mapped.GetAt(c.index), context);
  }
}

// The reset methods write defaults into the list the caller passes. They stop at the shorter of
// that list and the parameter list, as the longer and shorter lists here show.
TEST_F(CAudioPluginDefaultSettingsTest, ResetWritesOnlyAsFarAsTheParameterListsReach)
{
  CMIDISettings longer(5);
  // Item 4 lies past the 3 inputs, so its channel has to survive. Item 2 is the last one reached
  // and gets a curve that the reset must keep.
  longer.GetAt(4).SetChannel(9);
  longer.GetAt(2).SetCurve(kParamValueCurveExp);
  m_settings.ResetInputCCSettings(longer);
  ExpectMapping({0, 2, false, kParamValueCurveExp, Min(2), Max(2)}, longer.GetAt(2), "last input, curve kept");
  EXPECT_EQ(9, longer.GetAt(4).GetChannel()) << "past the inputs";

  CAutomations automations(4);
  m_settings.ResetAutomationSettings(automations);
  // The fixture has 2 outputs, so items 0 and 1 are switched off while 2 and 3 keep the enabled
  // state they were created with.
  const bool expected[] = {false, false, true, true};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(expected[i], automations.GetAt(i).IsEnabled()) << i;

  CMIDISettings shorter(1);
  m_settings.ResetOutputCCSettings(shorter);
  ExpectMapping({1, 1, false, kParamValueCurveLinear, Min(0), Max(0)}, shorter.GetAt(0), "first output");
}

// Compares the whole text, including indentation, element order and the version of each item. A
// change to the writer that alters a single character fails here.
TEST_F(CAudioPluginDefaultSettingsTest, SavesTheFileInItsExactFormat)
{
  CParamInfoList inputInfos(2);
  CParamInfoList outputInfos(1);
  // Replaces the fixture's lists with smaller ones to keep the expected text short; the counts in
  // the file follow the new lists.
  m_settings.SetParamInfos(inputInfos, outputInfos);
  CMIDISettings inputs(2);
  m_settings.GetInputCCSettings(inputs);
  // Only input 1 is edited, so the file shows a default item next to a changed one. Its range of
  // -1 to 1.5 comes from its parameter info.
  inputs.GetAt(1).SetEnabled(true);
  inputs.GetAt(1).SetCurve(kParamValueCurveExp);
  m_settings.SetInputCCSettings(inputs);
  CAutomations automations(1);
  m_settings.SetAutomationSettings(automations);
  // Lies inside the data folder, so it is stored as "Skins/dark.xml".
  m_settings.SetSkinFile("/plugins/Phaser data/Skins/dark.xml");

  ASSERT_TRUE(m_settings.Save());
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
            "<GlobalSettings>\n"
            "    <version>2</version>\n"
            "    <skinFile>Skins/dark.xml</skinFile>\n"
            "    <inputCCSettings>\n"
            "        <itemCount>2</itemCount>\n"
            "        <item0>\n"
            "            <channel>0</channel>\n"
            "            <version>1</version>\n"
            "            <number>0</number>\n"
            "            <enabled>0</enabled>\n"
            "            <curve>Linear</curve>\n"
            "            <min>0</min>\n"
            "            <max>0.5</max>\n"
            "        </item0>\n"
            "        <item1>\n"
            "            <channel>0</channel>\n"
            "            <version>1</version>\n"
            "            <number>1</number>\n"
            "            <enabled>1</enabled>\n"
            "            <curve>Exp</curve>\n"
            "            <min>-1</min>\n"
            "            <max>1.5</max>\n"
            "        </item1>\n"
            "    </inputCCSettings>\n"
            "    <outputCCSettings>\n"
            "        <itemCount>1</itemCount>\n"
            "        <item0>\n"
            "            <channel>1</channel>\n"
            "            <version>1</version>\n"
            "            <number>1</number>\n"
            "            <enabled>0</enabled>\n"
            "            <curve>Linear</curve>\n"
            "            <min>0</min>\n"
            "            <max>0.5</max>\n"
            "        </item0>\n"
            "    </outputCCSettings>\n"
            "    <outputAutomationSettings>\n"
            "        <itemCount>1</itemCount>\n"
            "        <item0>\n"
            "            <version>1</version>\n"
            "            <enabled>1</enabled>\n"
            "        </item0>\n"
            "    </outputAutomationSettings>\n"
            "</GlobalSettings>\n",
            m_folder.ReadSettingsFile());
  // The listing puts a space after each name, so this string means that the folder holds this one
  // file and nothing else.
  EXPECT_EQ("global.pref ", m_folder.ListSettingsFolder()) << "no temporary file is left";
}

// A path inside the data folder is stored relative to it and made absolute again on load; other
// paths are stored as given. Being inside is decided by whole folder names: "/plugins/Phaser
// data2/skin.xml" begins with the same characters as the data folder but is not in it.
TEST_F(CAudioPluginDefaultSettingsTest, ReadsBackWhatItSavedWithTheSkinRelativeToTheDataFolderOnlyInside)
{
  struct Case
  {
    const char* skinFile;
    const char* stored;
  };
  const Case cases[] = {
    {"/plugins/Phaser data/Skins/dark.xml", "Skins/dark.xml"},
    {"/plugins/Phaser data/top.xml", "top.xml"},
    {"/elsewhere/skin.xml", "/elsewhere/skin.xml"},
    {"/plugins/Phaser data2/skin.xml", "/plugins/Phaser data2/skin.xml"},
    {"/plugins/Phaser/skin.xml", "/plugins/Phaser/skin.xml"},
  };
  ChangeEverything();
  // ChangeEverything leaves curves alone, so one is set here to show that curves survive the round
  // trip as well.
  CMIDISettings curves = Outputs();
  curves.GetAt(0).SetCurve(kParamValueCurveExp);
  m_settings.SetOutputCCSettings(curves);
  for (const Case& c : cases)
  {
    m_settings.SetSkinFile(c.skinFile);
    ASSERT_TRUE(m_settings.Save());
    // The "<" after the stored path ties the match to the end of the element, so a longer path
    // that merely starts the same way does not count.
    EXPECT_NE(std::string::npos, m_folder.ReadSettingsFile().find(std::string("<skinFile>") + c.stored + "<"))
        << c.skinFile;

    // A second object with no values in common memory, so whatever it returns must have come from
    // the file.
    CAudioPluginDefaultSettings loaded(&m_paths);
    loaded.SetParamInfos(m_inputInfos, m_outputInfos);
    loaded.Load();
    char* path = nullptr;
    loaded.GetSkinFile(path);
    EXPECT_EQ(c.skinFile, Take(path));
    CMIDISettings inputs(3);
    loaded.GetInputCCSettings(inputs);
    // Channel 9 and the enabled flag come from ChangeEverything; number 2 and the range are input
    // 2's defaults, which are saved too.
    ExpectMapping({9, 2, true, kParamValueCurveLinear, Min(2), Max(2)}, inputs.GetAt(2), c.skinFile);
    CMIDISettings outputs(2);
    loaded.GetOutputCCSettings(outputs);
    ExpectMapping({1, 99, false, kParamValueCurveExp, Min(0), Max(0)}, outputs.GetAt(0), c.skinFile);
    CAutomations automations(2);
    // Fresh items are enabled, so without this the check below would pass even if the getter
    // copied nothing.
    automations.GetAt(1).SetEnabled(false);
    loaded.GetAutomationSettings(automations);
    EXPECT_TRUE(automations.GetAt(1).IsEnabled()) << c.skinFile;
  }
}

// The automation section counts only from version 2 on. In a version 1 file it is skipped even
// when present, while the skin and the mappings are still read.
TEST_F(CAudioPluginDefaultSettingsTest, AFileOfVersion1LeavesTheAutomationOutputsDisabled)
{
  m_folder.WriteSettingsFile(NonDefaultFile(1));
  m_settings.Load();
  EXPECT_EQ("/plugins/Phaser data/Skins/dark.xml", SkinFile());
  ExpectMapping({5, 21, true, kParamValueCurveExp, 0.25f, 0.5f}, Inputs().GetAt(1), "input");
  // 5 is the value that the curve name "Log" in the file turns into.
  ExpectMapping({7, 41, true, 5, 3, 4}, Outputs().GetAt(1), "output");
  const CAutomations automations = Automations();
  EXPECT_FALSE(automations.GetAt(0).IsEnabled());
  EXPECT_FALSE(automations.GetAt(1).IsEnabled());

  // The same content with only the version changed, which shows that the version alone made the
  // difference above.
  m_folder.WriteSettingsFile(NonDefaultFile(2));
  m_settings.Load();
  EXPECT_TRUE(Automations().GetAt(1).IsEnabled()) << "version 2 reads them";
}

// A stored rate is taken only if it is a finite number above zero; otherwise the default of 20
// applies. Saving leaves the entry out, so a rate put into the file by hand is lost with the next
// save.
TEST_F(CAudioPluginDefaultSettingsTest, TheOutputRefreshRateIsReadWhenSoundAndNeverWritten)
{
  struct Case
  {
    const char* stored;
    double expected;
  };
  const Case cases[] = {
    {"30", 30.0}, {"0.5", 0.5}, {"0", 20.0}, {"-5", 20.0}, {"nan", 20.0}, {"inf", 20.0}, {"abc", 20.0},
  };
  // The same object is loaded again for each case, so a rejected value must also replace the rate
  // of the case before: after "0.5", the entry "0" has to give 20.
  for (const Case& c : cases)
  {
    m_folder.WriteSettingsFile(std::string("<GlobalSettings><version>2</version><outputRefreshRate>") + c.stored +
                               "</outputRefreshRate></GlobalSettings>");
    m_settings.Load();
    EXPECT_EQ(c.expected, m_settings.GetOutputRefreshRate()) << c.stored;
  }
  m_folder.WriteSettingsFile("<GlobalSettings><outputRefreshRate>30</outputRefreshRate></GlobalSettings>");
  m_settings.Load();
  // Rewrites the file that contained the entry. The next load finds none and falls back to 20.
  ASSERT_TRUE(m_settings.Save());
  EXPECT_EQ(std::string::npos, m_folder.ReadSettingsFile().find("outputRefreshRate"));
  m_settings.Load();
  EXPECT_EQ(20.0, m_settings.GetOutputRefreshRate());
}

// Whatever is wrong with the file, Load ends with the complete defaults and a message on stderr,
// never with a mix of file values and defaults.
TEST_F(CAudioPluginDefaultSettingsTest, ADamagedFileGivesTheDefaultsAndALoggedMessage)
{
  const std::string whole = NonDefaultFile(2);
  struct Case
  {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
    {"empty", ""},
    {"truncated", whole.substr(0, whole.size() / 2)},
    {"cut inside a tag", whole.substr(0, whole.find("<enabled>") + 4)},
    {"not XML", "\x01\x02 global settings \xff\xfe"},
    {"no element", "<?xml version=\"1.0\" ?>"},
    {"another root", "<Preset><MIDIInputDefault>0</MIDIInputDefault><channel>3</channel></Preset>"},
    {"values in place of lists",
     "<GlobalSettings><version>2</version><skinFile></skinFile><inputCCSettings>7</inputCCSettings>"
     "<outputCCSettings/><outputAutomationSettings>x</outputAutomationSettings></GlobalSettings>"},
    {"deeply nested", std::string("<GlobalSettings>") + [] {
       // Opens 100000 elements and closes none. A reader that calls itself for each level would
       // need that much stack, so it has to give up with an error instead.
       std::string nested;
       for (int i = 0; i < 100000; ++i)
         nested += "<inputCCSettings>";
       return nested;
     }()},
  };
  for (const Case& c : cases)
  {
    // Repeated for each case because the Load of the previous one has put the settings back to
    // their defaults.
    ChangeEverything();
    m_folder.WriteSettingsFile(c.text);
    ::testing::internal::CaptureStderr();
    m_settings.Load();
    const std::string log = ::testing::internal::GetCapturedStderr();
    ExpectDefaults(c.name);
    EXPECT_NE(std::string::npos, log.find("Global settings: ")) << c.name << ": " << log;
  }
}

// The item count in the file is not relied on. The parameter lists decide how many items are
// looked up, each by its own index, and items or fields that are absent keep their defaults.
TEST_F(CAudioPluginDefaultSettingsTest, ListsAreReadOnlyAsFarAsTheParameterListsReachWhateverTheirCounts)
{
  // The claimed counts disagree with the content on purpose. Reserving memory or looping by
  // 2147483647 would fail or take very long, and -7 must not stop output item 0 from being read.
  m_folder.WriteSettingsFile("<GlobalSettings><version>2</version>"
                             "<inputCCSettings><itemCount>2147483647</itemCount>"
                             "<item1><channel>4</channel><number>9</number></item1>"
                             "<item3><channel>5</channel></item3><item999999999><channel>6</channel></item999999999>"
                             "</inputCCSettings>"
                             "<outputCCSettings><itemCount>-7</itemCount><item0><channel>8</channel></item0>"
                             "</outputCCSettings>"
                             "<outputAutomationSettings><itemCount>1</itemCount>"
                             "<item0><enabled>1</enabled></item0></outputAutomationSettings></GlobalSettings>");
  m_settings.Load();
  const CMIDISettings inputs = Inputs();
  ExpectMapping({0, 0, false, kParamValueCurveLinear, Min(0), Max(0)}, inputs.GetAt(0), "input missing from file");
  // Only channel and number are in the file; the rest of this mapping stays at its defaults.
  ExpectMapping({4, 9, false, kParamValueCurveLinear, Min(1), Max(1)}, inputs.GetAt(1), "input from file");
  ExpectMapping({0, 2, false, kParamValueCurveLinear, Min(2), Max(2)}, inputs.GetAt(2), "input missing from file");
  EXPECT_EQ(8, Outputs().GetAt(0).GetChannel());
  const CAutomations automations = Automations();
  EXPECT_TRUE(automations.GetAt(0).IsEnabled());
  // Output 1 has no item in the file and so stays disabled.
  EXPECT_FALSE(automations.GetAt(1).IsEnabled());
}

// A mapping in the file can drive its parameter only within the parameter's
// range, whatever it says; an inverted one stays inverted. Output mappings
// are read as they are: they produce controller values, always 0 to 127.
TEST_F(CAudioPluginDefaultSettingsTest, MIDIInputRangesReadFromTheFileStayWithinTheirParameters)
{
  m_folder.WriteSettingsFile("<GlobalSettings><version>2</version><inputCCSettings>"
                             "<item0><min>-1e30</min><max>1e30</max></item0>"
                             "<item1><min>1.25</min><max>-0.5</max></item1>"
                             "<item2><min>3</min><max>-3</max></item2>"
                             "</inputCCSettings><outputCCSettings>"
                             "<item0><min>-1000</min><max>1000</max></item0>"
                             "</outputCCSettings></GlobalSettings>");
  m_settings.Load();
  const CMIDISettings inputs = Inputs();
  struct SCase
  {
    float min;
    float max;
  };
  // Input 0 is cut to its range of 0 to 0.5. Input 1 has both ends inside -1 to 1.5 and is kept,
  // inverted as it is. Input 2 allows -2 to 2.5, so 3 becomes 2.5 and -3 becomes -2; each end is
  // limited by itself and the two are not swapped.
  const SCase expected[] = {{Min(0), Max(0)}, {1.25f, -0.5f}, {Max(2), Min(2)}};
  for (int i = 0; i < 3; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(inputs.GetAt(i).GetMin(), expected[i].min);
    EXPECT_EQ(inputs.GetAt(i).GetMax(), expected[i].max);
  }
  EXPECT_EQ(Outputs().GetAt(0).GetMin(), -1000.0f);
  EXPECT_EQ(Outputs().GetAt(0).GetMax(), 1000.0f);
}

// A save either replaces the file completely or leaves the previous one untouched and returns
// false. The settings in memory stay as they are, so saving again later works.
TEST_F(CAudioPluginDefaultSettingsTest, AFailedSaveLeavesTheOldFileIntact)
{
  ASSERT_TRUE(m_settings.Save());
  const std::string old = m_folder.ReadSettingsFile();
  // Makes the new content differ from the old; otherwise the comparison below could not tell a
  // kept file from a rewritten one.
  ChangeEverything();
  ::testing::internal::CaptureStderr();
  {
    // Half the old size is too small for the new content, so writing fails partway. The inner
    // scope ends the limit before the next save, which has to succeed.
    const CFileSizeLimit limit(old.size() / 2);
    EXPECT_FALSE(m_settings.Save());
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, log.find("Global settings: ")) << log;
  EXPECT_EQ(old, m_folder.ReadSettingsFile());
  EXPECT_EQ("global.pref ", m_folder.ListSettingsFolder()) << "the partial file is removed";

  // Nothing was set again since the failure, so finding the new skin path shows that the changes
  // were still in memory.
  ASSERT_TRUE(m_settings.Save());
  EXPECT_NE(std::string::npos, m_folder.ReadSettingsFile().find("/elsewhere/skin.xml"));

  // Save does not create the folder again but reports failure. The message is captured only to
  // keep it out of the test output.
  std::filesystem::remove_all(m_folder.GetSettingsFolder());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(m_settings.Save()) << "folder gone";
  ::testing::internal::GetCapturedStderr();
}

// No path names no skin: the global skin is then the factory one, also in
// the file written and read back.
TEST_F(CAudioPluginDefaultSettingsTest, AnEmptySkinPathMeansTheFactorySkin)
{
  struct SCase
  {
    const char* name;
    std::function<void(CAudioPluginDefaultSettings&)> set;
  };
  const SCase cases[] = {
    {"set empty", [](CAudioPluginDefaultSettings& s) { s.SetSkinFile(""); }},
    {"set null", [](CAudioPluginDefaultSettings& s) { s.SetSkinFile(nullptr); }},
    {"an empty entry in the file",
     [this](CAudioPluginDefaultSettings& s) {
       // Empties the skin entry but keeps the element, which is a different case from a file
       // without one.
       std::string file = NonDefaultFile(2);
       file.replace(file.find("Skins/dark.xml"), std::string("Skins/dark.xml").size(), "");
       m_folder.WriteSettingsFile(file);
       s.Load();
     }},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Starts each case from another skin, so the factory skin can only be the result of the call
    // under test.
    m_settings.SetSkinFile("/elsewhere/skin.xml");
    c.set(m_settings);
    EXPECT_EQ(CScratchUserFolder::kFactorySkin, SkinFile());
    ASSERT_TRUE(m_settings.Save());
    CAudioPluginDefaultSettings loaded(&m_paths);
    loaded.SetParamInfos(m_inputInfos, m_outputInfos);
    // Given a different skin before loading, so Load must actually replace it rather than leave a
    // fresh object's value in place.
    loaded.SetSkinFile("/elsewhere/skin.xml");
    loaded.Load();
    char* path = nullptr;
    loaded.GetSkinFile(path);
    EXPECT_EQ(CScratchUserFolder::kFactorySkin, Take(path));
  }
}

// Where no settings path can be worked out, Load returns without even resetting to the defaults,
// and Save fails. This holds for a path provider that knows no path and for no provider at all.
TEST_F(CAudioPluginDefaultSettingsTest, WithoutASettingsPathNothingLoadsOrSaves)
{
  m_folder.WriteSettingsFile(NonDefaultFile(2));
  Tessel::CoreUtilities::CCodeModule::SetPathForTesting("");
  const CAudioPluginDllFilePaths unknown;
  // The casts give both entries the same type, which a braced list in a range-based for needs to
  // deduce its element type.
  for (const IAudioPluginDataPath* paths : {static_cast<const IAudioPluginDataPath*>(&unknown),
                                            static_cast<const IAudioPluginDataPath*>(nullptr)})
  {
    CAudioPluginDefaultSettings settings(paths);
    settings.SetParamInfos(m_inputInfos, m_outputInfos);
    // If Load reset the settings, this path would be gone afterwards.
    settings.SetSkinFile("/kept.xml");
    settings.Load();
    EXPECT_FALSE(settings.Save());
    char* path = nullptr;
    settings.GetSkinFile(path);
    EXPECT_EQ("/kept.xml", Take(path));
    // At this point path still holds the address that Take has freed. The getter has to overwrite
    // it without reading or freeing it.
    settings.GetFactorySkinFile(path);
    EXPECT_EQ("", Take(path));
  }
  // The file written at the start must be unchanged, neither replaced nor removed by the failed
  // saves.
  EXPECT_EQ(NonDefaultFile(2), m_folder.ReadSettingsFile());
}

TEST_F(CAudioPluginDefaultSettingsTest, EachSetterNotifiesItsOwnGroupOnceAndTheSkinNotifiesNothing)
{
  struct Case
  {
    const char* name;
    std::function<void(CAudioPluginDefaultSettings&)> set;
    // Notifications expected from a single call, per group.
    int input, output, automation;
  };
  const CMIDISettings inputs = Inputs();
  const CMIDISettings outputs = Outputs();
  const CAutomations automations = Automations();
  const Case cases[] = {
    {"inputs", [&](CAudioPluginDefaultSettings& s) { s.SetInputCCSettings(inputs); }, 1, 0, 0},
    {"outputs", [&](CAudioPluginDefaultSettings& s) { s.SetOutputCCSettings(outputs); }, 0, 1, 0},
    {"automation", [&](CAudioPluginDefaultSettings& s) { s.SetAutomationSettings(automations); }, 0, 0, 1},
    {"skin", [](CAudioPluginDefaultSettings& s) { s.SetSkinFile("/other.xml"); }, 0, 0, 0},
    {"save", [](CAudioPluginDefaultSettings& s) { s.Save(); }, 0, 0, 0},
    {"load", [](CAudioPluginDefaultSettings& s) { s.Load(); }, 0, 0, 0},
  };
  m_folder.WriteSettingsFile(NonDefaultFile(2));
  for (const Case& c : cases)
  {
    // The counters live for one case only and unregister at the end of the loop body, so each case
    // counts from zero.
    CNotificationCounter input(m_settings.GetInputCCSettingsChangedEvent());
    CNotificationCounter output(m_settings.GetOutputCCSettingsChangedEvent());
    CNotificationCounter automation(m_settings.GetAutomationSettingsChangedEvent());
    CNotificationCounter skin(m_settings.GetSkinFileChangedEvent());
    c.set(m_settings);
    // The second call passes the same values again. Setters do not compare old and new, so it
    // notifies too and the totals are twice the numbers in the table.
    c.set(m_settings);
    EXPECT_EQ(2 * c.input, input.count) << c.name << ", the second time without a change";
    EXPECT_EQ(2 * c.output, output.count) << c.name;
    EXPECT_EQ(2 * c.automation, automation.count) << c.name;
    EXPECT_EQ(0, skin.count) << c.name;
  }
}

// The new values must be stored before the listeners are called. The getter runs on the thread
// that is still inside the setter, so the group's lock has to let that same thread in again, or
// this test would hang.
TEST_F(CAudioPluginDefaultSettingsTest, AListenerReadsTheNewSettingsFromInsideTheNotification)
{
  struct CReader
  {
    CAudioPluginDefaultSettings& settings;
    // No mapping uses -1, so it shows if the listener was not called.
    int channel = -1;
    void OnChanged()
    {
      CMIDISettings seen(1);
      settings.GetInputCCSettings(seen);
      channel = seen.GetAt(0).GetChannel();
    }
  } reader{m_settings};
  TCommand<CReader> command(&reader, &CReader::OnChanged);
  m_settings.GetInputCCSettingsChangedEvent().AddListener(command);
  CMIDISettings inputs = Inputs();
  inputs.GetAt(0).SetChannel(12);
  m_settings.SetInputCCSettings(inputs);
  // Both command and reader are locals, so the event must drop the command before they go out of
  // scope.
  m_settings.GetInputCCSettingsChangedEvent().RemoveListener(&command);
  EXPECT_EQ(12, reader.channel);
}

// A getter writes into the caller's items through their setters, so whoever listens to those items
// hears about real changes only. Both directions of copying stop at the shorter list.
TEST_F(CAudioPluginDefaultSettingsTest, GettersCopyThroughTheTargetsSettersOverTheShorterList)
{
  CMIDISettings targets(5);
  // Brings the targets in line with the global values before the logs are attached, so the next
  // call should change nothing.
  m_settings.GetInputCCSettings(targets);
  // Item 4 is beyond the 3 global inputs, so its channel has to outlast the getter calls that
  // follow.
  targets.GetAt(4).SetChannel(7);
  CSettingEventLog<IMIDICCSetting> first(targets.GetAt(0));
  CSettingEventLog<IMIDICCSetting> second(targets.GetAt(1));

  m_settings.GetInputCCSettings(targets);
  EXPECT_EQ("", first.log + second.log) << "nothing changed";

  CMIDISettings changed = Inputs();
  changed.GetAt(1).SetEnabled(true);
  changed.GetAt(1).SetNumber(77);
  m_settings.SetInputCCSettings(changed);
  m_settings.GetInputCCSettings(targets);
  EXPECT_EQ("", first.log);
  // Two fields of item 1 changed, enabled and number, and only this item's log has entries.
  EXPECT_EQ("ESS", second.log);
  EXPECT_EQ(77, targets.GetAt(1).GetNumber());
  EXPECT_EQ(7, targets.GetAt(4).GetChannel()) << "past the global list";

  // A list of one replaces input 0 alone; input 1 keeps the number 77 set earlier.
  CMIDISettings one(1);
  one.GetAt(0).SetChannel(3);
  m_settings.SetInputCCSettings(one);
  EXPECT_EQ(3, Inputs().GetAt(0).GetChannel());
  EXPECT_EQ(77, Inputs().GetAt(1).GetNumber()) << "past the given list";
}
