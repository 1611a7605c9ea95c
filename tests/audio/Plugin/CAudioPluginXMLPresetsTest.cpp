/*
 * Reads presets back out of the XML bank held by a plug-in core. Tests build an SPlugin over a
 * filter, load a bank into the core, and view that bank through a CAudioPluginXMLPresets made from
 * a pointer to the core, so the core must outlive the list. Names and states are looked up in the
 * core's current bank when asked for, which lets a test swap the bank under a preset it already
 * holds. The last test applies the shipped bank and the stereo phaser's built-in presets side by
 * side and compares the resulting states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Plugin/CAudioPluginLegacyPresets.h"
#include "audio/Plugin/CAudioPluginXMLPresets.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "tests/audio/Plugin/CAudioPluginPresetsFixtures.h"
#include "tests/support/TestPaths.h"

using namespace Tessel::Audio::Plugin;
using namespace Tessel::Audio::Plugin::Testing;

namespace {

// A bank entry holding only a program name (none for a null name).
std::string Entry(int index, const char* name)
{
  // The index becomes part of the tag: Entry(2, "C") gives
  // <Preset2><version>2</version><progName>C</progName></Preset2>. The name goes in unescaped, so
  // it must not contain XML markup characters.
  const std::string key = "Preset" + std::to_string(index);
  const std::string progName = name != nullptr ? std::string("<progName>") + name + "</progName>" : "";
  return "<" + key + "><version>2</version>" + progName + "</" + key + ">";
}

std::string Bank(const std::string& content) { return "<Presets>" + content + "</Presets>"; }

// Copies each name into a std::string, so the result does not depend on the bank or the list
// afterwards. GetName() must therefore not return null, not even for a preset that has no name.
std::vector<std::string> NamesOf(const CAudioPluginXMLPresets& presets)
{
  std::vector<std::string> names;
  for (int i = 0; i < presets.GetCount(); ++i)
    names.push_back(presets.GetAt(i).GetName());
  return names;
}

// The shipped data folder's bank, in the repository.
std::string ShippedBankPath()
{
  return (std::filesystem::path(TESSEL_SOURCE_DIR) / "data/Presets/factory.presets").string();
}

} // namespace

TEST(CAudioPluginXMLPresetsTest, TheCountIsBoundedByThePresetsTheBankHolds)
{
  const std::string abcd = Entry(0, "A") + Entry(1, "B") + Entry(2, "C") + Entry(3, "D");
  const std::string ab = Entry(0, "A") + Entry(1, "B");
  struct Case
  {
    const char* label;
    std::string bank;
    std::vector<std::string> names;
  };
  // With four presets held and a count of 3 the list has 3 entries; with two held and a count of 7
  // it has 2. Entries 0 and 2 under a count of 3 still give three places, the middle one with an
  // empty name, so the bound cannot be the mere number of entries, which would be 2. A count that
  // is absent, negative or not a number gives an empty list.
  const Case cases[] = {
      {"count below the presets held", "<PresetCount>3</PresetCount>" + abcd, {"A", "B", "C"}},
      {"count above the presets held", "<PresetCount>7</PresetCount>" + ab, {"A", "B"}},
      {"largest count", "<PresetCount>2147483647</PresetCount>" + ab, {"A", "B"}},
      {"negative count", "<PresetCount>-2</PresetCount>" + ab, {}},
      {"no count", ab, {}},
      {"count that is no number", "<PresetCount>many</PresetCount>" + ab, {}},
      {"zero count", "<PresetCount>0</PresetCount>" + ab, {}},
      {"missing preset keeps its place", "<PresetCount>3</PresetCount>" + Entry(0, "A") + Entry(2, "C"),
       {"A", "", "C"}},
      {"preset without a name", "<PresetCount>2</PresetCount>" + Entry(0, nullptr) + Entry(1, "B"), {"", "B"}},
  };
  for (const Case& c : cases)
  {
    // A new core for each case keeps a bank or a remembered name from one row out of the next.
    SPlugin plugin(new CPresetFilter());
    ASSERT_TRUE(plugin.LoadBank(Bank(c.bank))) << c.label;
    const CAudioPluginXMLPresets presets(&plugin.internals);
    EXPECT_EQ(c.names, NamesOf(presets)) << c.label;
  }
}

TEST(CAudioPluginXMLPresetsTest, NamesAreReadFromTheBankAtEachCallAndKeptWhenTheyVanish)
{
  SPlugin plugin(new CPresetFilter());
  ASSERT_TRUE(plugin.LoadBank(Bank("<PresetCount>1</PresetCount>" + Entry(0, "First"))));
  const CAudioPluginXMLPresets presets(&plugin.internals);
  // This one reference is used across all the bank changes below; taking the preset again would
  // not show that an existing object follows the bank.
  const IPreset& preset = presets.GetAt(0);
  EXPECT_STREQ("First", preset.GetName());

  // This bank has no PresetCount, so a list built from it now would be empty. The preset already
  // handed out still finds its Preset0 entry and takes the new name.
  ASSERT_TRUE(plugin.LoadBank(Bank(Entry(0, "Renamed"))));
  EXPECT_STREQ("Renamed", preset.GetName());
  ASSERT_TRUE(plugin.LoadBank(Bank(Entry(0, nullptr))));
  EXPECT_STREQ("Renamed", preset.GetName()) << "no name in the object";
  ASSERT_TRUE(plugin.LoadBank(Bank("<PresetCount>1</PresetCount>")));
  EXPECT_STREQ("Renamed", preset.GetName()) << "object vanished";
  // A preset without an owner has no bank to read and must give an empty string; EXPECT_STREQ
  // would tell a null pointer apart from it.
  EXPECT_STREQ("", CAudioPluginXMLPreset().GetName());
}

TEST(CAudioPluginXMLPresetsTest, ApplyRestoresTheStoredStateAndAMissingOneChangesNothing)
{
  SPlugin plugin(new CPresetFilter());
  ASSERT_TRUE(plugin.LoadBank(Bank("<PresetCount>1</PresetCount><Preset0><version>2</version>"
                                   "<progName>Bright</progName><bypass>1</bypass><inputParams>"
                                   "<paramCount>3</paramCount><param0>-3</param0><param1>28</param1>"
                                   "<param2>1</param2></inputParams></Preset0>")));
  CAudioPluginXMLPresets presets(&plugin.internals);
  presets.GetAt(0).Apply();
  // Four values come back though the bank stores three parameters: the bypass flag comes first,
  // then Gain, Mix and Shape. They arrive in the parameters' own units, such as -3 within -10..10
  // and 28 within 0..100.
  EXPECT_EQ((std::vector<float>{1, -3, 28, 1}), plugin.params.Values());
  EXPECT_STREQ("Bright", plugin.internals.GetProgramName());

  const std::string before = plugin.StateText();
  // The number of sets is kept beside the state text because writing the same values again would
  // leave the text unchanged and only show up here.
  const int sets = plugin.params.SetCount();
  // The count stays but Preset0 is gone, so the preset at index 0 has no state to restore. The
  // line after the next covers the other empty case, a preset with no owner at all.
  ASSERT_TRUE(plugin.LoadBank(Bank("<PresetCount>1</PresetCount>")));
  presets.GetAt(0).Apply();
  CAudioPluginXMLPreset().Apply();
  EXPECT_EQ(before, plugin.StateText());
  EXPECT_EQ(sets, plugin.params.SetCount());
}

// A null owner must be accepted by the constructor, and the count of zero lets a caller's loop end
// before it asks for a preset.
TEST(CAudioPluginXMLPresetsTest, NoOwnerGivesNoPresets) { EXPECT_EQ(0, CAudioPluginXMLPresets(nullptr).GetCount()); }

// The shipped bank and the stereo phaser's built-in presets, which the
// plug-in offers when the bank cannot be read, must never drift apart: every
// preset of values is in the bank, in the same order, and applying either
// leaves the plug-in in the same state. The random preset has no fixed state
// to store and stays out of the bank.
TEST(CAudioPluginXMLPresetsTest, ShippedBankHoldsTheStereoPhasersPresetsOfValues)
{
  SPlugin fromBank(new PluginsFilters::CStereoPhaser());
  ASSERT_TRUE(fromBank.internals.GetPresetBank().LoadFromFile(ShippedBankPath().c_str())) << ShippedBankPath();
  CAudioPluginXMLPresets bank(&fromBank.internals);

  // A second core of its own, so that a preset applied from one source cannot cover up what the
  // other source failed to set.
  SPlugin fromFilter(new PluginsFilters::CStereoPhaser());
  CAudioPluginLegacyPresets builtIn(&fromFilter.internals);
  const Tessel::Audio::DSP::ILegacyPresets& filterPresets = fromFilter.internals.GetFilter()->GetLegacyPresets();
  // Maps a bank index to the index of the matching built-in preset. If the kinds were 0, 1, 0,
  // this would hold {0, 2}, and bank preset 1 would be compared with built-in preset 2.
  std::vector<int> valuePresets;
  for (int i = 0; i < filterPresets.GetPresetCount(); ++i)
    if (filterPresets.GetPreset(i).GetKind() == 0)
      valuePresets.push_back(i);
  // The fixed number catches a preset lost from both sides at once, which the comparison of the
  // two counts below would let through. Adding a built-in preset of kind 0 means changing this
  // number and the bank together.
  ASSERT_EQ(8u, valuePresets.size());
  ASSERT_EQ(static_cast<int>(valuePresets.size()), bank.GetCount());

  for (int i = 0; i < bank.GetCount(); ++i)
  {
    IPreset& stored = bank.GetAt(i);
    IPreset& legacy = builtIn.GetAt(valuePresets[i]);
    // Stops the test at the first differing name, since after a shift in the order the state
    // comparisons would pair unrelated presets.
    ASSERT_STREQ(legacy.GetName(), stored.GetName());
    stored.Apply();
    legacy.Apply();
    // The parameter values give a short message on failure; the state text then also covers
    // whatever the core stores besides them.
    EXPECT_EQ(fromFilter.params.Values(), fromBank.params.Values()) << legacy.GetName();
    EXPECT_EQ(fromFilter.StateText(), fromBank.StateText()) << legacy.GetName();
  }
}
