/*
 * Checks that a filter's own preset list can be read by name and applied to a plug-in's
 * parameters. The tests wrap a plug-in's internals in the preset objects, call Apply, and compare
 * the parameter values, the number of writes and the program name. An entry of kind 0 carries
 * values to set, and one of kind 1 carries flags that pick the parameters to draw at random. In
 * both, value i belongs to parameter i + 1, because parameter 0 is the bypass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Plugin/CAudioPluginLegacyPresets.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "tests/audio/Plugin/CAudioPluginPresetsFixtures.h"

using namespace Tessel::Audio::Plugin;
using namespace Tessel::Audio::Plugin::Testing;

namespace {

std::vector<std::string> NamesOf(const CAudioPluginLegacyPresets& presets)
{
  std::vector<std::string> names;
  for (int i = 0; i < presets.GetCount(); ++i)
    names.push_back(presets.GetAt(i).GetName());
  return names;
}

} // namespace

TEST(CAudioPluginLegacyPresetsTest, OffersTheFiltersPresetsByName)
{
  // The last entry has a null name and no values, yet it keeps its place in the list.
  SPlugin plugin(new CPresetFilter({{0, "Warm", {1, 2, 0}}, {1, "Dice", {1, 1, 1}}, {0, nullptr, {}}}));
  const CAudioPluginLegacyPresets presets(&plugin.internals);
  EXPECT_EQ((std::vector<std::string>{"Warm", "Dice", ""}), NamesOf(presets));

  // The list holds indices 0 to 2, so 3 is the first one past it. Asking such a preset, or one
  // without an owner, for its name must still give a string.
  CAudioPluginLegacyPreset pastTheList;
  pastTheList.SetOwner(&plugin.internals, 3);
  EXPECT_STREQ("", pastTheList.GetName());
  EXPECT_STREQ("", CAudioPluginLegacyPreset().GetName());
}

// There are three ways to have no list: a filter that offers none, no filter at all, and a null
// owner. Each gives a count of 0.
TEST(CAudioPluginLegacyPresetsTest, NoPresetsWithoutAFilterListOrOwner)
{
  SPlugin withoutPresets(new CPresetFilter());
  SPlugin withoutFilter(nullptr);
  EXPECT_EQ(0, CAudioPluginLegacyPresets(&withoutPresets.internals).GetCount());
  EXPECT_EQ(0, CAudioPluginLegacyPresets(&withoutFilter.internals).GetCount());
  EXPECT_EQ(0, CAudioPluginLegacyPresets(nullptr).GetCount());
}

// Applied to a bypassed plug-in whose parameters sit at their defaults
// (Gain 0, Mix 50, Shape 0).
TEST(CAudioPluginLegacyPresetsTest, ApplySwitchesTheBypassOffSetsTheValuesAndNamesTheProgram)
{
  struct Case
  {
    const char* label;
    int kind;
    const char* name;
    std::vector<float> values;
    std::vector<float> params; // bypass first
    // Writes expected over all parameters: one for the bypass plus one for each parameter the
    // preset sets, so three values give 4 and a preset that sets none gives 1.
    int sets;
  };
  const Case cases[] = {
      {"values", 0, "Values", {-3.f, 28.f, 1.f}, {0, -3, 28, 1}, 4},
      {"short values read as 0", 0, "Short", {7.f}, {0, 7, 0, 0}, 4},
      {"extra values are ignored", 0, "Long", {1, 2, 1, 9}, {0, 1, 2, 1}, 4},
      {"random without flags", 1, "Still", {0, 0, 0}, {0, 0, 50, 0}, 1},
      {"unknown kind", 2, "Other", {9, 9, 9}, {0, 0, 50, 0}, 1},
  };
  for (const Case& c : cases)
  {
    SPlugin plugin(new CPresetFilter({{c.kind, c.name, c.values}}));
    // The bypass starts on so that switching it off shows in the values. Its count is then
    // cleared, or this write would be added to those of Apply.
    plugin.params.Param(0).SetValue(1.f);
    plugin.params.Param(0).setCount = 0;
    CAudioPluginLegacyPresets presets(&plugin.internals);
    presets.GetAt(0).Apply();
    EXPECT_EQ(c.params, plugin.params.Values()) << c.label;
    EXPECT_EQ(c.sets, plugin.params.SetCount()) << c.label;
    EXPECT_EQ(std::string(c.name), plugin.internals.GetProgramName().GetString()) << c.label;
  }
}

TEST(CAudioPluginLegacyPresetsTest, RandomPresetDrawsFlaggedParametersWithinTheirRanges)
{
  SPlugin plugin(new CPresetFilter({{1, "Dice", {1.f, 0.f, 0.5f}}}));
  CAudioPluginLegacyPresets presets(&plugin.internals);
  for (int round = 0; round < 50; ++round)
  {
    presets.GetAt(0).Apply();
    const std::vector<float> values = plugin.params.Values();
    EXPECT_GE(values[1], -10.f);
    EXPECT_LE(values[1], 10.f);
    EXPECT_EQ(50.f, values[2]) << "unflagged Mix is kept";
    EXPECT_GE(values[3], 0.f);
    EXPECT_LE(values[3], 1.f);
  }
  EXPECT_EQ(0, plugin.params.Param(2).setCount);
  // Gain is written once per Apply, hence 50 writes in 50 rounds, while the flag 0 leaves Mix
  // without a single write.
  EXPECT_EQ(50, plugin.params.Param(1).setCount);
  EXPECT_STREQ("Dice", plugin.internals.GetProgramName());
}

TEST(CAudioPluginLegacyPresetsTest, WithoutParameterObjectsOnlyTheProgramNameChanges)
{
  SPlugin plugin(new CPresetFilter({{0, "Warm", {1, 2, 0}}}), false);
  CAudioPluginLegacyPresets presets(&plugin.internals);
  presets.GetAt(0).Apply();
  EXPECT_STREQ("Warm", plugin.internals.GetProgramName());
  EXPECT_EQ(0, plugin.params.SetCount());
}

TEST(CAudioPluginLegacyPresetsTest, APresetPastTheFiltersListChangesNothing)
{
  SPlugin plugin(new CPresetFilter({{0, "Warm", {1, 2, 0}}}));
  CAudioPluginLegacyPreset preset;
  // The only entry is at index 0, so index 1 is just past the list.
  preset.SetOwner(&plugin.internals, 1);
  preset.Apply();
  CAudioPluginLegacyPreset().Apply();
  EXPECT_STREQ("User", plugin.internals.GetProgramName());
  EXPECT_EQ(0, plugin.params.SetCount());
}

TEST(CAudioPluginLegacyPresetsTest, StereoPhasersRandomPresetKeepsOnlyTheGain)
{
  SPlugin plugin(new PluginsFilters::CStereoPhaser());
  CAudioPluginLegacyPresets presets(&plugin.internals);
  ASSERT_EQ(9, presets.GetCount());
  ASSERT_STREQ("Random", presets.GetAt(8).GetName());
  presets.GetAt(8).Apply();
  EXPECT_EQ(0, plugin.params.Param(1).setCount) << "Gain";
  // Starts at 2 because 0 is the bypass and 1 is the Gain, checked above. One Apply writes each
  // remaining parameter exactly once.
  for (int i = 2; i < plugin.params.GetCount(); ++i)
    EXPECT_EQ(1, plugin.params.Param(i).setCount) << plugin.params.Param(i).GetInfo().GetName();
}
