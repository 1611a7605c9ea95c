/*
 * Checks that a preset keeps its own name, description and values, and that a list keeps its own
 * presets. Both tests change or destroy the source before reading the copy, so a borrowed pointer
 * would show up as a changed or dangling value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/DSP/CLegacyPresets.h"
#include "audio/DSP/CParamsValues.h"

using namespace Tessel::Audio::DSP;

TEST(CLegacyPreset, KeepsOwnCopies)
{
  char name[] = "Slow sweep";
  const float raw[2] = {0.5f, 20.0f};
  CParamsValues values(2, raw);
  CLegacyPreset preset(0, values, name, "");
  name[0] = 'X';
  values.SetValue(0, 9.0f);
  EXPECT_EQ(preset.GetKind(), 0);
  EXPECT_STREQ(preset.GetName(), "Slow sweep");
  ASSERT_NE(preset.GetDescription(), nullptr);
  EXPECT_STREQ(preset.GetDescription(), "");
  EXPECT_EQ(preset.GetValues().GetCount(), 2);
  EXPECT_EQ(preset.GetValues().GetValue(0), 0.5f);

  CLegacyPreset unnamed(1, values, nullptr, nullptr);
  EXPECT_EQ(unnamed.GetName(), nullptr);
  EXPECT_EQ(unnamed.GetDescription(), nullptr);
}

TEST(CLegacyPresets, CountsValuePresetsAndOutlivesItsSource)
{
  std::unique_ptr<CLegacyPresets> list;
  {
    const float raw[1] = {1.0f};
    CParamsValues values(1, raw);
    std::vector<CLegacyPreset> source;
    source.reserve(9);
    // Each name comes from a temporary string that dies with its statement, so the preset has to
    // copy the characters.
    for (int i = 0; i < 9; ++i)
      source.emplace_back(i == 4 ? 1 : 0, values, ("Preset " + std::to_string(i)).c_str(), "");
    list = std::make_unique<CLegacyPresets>(9, source.data());
  }
  EXPECT_EQ(list->GetPresetCount(), 9);
  // Only the preset at index 4 has kind 1; the other eight have kind 0 and are counted.
  EXPECT_EQ(list->GetValuePresetCount(), 8);
  EXPECT_STREQ(list->GetPreset(8).GetName(), "Preset 8");
  EXPECT_EQ(list->GetPreset(4).GetKind(), 1);
  EXPECT_EQ(list->GetPreset(0).GetValues().GetValue(0), 1.0f);

  const CLegacyPreset one(0, CParamsValues(), "One", nullptr);
  struct SCase
  {
    int count;
    const CLegacyPreset* presets;
  } empties[] = {{0, &one}, {-1, &one}, {3, nullptr}};
  // A count of zero or less gives an empty list even with a valid pointer, and so does a null
  // pointer with count 3.
  for (const auto& c : empties)
  {
    CLegacyPresets empty(c.count, c.presets);
    EXPECT_EQ(empty.GetPresetCount(), 0);
    EXPECT_EQ(empty.GetValuePresetCount(), 0);
  }
}
