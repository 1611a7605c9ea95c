#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "foundation/Containers/TI2WaysIterator.h"
#include "graphics/CGraphicResourcesManager.h"
#include "tests/Tessel/SkinEngine/UI/CImageControlsTest.h"
#include "tests/graphics/TestPictures.h"
#include "widgets/CGUIImageParamKnob.h"
#include "widgets/CSkinLinearParamSlider.h"

namespace Tessel::SkinEngine {
namespace {

using DataModel::GUIWidgets::CGUIImageParamKnob;
using DataModel::GUIWidgets::CSkinLinearParamSlider;
using Testing::Drawn;
using Tessel::Testing::CTarget;
using Tessel::Testing::SizeText;
using Tessel::Testing::TagWord;

// The image controls' fixture, under the name of this file.
using CSkinUIKnobElementsTest = Testing::CImageControlsTest;

TEST_F(CSkinUIKnobElementsTest, KnobStripsAreCutIntoFramesBeforeTheKnobTakesTheirSize)
{
  Strip("v3.png", 6, 12, 3, true, 1);
  Strip("h3.png", 12, 4, 3, false, 2);
  Strip("v2.png", 6, 8, 2, true, 3);
  Strip("ragged.png", 6, 13, 3, true, 4);
  rig.folder.Write("text.png", "not a picture");
  Refer("full");
  struct SCase
  {
    const char* name;
    std::string attributes;
    const char* size;
    // Drawn at the frame's top left and bottom left corners, with the
    // parameter at its maximum.
    std::uint32_t top, bottom;
  };
  const std::vector<SCase> cases = {
    {"stacked", R"(image="v3.png" images_count="3")", "6x4", TagWord(2, 1), TagWord(2, 1)},
    // The strip layout is known when the knob is fitted to its pictures.
    {"side by side", R"(image="h3.png" images_count="3" image_orientation="horizontal")", "4x4", TagWord(2, 2), TagWord(2, 2)},
    {"side by side read as stacked", R"(image="h3.png" images_count="3" image_orientation="Horizontal")", "12x1",
     TagWord(0, 2), TagWord(0, 2)},
    {"two frames by default", R"(image="v2.png")", "6x4", TagWord(1, 3), TagWord(1, 3)},
    {"a count that is no number", R"(image="v2.png" images_count="many")", "6x4", TagWord(1, 3), TagWord(1, 3)},
    // No frame count: the whole strip is its one frame.
    {"no frames", R"(image="v3.png" images_count="0")", "6x12", TagWord(0, 1), TagWord(2, 1)},
    {"fewer than none", R"(image="v3.png" images_count="-3")", "6x12", TagWord(0, 1), TagWord(2, 1)},
    // 13 rows in 3 frames: frames of 4 rows, the last one rows 8 to 11.
    {"a strip that is no multiple of its frames", R"(image="ragged.png" images_count="3")", "6x4", TagWord(1, 4),
     TagWord(2, 4)},
    {"a missing picture", R"(image="gone.png" images_count="3")", "0x0", 0, 0},
    {"a broken picture", R"(image="text.png" images_count="3")", "0x0", 0, 0},
  };
  std::string skin = R"(<PARAM id="full" min="0" max="1" default="1"/>)";
  for (const SCase& c : cases)
    skin += "<IMAGE_PARAM_KNOB param_id=\"full\" " + c.attributes + "/>";
  Build(skin);

  const std::vector<CGUIImageParamKnob*> knobs = Widgets<CGUIImageParamKnob>();
  ASSERT_EQ(knobs.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i)
  {
    const SCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const Core::C2DSize size = knobs[i]->GetGraphics()->GetSize();
    EXPECT_EQ(SizeText(size), c.size);
    const std::unique_ptr<CTarget> target = Drawn(*knobs[i]);
    EXPECT_EQ(target->At(0, 0), c.top);
    // One frame, nothing beyond it.
    if (size.height > 0)
    {
      EXPECT_EQ(target->At(0, size.height - 1), c.bottom);
    }
    EXPECT_EQ(target->At(size.width, 0), 0u);
    EXPECT_EQ(target->At(0, size.height), 0u);
  }
}

TEST_F(CSkinUIKnobElementsTest, KnobsAndSlidersLoadEveryStateButTheSliderNeverAPushedOne)
{
  // One picture per attribute, of a width of its own: the drawers grow to
  // the pictures they took. A picture the slider has no slot for would
  // change nothing there: the picture cache tells whether it was read.
  struct SCase
  {
    const char* element;
    const char* attribute;
    int width;    // of its picture
    bool loaded;  // into the knob, the slider's track or its thumb
  };
  const std::vector<SCase> cases = {
    {"IMAGE_PARAM_KNOB", "image", 3, true},
    {"IMAGE_PARAM_KNOB", "image_disabled", 4, true},
    {"IMAGE_PARAM_KNOB", "image_hover", 5, true},
    {"IMAGE_PARAM_KNOB", "image_focus", 6, true},
    {"IMAGE_PARAM_KNOB", "image_pushed", 7, true},
    {"IMAGE_PARAM_SLIDER", "image", 3, true},
    {"IMAGE_PARAM_SLIDER", "image_disabled", 4, true},
    {"IMAGE_PARAM_SLIDER", "image_hover", 5, true},
    {"IMAGE_PARAM_SLIDER", "image_focus", 6, true},
    {"IMAGE_PARAM_SLIDER", "image_pushed", 7, false},
    {"IMAGE_PARAM_SLIDER", "image_selected", 8, true},
    {"IMAGE_PARAM_SLIDER", "image_selected_disabled", 9, true},
    {"IMAGE_PARAM_SLIDER", "image_selected_hover", 10, true},
    {"IMAGE_PARAM_SLIDER", "image_selected_focus", 11, true},
    {"IMAGE_PARAM_SLIDER", "image_selected_pushed", 12, false},
    {"IMAGE_PARAM_SLIDER", "thumb_image", 13, true},
    {"IMAGE_PARAM_SLIDER", "thumb_image_disabled", 14, true},
    {"IMAGE_PARAM_SLIDER", "thumb_image_hover", 15, true},
    {"IMAGE_PARAM_SLIDER", "thumb_image_focus", 16, true},
    {"IMAGE_PARAM_SLIDER", "thumb_image_pushed", 17, false},
  };
  std::string skin;
  for (const SCase& c : cases)
  {
    const std::string file = std::string(c.element) + c.attribute + ".png";
    Picture(file.c_str(), c.width, 4, 1);
    skin += std::string("<") + c.element + " " + c.attribute + "=\"" + file + "\"/>";
  }
  Build(skin);

  const std::vector<CGUIImageParamKnob*> knobs = Widgets<CGUIImageParamKnob>();
  const std::vector<CSkinLinearParamSlider*> sliders = Widgets<CSkinLinearParamSlider>();
  ASSERT_EQ(knobs.size(), 5u);
  ASSERT_EQ(sliders.size(), cases.size() - knobs.size());
  for (size_t i = 0; i < cases.size(); ++i)
  {
    const SCase& c = cases[i];
    SCOPED_TRACE(c.attribute);
    const std::string thumb = c.attribute;
    const bool isThumb = thumb.rfind("thumb", 0) == 0;
    const int width = i < knobs.size() ? knobs[i]->GetGraphics()->GetSize().width
                      : isThumb        ? sliders[i - knobs.size()]->GetGraphics()->GetThumbDrawer().GetSize().width
                                       : sliders[i - knobs.size()]->GetGraphics()->GetBarDrawer().GetSize().width;
    EXPECT_EQ(width, c.loaded ? c.width : 0);
  }
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.element) + " " + c.attribute);
    const std::string path = rig.folder.Path(std::string(c.element) + c.attribute + ".png");
    std::filesystem::remove(path);
    const std::unique_ptr<Graphics::ISharedImage> cached(
      GUI::CResourcesManager::GetInstance().GetGraphicResourcesManager().GetImage(path.c_str(), nullptr));
    EXPECT_EQ(cached != nullptr, c.loaded);
  }
}

TEST_F(CSkinUIKnobElementsTest, TheWidgetsStateChoosesItsPictures)
{
  Strip("normal.png", 6, 8, 2, true, 1);
  Strip("disabled.png", 6, 8, 2, true, 2);
  Picture("track.png", 4, 20, 3);
  Picture("track_disabled.png", 4, 20, 4);
  Build(R"(<IMAGE_PARAM_KNOB image="normal.png" image_disabled="disabled.png"/>
           <IMAGE_PARAM_SLIDER image="track.png" image_disabled="track_disabled.png"/>)");
  CGUIImageParamKnob& knob = *Widgets<CGUIImageParamKnob>().at(0);
  CSkinLinearParamSlider& slider = *Widgets<CSkinLinearParamSlider>().at(0);
  EXPECT_EQ(Drawn(knob)->At(0, 0), TagWord(0, 1));
  EXPECT_EQ(Drawn(slider)->At(0, 0), TagWord(0, 3));
  knob.SetEnabled(false);
  slider.SetEnabled(false);
  EXPECT_EQ(Drawn(knob)->At(0, 0), TagWord(0, 2));
  EXPECT_EQ(Drawn(slider)->At(0, 0), TagWord(0, 4));
}

TEST_F(CSkinUIKnobElementsTest, KnobsAndSlidersEditTheirParametersWithTheSkinsGestures)
{
  Strip("v3.png", 6, 12, 3, true, 1);
  Refer("gain");
  Refer("k.value");
  Refer("s.value");
  // The set-up runs after the frame count, so its positions count wins.
  Build(R"(<IMAGE_PARAM_KNOB id="k" param_id="gain" image="v3.png" images_count="3" positions_count="5"/>
           <IMAGE_PARAM_SLIDER id="s" param_id="gain"/>
           <IMAGE_PARAM_KNOB/><IMAGE_PARAM_SLIDER/>
           <PARAM id="gain" min="0" max="10" default="2"/>)");
  IParamObject* gain = Param("gain");
  ASSERT_NE(gain, nullptr);
  const std::vector<CGUIImageParamKnob*> knobs = Widgets<CGUIImageParamKnob>();
  const std::vector<CSkinLinearParamSlider*> sliders = Widgets<CSkinLinearParamSlider>();
  ASSERT_EQ(knobs.size(), 2u);
  ASSERT_EQ(sliders.size(), 2u);
  EXPECT_EQ(knobs[0]->GetControl().GetEffectivePositionsCount(), 5);
  for (DataModel::Controls::CParamControl* control : {&knobs[0]->GetControl(), &sliders[0]->GetControl()})
  {
    EXPECT_EQ(&control->GetEditedParam(), gain);
    // A gesture of the control is one of the skin's.
    control->BeginCapture();
    EXPECT_TRUE(rig.skin.IsCaptured());
    control->SetPosition(1.0f);
    control->EndCapture();
    EXPECT_FALSE(rig.skin.IsCaptured());
    EXPECT_EQ(gain->GetValue(), 10.0f);
    gain->SetValue(0.0f);
  }
  // Published by the control's set-up.
  ASSERT_NE(Param("k.value"), nullptr);
  ASSERT_NE(Param("s.value"), nullptr);
  // Without "param_id" they stay on the model's stand-in.
  EXPECT_EQ(&knobs[1]->GetControl().GetEditedParam(), &rig.skin.GetModel().GetNotFoundParam());
  EXPECT_EQ(&sliders[1]->GetControl().GetEditedParam(), &rig.skin.GetModel().GetNotFoundParam());
}

TEST_F(CSkinUIKnobElementsTest, DragDirectionAndPixelRangeFollowTheAttributes)
{
  struct SCase
  {
    const char* attributes;
    bool horizontal;
    float knobRange;  // the slider's is its thumb's travel unless given
    bool sliderRangeGiven;
  };
  const std::vector<SCase> cases = {
    {"", false, 60.0f, false},
    {R"(pixel_range="-1")", false, 60.0f, false},
    {R"(pixel_range="90" orientation="horizontal")", true, 90.0f, true},
    {R"(pixel_range="x" orientation="vertical")", false, 60.0f, false},
  };
  Picture("track.png", 4, 40, 1);
  std::string skin;
  for (const SCase& c : cases)
    skin += std::string("<IMAGE_PARAM_KNOB ") + c.attributes + "/><IMAGE_PARAM_SLIDER image=\"track.png\" " +
            c.attributes + "/>";
  Build(skin);
  const std::vector<CGUIImageParamKnob*> knobs = Widgets<CGUIImageParamKnob>();
  const std::vector<CSkinLinearParamSlider*> sliders = Widgets<CSkinLinearParamSlider>();
  ASSERT_EQ(knobs.size(), cases.size());
  ASSERT_EQ(sliders.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i)
  {
    const SCase& c = cases[i];
    SCOPED_TRACE(c.attributes);
    EXPECT_EQ(knobs[i]->GetUserMouseTarget().IsHorizontal(), c.horizontal);
    EXPECT_EQ(knobs[i]->GetUserMouseTarget().GetPixelRange(), c.knobRange);
    EXPECT_EQ(knobs[i]->GetUserKeyboardTarget().GetPixelRange(), c.knobRange);
    EXPECT_EQ(sliders[i]->GetUserMouseTarget().IsHorizontal(), c.horizontal);
    EXPECT_EQ(sliders[i]->GetGraphics()->GetBarDrawer().IsHorizontal(), c.horizontal);
    // The whole 4 x 40 track is the travel along its axis.
    const float travel = c.horizontal ? 4.0f : 40.0f;
    EXPECT_EQ(sliders[i]->GetUserMouseTarget().GetPixelRange(), c.sliderRangeGiven ? 90.0f : travel);
    EXPECT_EQ(sliders[i]->GetUserKeyboardTarget().GetPixelRange(), c.sliderRangeGiven ? 90.0f : travel);
  }
}

TEST_F(CSkinUIKnobElementsTest, ASliderHoldsItsTrackAndThumbUnlessASizeReplacesASide)
{
  Picture("track.png", 10, 50, 1);
  Picture("track_h.png", 50, 10, 1);
  Picture("thumb.png", 16, 8, 2);
  Picture("thumb_h.png", 8, 16, 2);
  const std::string vertical = R"(image="track.png" image_selected="track.png" thumb_image="thumb.png" )";
  struct SCase
  {
    std::string attributes;
    const char* size;
  };
  // The thumb's centre (7, 3) on the track's (4, 24): it sticks out 3 pixels
  // on the left and 3 above the track, 6 right of it and 4 below.
  const std::vector<SCase> cases = {
    {vertical, "16x57"},
    {vertical + R"(width="-1" height="-1")", "16x57"},
    {vertical + R"(width="30")", "30x57"},
    {vertical + R"(height="70")", "16x70"},
    {vertical + R"(width="30" height="70")", "30x70"},
    {vertical + R"(width="40%")", "40x57"},
    {vertical + R"(width="-8")", "0x57"},
    // The end margin is at the top of a vertical track: both keep the
    // thumb's overhang inside the track.
    {vertical + R"(margin_before="5" margin_after="6")", "16x50"},
    {vertical + R"(margin_before="5")", "16x53"},
    // Centres move the thumb across the track.
    {vertical + R"(thumb_h_center="0")", "20x57"},
    {vertical + R"(h_center="9" thumb_v_center="-1")", "18x57"},
    {R"(orientation="horizontal" image="track_h.png" thumb_image="thumb_h.png")", "57x16"},
    {R"(image="track.png")", "10x50"},
    // Without a track the thumb's overhang is all there is.
    {R"(thumb_image="thumb.png")", "16x7"},
    {"", "0x0"},
  };
  std::string skin;
  for (const SCase& c : cases)
    skin += "<IMAGE_PARAM_SLIDER " + c.attributes + "/>";
  Parse(skin);
  const std::vector<CSkinLinearParamSlider*> sliders = Widgets<CSkinLinearParamSlider>();
  ASSERT_EQ(sliders.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i)
  {
    SCOPED_TRACE(cases[i].attributes);
    EXPECT_EQ(SizeText(sliders[i]->GetGraphics()->GetSize()), cases[i].size);
  }
  // The centres are stored as written, for the drawer to resolve.
  EXPECT_EQ(sliders[9]->GetGraphics()->thumbCenter, Core::C2DPoint(0, -1));
  EXPECT_EQ(sliders[10]->GetGraphics()->backgroundCenter, Core::C2DPoint(9, -1));
  EXPECT_EQ(sliders[7]->GetGraphics()->GetBarDrawer().GetStartMargin(), 5);
  EXPECT_EQ(sliders[7]->GetGraphics()->GetBarDrawer().GetEndMargin(), 6);
}

} // namespace
} // namespace Tessel::SkinEngine
