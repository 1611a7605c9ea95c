#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/Context.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "platform/gfx/ImageFile.h"
#include "tests/rtas/FactorySkin.h"

using namespace Tessel::Testing;
using Tessel::Tools::SkinImage;
namespace Gfx = Tessel::Platform::Gfx;

namespace {

// Whether an attribute names a picture: "image", "thumb_image",
// "background_image" and their state forms; masks are looked up beside
// them, and the skin has none.
bool NamesPicture(const std::string& attribute)
{
  return attribute.find("image") != std::string::npos && attribute != "images_count" &&
         attribute.find("_mask") == std::string::npos;
}

} // namespace

TEST(FactorySkin, ReadsWithOnlyKnownElementsAndTheRootTheEditorExpects)
{
  const FactorySkin::SReadSkin skin = FactorySkin::Read();
  EXPECT_TRUE(skin.problems.empty()) << ::testing::PrintToString(skin.problems);
  ASSERT_FALSE(skin.elements.empty());
  const FactorySkin::SElement& root = skin.elements.front();
  ASSERT_EQ(root.name, "SKIN");
  EXPECT_FALSE(root.Get("name").empty());
  EXPECT_EQ(root.Get("author"), "Quorvane");
  EXPECT_FALSE(root.Get("comment").empty());
  EXPECT_EQ(root.Get("language_version"), "1.7");
  EXPECT_EQ(root.Get("font_face"), "DejaVu Sans");
  EXPECT_EQ(root.Get("background_image"), "background.png");
  // A fixed size: the background's, not repeated, so the panel never grows.
  EXPECT_EQ(root.Int("width", -1), Tessel::Tools::kBackgroundWidth);
  EXPECT_EQ(root.Int("height", -1), Tessel::Tools::kBackgroundHeight);
  EXPECT_NE(root.Get("repeat"), "true");
  EXPECT_NE(root.Get("stretch"), "true");
}

// Every picture the skin names is a file of the tool, on disk under that
// exact name, with the width, frame height and frame count the skin and
// the tool's constants agree on.
TEST(FactorySkin, EveryPictureItNamesIsOnDiskWithTheSizeAndFrameCountTheSkinGivesIt)
{
  const FactorySkin::SReadSkin skin = FactorySkin::Read();
  std::set<std::string> named;
  for (const FactorySkin::SElement& element : skin.elements)
    for (const auto& [attribute, file] : element.attributes)
    {
      if (!NamesPicture(attribute))
        continue;
      SCOPED_TRACE(element.name + " " + attribute + "=" + file);
      named.insert(file);
      const SkinImage* image = FactorySkin::FindImage(file);
      ASSERT_NE(image, nullptr) << "no picture of that name";
      // Strips of knobs and buttons give their frame count; other pictures
      // are one frame.
      const bool strip = element.name == "IMAGE_PARAM_KNOB" || element.name == "IMAGE_PARAM_BUTTON";
      EXPECT_EQ(strip ? element.Int("images_count", 2) : 1, image->frames);

      const std::string path = (FactorySkin::kSkins / file).string();
      Gfx::ImageRef picture = Gfx::ImageCreateWithFile(path.c_str());
      ASSERT_TRUE(picture) << path << " does not load";
      EXPECT_EQ(static_cast<int>(Gfx::ImageGetWidth(picture)), image->width);
      EXPECT_EQ(static_cast<int>(Gfx::ImageGetHeight(picture)), image->frameHeight * image->frames);
      Gfx::ImageRelease(picture);
    }
  // Every picture the tool draws is used.
  for (const SkinImage& image : Tessel::Tools::SkinImages())
    EXPECT_EQ(named.count(image.file), 1u) << image.file << " is drawn but not used";
}

// Each control of the plug-in appears once, bound by its published name,
// with a tool tip inside it and its value as text; the editor's actions
// have a button each.
TEST(FactorySkin, EveryControlAndEveryBuiltInActionHasItsWidgetAndATooltip)
{
  const FactorySkin::SReadSkin skin = FactorySkin::Read();
  std::multiset<std::string> params, values, actions;
  for (size_t i = 0; i < skin.elements.size(); ++i)
  {
    const FactorySkin::SElement& element = skin.elements[i];
    if (element.name == "PARAM_TEXT")
      values.insert(element.Get("param_id"));
    if (!element.Has("h_position") || element.name == "TEXT" || element.name == "PARAM_TEXT")
      continue;
    SCOPED_TRACE(element.name + " " + element.Get("param_id") + element.Get("action"));
    if (element.name == "IMAGE_ACTION_BUTTON")
      actions.insert(element.Get("action"));
    else
      params.insert(element.Get("param_id"));
    ASSERT_LT(i + 1, skin.elements.size());
    EXPECT_EQ(skin.elements[i + 1].name, "TOOLTIP");
    EXPECT_FALSE(skin.elements[i + 1].Get("text").empty());
  }
  std::multiset<std::string> expected;
  for (int input = 0; input <= 9; ++input)
    expected.insert("dsp.input" + std::to_string(input));
  EXPECT_EQ(params, expected);
  EXPECT_EQ(values, expected);
  EXPECT_EQ(actions, (std::multiset<std::string>{"OpenMenu", "LoadPreset", "SavePreset", "Undo", "Redo",
                                                 "OpenManual", "DisplayAbout"}));
}

// Every state a widget can reach names a picture of its own attribute: a
// state without one would draw nothing, and the control would vanish on
// hover, focus or press.
TEST(FactorySkin, EveryWidgetNamesAPictureForEveryStateItCanReach)
{
  const std::vector<std::string> pushable = {"image", "image_disabled", "image_hover", "image_focus", "image_pushed"};
  const std::map<std::string, std::vector<std::string>> states = {
    {"IMAGE_PARAM_KNOB", pushable},
    {"IMAGE_PARAM_BUTTON", pushable},
    {"IMAGE_ACTION_BUTTON", pushable},
    // A slider has no pushed pictures; its track, filled part and thumb
    // each follow the widget's state.
    {"IMAGE_PARAM_SLIDER",
     {"image", "image_disabled", "image_hover", "image_focus", "image_selected", "image_selected_disabled",
      "image_selected_hover", "image_selected_focus", "thumb_image", "thumb_image_disabled", "thumb_image_hover",
      "thumb_image_focus"}},
  };
  int widgets = 0;
  for (const FactorySkin::SElement& element : FactorySkin::Read().elements)
  {
    const auto found = states.find(element.name);
    if (found == states.end())
      continue;
    ++widgets;
    SCOPED_TRACE(element.name + " " + element.Get("param_id") + element.Get("action"));
    for (const std::string& attribute : found->second)
      EXPECT_FALSE(element.Get(attribute).empty()) << attribute;
  }
  EXPECT_EQ(widgets, 17);
}

// The knobs sweep their range in a musician's drag, 200 pixels; those whose
// parameter is centred on 0 (the phaser's own ranges tell which) light
// their arc from the centre, through bipolar strips with a centre frame.
TEST(FactorySkin, KnobsSweepIn200PixelsAndCentredRangesUseBipolarStrips)
{
  PluginsFilters::CStereoPhaser phaser;
  const auto& infos = phaser.GetInputParamInfos();
  int knobs = 0, bipolar = 0;
  for (const FactorySkin::SElement& element : FactorySkin::Read().elements)
  {
    if (element.name != "IMAGE_PARAM_KNOB")
      continue;
    ++knobs;
    SCOPED_TRACE(element.Get("param_id"));
    EXPECT_EQ(element.Int("pixel_range", -1), 200);
    // dsp.input0 is the core's bypass; the phaser's parameters follow.
    const int input = std::atoi(element.Get("param_id").substr(std::string("dsp.input").size()).c_str());
    ASSERT_GE(input, 1);
    ASSERT_LE(input, infos.GetCount());
    const auto& info = infos.GetAt(input - 1);
    const bool centred = info.GetMin() < 0.0f && info.GetMin() == -info.GetMax();
    bipolar += centred;
    for (const char* attribute : {"image", "image_disabled", "image_hover", "image_focus", "image_pushed"})
      EXPECT_EQ(element.Get(attribute).find("_bipolar") != std::string::npos, centred) << attribute;
    const int frames = element.Int("images_count", 2);
    EXPECT_EQ(frames % 2 == 1, centred) << "a bipolar strip has a centre frame";
  }
  EXPECT_EQ(knobs, 7);
  EXPECT_EQ(bipolar, 3) << "Gain, Wet and Feedback";
}
