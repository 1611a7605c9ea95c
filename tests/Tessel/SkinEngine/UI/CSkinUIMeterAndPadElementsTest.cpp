/*
 * Feeds small pieces of skin markup through the parser and checks the meter and pad widgets that
 * result: their bindings, sizes, pictures, published values and logged complaints. Work runs in
 * two phases. Parsing creates the widgets and reads their attributes, then the link phase resolves
 * the identifiers against the model, so a binding can be checked after Build but not after Parse.
 * Ids that a test wants to look up as published objects are referred to before the build. Tables
 * of cases build a fresh skin for each row, so no value, log entry or widget carries over from one
 * row to the next.
 */
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "tests/Tessel/SkinEngine/UI/CHostedHandlerRig.h"
#include "tests/graphics/TestPictures.h"
#include "widgets/CGUIImageParamJoystick.h"
#include "widgets/CGUIImageParamLinearMeter.h"
#include "widgets/CGUIImageParamMeter.h"
#include "widgets/CGUIParamMouseCoordinates.h"
#include "widgets/CGUIXYZoomSelector.h"
#include "widgets/CParamScratchPad.h"

namespace Tessel::SkinEngine {
namespace {

using DataModel::Controls::CParamControl;
using DataModel::GUIWidgets::CGUIImageParamJoystick;
using DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using DataModel::GUIWidgets::CGUIImageParamMeter;
using DataModel::GUIWidgets::CGUIParamMouseCoordinates;
using DataModel::GUIWidgets::CGUIXYZoomSelector;
using DataModel::GUIWidgets::CParamScratchPad;
using Tessel::Testing::SizeText;
using Tessel::Testing::TagWord;

// The text goes straight after the opening SKIN tag, ahead of the elements under test. The default
// of "a" sits in the middle of its range, which gives the strip meter a fraction to round. The
// curve is there as an object that exists but is no parameter, so that binding to it can fail for
// its type rather than for a missing id.
constexpr char kModel[] = R"(<PARAM id="a" min="0" max="10" default="5"/>
  <PARAM id="b" min="0" max="1" default="0.25"/>
  <PARAM id="c" min="-1" max="1" default="0"/>
  <CURVE id="curve"/>)";

// A skin parsed into a light host whose root container lays it out, as a
// skin window gives it, over a model of three parameters and a curve;
// pictures written into the skin's folder.
class CParsedSkin : public Testing::CHostedHandlerRig
{
public:
  // Referring has to come before parsing or building. An id that nothing refers to may not be
  // published at all, as the scratch pad's "pad.y_pixel_range" shows, so tests add their own ids
  // the same way before they call Build.
  CParsedSkin()
  {
    for (const char* name : {"a", "b", "c", "curve"})
      Refer(name);
  }

  // Parses the model and the elements: the parse's result.
  bool Parse(const std::string& elements) { return rig.Parse(std::string("<SKIN>") + kModel + elements + "</SKIN>"); }
  // Then resolves the bindings: the link phase's result.
  bool Build(const std::string& elements)
  {
    // EXPECT is used because the ASSERT macros need a function returning void. A failed parse is
    // therefore recorded and the link phase still runs; the result returned is the link phase's
    // alone.
    EXPECT_TRUE(Parse(elements));
    return rig.handler.BuildWidgets();
  }
  // The warnings and errors logged, in order.
  std::vector<std::string> Complaints() const
  {
    std::vector<std::string> found;
    // rfind with position 0 can match only at the very start, so it works as a prefix test. Text
    // containing "I: " further along still counts as a complaint.
    for (const std::string& message : Testing::Messages(rig.log))
      if (message.rfind("I: ", 0) != 0)
        found.push_back(message);
    return found;
  }

  // The host's first child of type W; null when none.
  template <typename W>
  W* Find()
  {
    // With several widgets of one type this gives the first, so tests that need a later one call
    // Widgets and index it. A null result has to be checked before use.
    const std::vector<W*> widgets = Widgets<W>();
    return widgets.empty() ? nullptr : widgets.front();
  }

  // An unbound axis and one whose binding failed both point at this one object, so tests compare
  // addresses rather than values to recognise it.
  IParamObject* NotFound() { return &rig.skin.GetModel().GetNotFoundParam(); }
};

// The drawer's pixel at (x, y) over a cleared target.
template <typename Widget>
std::uint32_t DrawnAt(Widget& widget, int x, int y)
{
  // Each call draws on a target of its own, so pixels of an earlier frame cannot be mistaken for
  // the present one. The coordinates have to stay below 64.
  Tessel::Testing::CTarget target(64, 64);
  widget.GetGraphics()->Draw(*target.surface, nullptr);
  return target.At(x, y);
}

TEST(CSkinUIMeterAndPadElementsTest, StripMeterShowsTheFrameOfItsReadOnlyParameterInTheStateStrip)
{
  CParsedSkin skin;
  // Both strips are 10 x 40 in four frames and differ in the last number, their tag. TagWord takes
  // the frame and then that tag, so a single pixel tells both which frame was drawn and from which
  // picture.
  skin.Strip("on.png", 10, 40, 4, true, 1);
  skin.Strip("off.png", 10, 40, 4, true, 2);
  // A read-only binding to a read-write parameter resolves.
  ASSERT_TRUE(skin.Build(
    R"(<IMAGE_PARAM_METER param_id="a" image="on.png" image_disabled="off.png" images_count="4"
                                              width="100" height="3"/>)"));
  EXPECT_TRUE(skin.Complaints().empty());
  auto* meter = skin.Find<CGUIImageParamMeter>();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(&meter->GetViewer().GetParam(), skin.Param("a"));
  EXPECT_EQ(SizeText(meter->GetGraphics()->GetSize()), "10x10") << "one frame; width and height are not read";
  EXPECT_FALSE(meter->IsHitTestEnabled());

  // 5 of 0 to 10 on four frames: 1.5 rounds up to frame 2.
  EXPECT_EQ(DrawnAt(*meter, 5, 5), TagWord(2, 1));
  // The top of the range gives 1.0 times 3, the last frame.
  skin.Param("a")->SetValue(10.0f);
  EXPECT_EQ(DrawnAt(*meter, 5, 5), TagWord(3, 1));
  // Disabling changes the strip and nothing else: the frame stays 3 while the tag goes from 1 to
  // 2.
  meter->SetEnabled(false);
  EXPECT_EQ(DrawnAt(*meter, 5, 5), TagWord(3, 2));
}

TEST(CSkinUIMeterAndPadElementsTest, StripMeterOrientationsAndFrameCounts)
{
  // The frame size is the picture's length along the strip divided by the count, in whole pixels:
  // 10 rows over 4 frames give 2, and 4 rows over 1000 give 0. Without a count there are two
  // frames, and a count of zero or less acts as one. Only the exact lower-case "horizontal" lays
  // the strip along its width; "Horizontal" falls back to vertical, so 10 x 40 still gives 10 x
  // 10.
  struct SCase
  {
    const char* attributes;
    int width, height;
    const char* size;
    int frameAtMax;
  } const cases[] = {
    {R"(images_count="4" image_orientation="horizontal")", 40, 10, "10x10", 3},
    {R"(images_count="4" image_orientation="Horizontal")", 10, 40, "10x10", 3},
    {R"(images_count="4")", 40, 10, "40x2", 3},
    {"", 10, 40, "10x20", 1},
    // More frames than the picture has rows, and fewer frames than
    // positions: the frame stays on the strip.
    {R"(images_count="1000")", 10, 4, "10x0", 999},
    {R"(images_count="3" positions_count="50")", 10, 30, "10x10", 2},
    {R"(images_count="0")", 10, 30, "10x30", 0},
    {R"(images_count="-7")", 10, 30, "10x30", 0},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    CParsedSkin skin;
    skin.Picture("strip.png", c.width, c.height, 1);
    ASSERT_TRUE(skin.Build(std::string(R"(<IMAGE_PARAM_METER param_id="a" image="strip.png" )") + c.attributes + "/>"));
    auto* meter = skin.Find<CGUIImageParamMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(SizeText(meter->GetGraphics()->GetSize()), c.size);
    // Both ends are written explicitly, since the default of 5 would leave the meter in between.
    // The maximum has to give the last frame and never one past it, even with 50 positions on 3
    // frames.
    skin.Param("a")->SetValue(10.0f);
    EXPECT_EQ(meter->GetGraphics()->GetFrame(), c.frameAtMax);
    skin.Param("a")->SetValue(0.0f);
    EXPECT_EQ(meter->GetGraphics()->GetFrame(), 0);
  }
}

TEST(CSkinUIMeterAndPadElementsTest, LinearMeterLoadsItsSixPicturesIntoTheirSetsAndStates)
{
  CParsedSkin skin;
  // The order matters: each enabled picture is followed directly by its disabled partner, so set
  // number s has its pictures at 2s and 2s + 1. The checks below rely on that pairing.
  const char* names[] = {"image",       "image_disabled",      "image_selected", "image_selected_disabled",
                         "thumb_image", "thumb_image_disabled"};
  std::string attributes;
  for (int i = 0; i < 6; ++i)
  {
    const std::string file = std::string(names[i]) + ".png";
    // Each picture told apart by its size.
    skin.Picture(file.c_str(), 10 + i, 50 + i, i + 1);
    attributes += std::string(" ") + names[i] + "=\"" + file + "\"";
  }
  ASSERT_TRUE(skin.Build(R"(<IMAGE_PARAM_LINEAR_METER param_id="b")" + attributes + "/>"));
  EXPECT_TRUE(skin.Complaints().empty());
  auto* meter = skin.Find<CGUIImageParamLinearMeter>();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(&meter->GetViewer().GetParam(), skin.Param("b"));
  auto& drawer = *meter->GetGraphics();
  auto& bar = drawer.GetBarDrawer();
  // The plain image fills the empty part of the bar and the selected one the filled part. Swapping
  // the first two entries would fail on the sizes.
  const Graphics::CImageCatalog* catalogs[] = {&bar.GetEmptyCatalog(), &bar.GetFilledCatalog(),
                                               &drawer.GetThumbDrawer().GetCatalog()};
  for (int set = 0; set < 3; ++set)
  {
    SCOPED_TRACE(names[2 * set]);
    // State 1 is the enabled picture and state 0 the disabled one. For the thumb, set 2, that
    // means 14 x 54 enabled and 15 x 55 disabled, the sizes written for indexes 4 and 5.
    EXPECT_EQ(SizeText(catalogs[set]->GetImageSize(1)), SizeText(Core::C2DSize(10 + 2 * set, 50 + 2 * set)));
    EXPECT_EQ(SizeText(catalogs[set]->GetImageSize(0)), SizeText(Core::C2DSize(11 + 2 * set, 51 + 2 * set)));
  }
}

TEST(CSkinUIMeterAndPadElementsTest, LinearMeterOrientationMarginsAndSizes)
{
  // A 10 x 50 bar (50 x 10 lying) and a thumb 6 long across it, centred: it
  // sticks out 2 pixels before the bar and 3 after.
  struct SCase
  {
    const char* attributes;
    bool lying; // the pictures
    // What the bar drawer must report. Only the exact lower-case word turns the meter;
    // "Horizontal" stays vertical.
    bool horizontal;
    // Without margins the length is 2 + 50 + 3 = 55. An explicit width or height replaces that
    // side alone, -1 counts as not given, and another negative value such as -8 becomes 0. With
    // the margins given, the top needs nothing more and the bottom 1, hence 51.
    const char* size;
  } const cases[] = {
    {"", false, false, "10x55"},
    {R"(orientation="vertical")", false, false, "10x55"},
    {R"(orientation="Horizontal")", false, false, "10x55"},
    {R"(orientation="horizontal")", true, true, "55x10"},
    {R"(height="200")", false, false, "10x200"},
    {R"(width="30")", false, false, "30x55"},
    {R"(width="-1" height="-1")", false, false, "10x55"},
    {R"(width="-8")", false, false, "0x55"},
    {R"(orientation="horizontal" width="120")", true, true, "120x10"},
    // The end margin lies at the top of a vertical bar: 3 pixels there
    // hold the thumb's upper 2; the start margin's 2 leave 1 of its lower 3.
    {R"(margin_before="2" margin_after="3")", false, false, "10x51"},
    // A slider's centre attributes and pixel range mean nothing here.
    {R"(h_center="0" v_center="0" thumb_h_center="0" thumb_v_center="0" pixel_range="9")", false, false, "10x55"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    CParsedSkin skin;
    skin.Picture("bar.png", c.lying ? 50 : 10, c.lying ? 10 : 50, 1);
    skin.Picture("thumb.png", c.lying ? 6 : 10, c.lying ? 10 : 6, 2);
    ASSERT_TRUE(skin.Build(std::string(R"(<IMAGE_PARAM_LINEAR_METER param_id="b" image="bar.png"
                                          thumb_image="thumb.png" )") +
                           c.attributes + "/>"));
    auto* meter = skin.Find<CGUIImageParamLinearMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->GetGraphics()->GetBarDrawer().IsHorizontal(), c.horizontal);
    EXPECT_EQ(SizeText(meter->GetGraphics()->GetSize()), c.size);
    // The centre of an even length is rounded down: (6 - 1) / 2 = 2 along the thumb and (10 - 1) /
    // 2 = 4 across it. That rounding is why the thumb sticks out unevenly, 2 pixels before the bar
    // and 3 after.
    const Core::C2DPoint centre = meter->GetGraphics()->GetThumbCenter();
    EXPECT_EQ(SizeText(Core::C2DSize(centre.x, centre.y)), c.lying ? "2x4" : "4x2");
  }
}

// Sensitivity is off by default and only the exact text "true" turns it on; "yes" leaves it off
// without a complaint.
TEST(CSkinUIMeterAndPadElementsTest, MetersTakeTheMouseOnlyWhenTheSkinSaysSo)
{
  for (const char* element : {"IMAGE_PARAM_METER", "IMAGE_PARAM_LINEAR_METER"})
    for (const char* sensitive :
         {"", R"(mouse_sensitive="false")", R"(mouse_sensitive="yes")", R"(mouse_sensitive="true")"})
    {
      SCOPED_TRACE(std::string(element) + " " + sensitive);
      CParsedSkin skin;
      ASSERT_TRUE(skin.Build(std::string("<") + element + " " + sensitive + "/>"));
      // The skin holds a single element, so at most one of the two lookups can succeed. The common
      // base type lets the same checks serve both meters.
      GUI::ILightWidget* meter = skin.Find<CGUIImageParamMeter>();
      if (meter == nullptr)
        meter = skin.Find<CGUIImageParamLinearMeter>();
      ASSERT_NE(meter, nullptr);
      EXPECT_EQ(meter->IsHitTestEnabled(), std::string(sensitive) == R"(mouse_sensitive="true")");
      // Without "param_id" nothing is bound and nothing said.
      EXPECT_TRUE(skin.Complaints().empty());
    }
}

TEST(CSkinUIMeterAndPadElementsTest, AMetersViewerIsSetUpAndPublishedUnderItsId)
{
  CParsedSkin skin;
  // Both ids are referred to before the build, so that a null result later on tells of the kind of
  // object published and not of a missing reference.
  skin.Refer("m.value");
  skin.Refer("m.reverse");
  // The strip meter reads a published read-write wrapper, as it would the
  // plug-in's parameters.
  ASSERT_TRUE(skin.Build(R"(<IMAGE_PARAM_LINEAR_METER id="m" param_id="a" reverse="true" positions_count="3"/>
                            <IMAGE_PARAM_METER param_id="m.reverse"/>)"));
  EXPECT_TRUE(skin.Complaints().empty());
  auto* meter = skin.Find<CGUIImageParamLinearMeter>();
  ASSERT_NE(meter, nullptr);
  EXPECT_TRUE(meter->GetViewer().IsReverse());
  EXPECT_EQ(meter->GetViewer().GetEffectivePositionsCount(), 3);
  IParamObject* reverse = skin.Param("m.reverse");
  ASSERT_NE(reverse, nullptr);
  // The published wrapper shows the flag as a number, 1 for reverse="true".
  EXPECT_EQ(reverse->GetValue(), 1.0f);
  EXPECT_EQ(&skin.Find<CGUIImageParamMeter>()->GetViewer().GetParam(), reverse);
  // The value is published read-only.
  EXPECT_EQ(skin.Param("m.value"), nullptr);
  // The writable lookup above finds nothing, while this one for the const interface does. Together
  // they show that the value exists and cannot be written, where the null alone could also mean it
  // was never published.
  EXPECT_NE(FindObjectById<IConstParamObject>(skin.rig.skin.GetModel().GetObjects(), "m.value", false), nullptr);
}

// The pad elements' warnings: exactly the Part's, none failing the element.
TEST(CSkinUIMeterAndPadElementsTest, OnlyAPadWithNothingBoundWarnsAndTheZoomPadNever)
{
  // XY_PARAM_PAD has no z axis, so a z_param_id leaves it unconnected and it still warns. On the
  // two XYZ elements a bound z is enough to keep them quiet.
  struct SCase
  {
    const char* element;
    const char* attributes;
    const char* warning; // null: none
  } const cases[] = {
    {"XY_PARAM_PAD", "", "W: XY_PARAM_PAD, not connected to any parameter (x or y)"},
    {"XY_PARAM_PAD", R"(y_param_id="b")", nullptr},
    {"XY_PARAM_PAD", R"(z_param_id="c")", "W: XY_PARAM_PAD, not connected to any parameter (x or y)"},
    {"XYZ_PARAM_SCRATCH_PAD", "", "W: XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)"},
    {"XYZ_PARAM_SCRATCH_PAD", R"(z_param_id="c")", nullptr},
    {"XYZ_IMAGE_PARAM_JOYSTICK", "",
     "W: XYZ_IMAGE_PARAM_JOYSTICK, not connected to any parameter (x, y or "
     "z)"},
    {"XYZ_IMAGE_PARAM_JOYSTICK", R"(y_param_id="b")", nullptr},
    {"XY_ZOOM_SELECT_PAD", "", nullptr},
    {"XY_ZOOM_SELECT_PAD", R"(x_param_id="a")", nullptr},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.element) + " " + c.attributes);
    CParsedSkin skin;
    ASSERT_TRUE(skin.Build(std::string("<") + c.element + " " + c.attributes + "/>"));
    // The whole list is compared, so a second message or an unexpected one fails the row as surely
    // as a missing one.
    const std::vector<std::string> expected =
      c.warning != nullptr ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
    EXPECT_EQ(skin.Complaints(), expected);
  }
}

// An axis attribute that is empty or names no parameter is queued all the
// same: the link phase reports it and the axis stays on the placeholder.
TEST(CSkinUIMeterAndPadElementsTest, AnEmptyOrWrongIdentifierFailsItsBindingAloneAndWarnsOfNothingElse)
{
  // Three ways to fail: an empty id, an id of an object that is no parameter, and an id that
  // nothing has.
  for (const char* id : {"", "curve", "nothing"})
  {
    SCOPED_TRACE(id);
    CParsedSkin skin;
    const std::string x = std::string(R"(x_param_id=")") + id + "\"";
    // The three elements share the same bad x attribute, while the pad and the zoom selector also
    // get a good binding. This shows that one failure does not keep its neighbours from resolving.
    EXPECT_TRUE(skin.Parse("<XY_PARAM_PAD " + x + R"( y_param_id="b"/><XYZ_IMAGE_PARAM_JOYSTICK )" + x +
                           "/><XY_ZOOM_SELECT_PAD " + x + R"( y_zoom_param_id="c"/>)"));
    EXPECT_TRUE(skin.Complaints().empty()) << "nothing said while parsing";
    // The link phase is called directly rather than through Build, because the log has to be
    // looked at between the two phases.
    EXPECT_FALSE(skin.rig.handler.BuildWidgets());
    // One complaint for each of the three bad bindings. The joystick has no other axis bound, yet
    // it does not add the "not connected" warning: an attribute that is present counts as a
    // connection even when it fails to resolve.
    EXPECT_EQ(skin.Complaints().size(), 3u);
    for (const std::string& complaint : skin.Complaints())
      EXPECT_EQ(complaint.find("not connected"), std::string::npos) << complaint;
    EXPECT_EQ(&skin.Find<CGUIParamMouseCoordinates>()->GetXControl().GetEditedParam(), skin.NotFound());
    EXPECT_EQ(&skin.Find<CGUIParamMouseCoordinates>()->GetYControl().GetEditedParam(), skin.Param("b"));
    auto* joystick = skin.Find<CGUIImageParamJoystick>();
    EXPECT_EQ(&joystick->GetXControl().GetEditedParam(), skin.NotFound());
    EXPECT_TRUE(joystick->GetXControl().IsEnabled()) << "present, so not switched off";
    EXPECT_EQ(&skin.Find<CGUIXYZoomSelector>()->GetYZoomControl().GetEditedParam(), skin.Param("c"));
  }
}

TEST(CSkinUIMeterAndPadElementsTest, EachAxisIsBoundAndSetUpFromTheAttributesOfItsPrefix)
{
  CParsedSkin skin;
  // The first pad sets up its axes crosswise: x has a fine ratio but no binding, y a binding and
  // reverse but no ratio. An attribute applied to the wrong axis would show at once.
  ASSERT_TRUE(skin.Build(
    R"(<XY_PARAM_PAD y_param_id="b" y_reverse="true" x_fine_ratio="4"/>
      <XY_ZOOM_SELECT_PAD x_param_id="a" y_param_id="b" x_zoom_param_id="c" y_zoom_param_id="a"
                          x_offset_param_id="b" y_offset_param_id="c" x_offset_reverse="true"/>)"));
  auto* xy = skin.Find<CGUIParamMouseCoordinates>();
  ASSERT_NE(xy, nullptr);
  EXPECT_EQ(&xy->GetXControl().GetEditedParam(), skin.NotFound());
  EXPECT_EQ(&xy->GetYControl().GetEditedParam(), skin.Param("b"));
  EXPECT_FALSE(xy->GetXControl().IsReverse());
  EXPECT_TRUE(xy->GetYControl().IsReverse());
  EXPECT_EQ(xy->GetXControl().GetFineRatio(), 4);
  // Without its own attribute y keeps the default ratio of 10; the 4 given for x does not reach
  // it.
  EXPECT_EQ(xy->GetYControl().GetFineRatio(), 10);

  auto* zoom = skin.Find<CGUIXYZoomSelector>();
  ASSERT_NE(zoom, nullptr);
  // Each control is held by reference, so the table reads the live widget. The parameters differ
  // between x and y of every pair and between the three x axes, as they do between the three y
  // axes, so swapped prefixes cannot go unnoticed.
  struct SAxis
  {
    const char* name;
    CParamControl& control;
    const char* param;
    bool reverse;
  } const axes[] = {
    {"x", zoom->GetXControl(), "a", false},
    {"y", zoom->GetYControl(), "b", false},
    {"x zoom", zoom->GetXZoomControl(), "c", false},
    {"y zoom", zoom->GetYZoomControl(), "a", false},
    {"x offset", zoom->GetXOffsetControl(), "b", true},
    {"y offset", zoom->GetYOffsetControl(), "c", false},
  };
  for (const SAxis& axis : axes)
  {
    SCOPED_TRACE(axis.name);
    EXPECT_EQ(&axis.control.GetEditedParam(), skin.Param(axis.param));
    EXPECT_EQ(axis.control.IsReverse(), axis.reverse);
    EXPECT_TRUE(axis.control.IsEnabled());
  }
}

// Fine editing of the mouse and keyboard controls follows whether z has a binding. Enabling does
// not: y is unbound in both rounds and still enabled, unlike an unbound joystick axis, which is
// switched off.
TEST(CSkinUIMeterAndPadElementsTest, AScratchPadWithoutZGivesZNoFineEditAndKeepsItsOtherAxesActive)
{
  for (const bool withZ : {false, true})
  {
    SCOPED_TRACE(withZ ? "with z" : "without z");
    CParsedSkin skin;
    ASSERT_TRUE(
      skin.Build(std::string(R"(<XYZ_PARAM_SCRATCH_PAD x_param_id="a")") + (withZ ? R"( z_param_id="c")" : "") + "/>"));
    auto* pad = skin.Find<CParamScratchPad>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetMouseControl().IsFineEditEnabled(), withZ);
    EXPECT_EQ(pad->GetKeyboardControl().IsFineEditEnabled(), withZ);
    EXPECT_EQ(&pad->GetXControl().GetEditedParam(), skin.Param("a"));
    EXPECT_EQ(&pad->GetYControl().GetEditedParam(), skin.NotFound());
    EXPECT_EQ(&pad->GetZControl().GetEditedParam(), withZ ? skin.Param("c") : skin.NotFound());
    for (CParamControl* control : {&pad->GetXControl(), &pad->GetYControl(), &pad->GetZControl()})
      EXPECT_TRUE(control->IsEnabled());
  }
}

TEST(CSkinUIMeterAndPadElementsTest, AScratchPadPublishesItsPixelRangesAndSaturatesWhatTheModelWrites)
{
  CParsedSkin skin;
  // Only x and z are referred to, which leaves y as the counterexample: its range is set on the
  // pad but not published.
  skin.Refer("pad.x_pixel_range");
  skin.Refer("pad.z_pixel_range");
  ASSERT_TRUE(skin.Build(
    R"(<XYZ_PARAM_SCRATCH_PAD id="pad" x_param_id="a" x_pixel_range="50" y_pixel_range="70"
                                                  z_pixel_range="-1"/>)"));
  auto* pad = skin.Find<CParamScratchPad>();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->GetXPixelRange(), 50);
  EXPECT_EQ(pad->GetYPixelRange(), 70);
  EXPECT_EQ(pad->GetZPixelRange(), 40) << "-1 leaves the pad's own";
  EXPECT_EQ(skin.Param("pad.y_pixel_range"), nullptr) << "nothing refers to it";
  IParamObject* z = skin.Param("pad.z_pixel_range");
  ASSERT_NE(z, nullptr);
  // The attribute -1 means not given, so the published default is the pad's own 40 and not -1.
  EXPECT_EQ(z->GetInfo().GetDefault(), 40.0f);
  IParamObject* x = skin.Param("pad.x_pixel_range");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetValue(), 50.0f);
  EXPECT_EQ(x->GetInfo().GetDefault(), 50.0f);
  EXPECT_EQ(x->GetInfo().GetMin(), 0.0f);
  // INT_MAX has no exact float, and the nearest is 2 to the power 31, one more than an int can
  // hold. Writing the published maximum back therefore already needs saturation, since converting
  // an out-of-range float to int is undefined in C++.
  EXPECT_EQ(x->GetInfo().GetMax(), 2147483648.0f);

  const float inf = std::numeric_limits<float>::infinity();
  // Values too large, infinity included, end at INT_MAX, a very negative one at INT_MIN, and NaN
  // becomes 0. Fractions are cut off, not rounded: 12.9 gives 12. The published minimum of 0 does
  // not limit what is written, as -1e30 shows.
  struct SWrite
  {
    float value;
    int range;
  } const writes[] = {
    {80.0f, 80},        {2147483648.0f, INT_MAX}, {1e30f, INT_MAX}, {inf, INT_MAX},
    {std::nanf(""), 0}, {-1e30f, INT_MIN},        {12.9f, 12},
  };
  for (const SWrite& w : writes)
  {
    SCOPED_TRACE(w.value);
    x->SetValue(w.value);
    EXPECT_EQ(pad->GetXPixelRange(), w.range);
    EXPECT_EQ(pad->GetKeyboardControl().GetXPixelRange(), static_cast<float>(w.range)) << "keys too";
    // The parameter reads back what the pad really uses, not what was written: after 12.9 it gives
    // 12, and after infinity the float of INT_MAX.
    EXPECT_EQ(x->GetValue(), static_cast<float>(w.range));
  }
}

TEST(CSkinUIMeterAndPadElementsTest, AJoystickSwitchesOffItsUnboundAxesAndPublishesTheEnabledStateOfItsBoundOnes)
{
  CParsedSkin skin;
  skin.Refer("joy.x_enabled");
  skin.Refer("joy.y_enabled");
  ASSERT_TRUE(skin.Build(
    R"(<XYZ_IMAGE_PARAM_JOYSTICK id="joy" x_param_id="a" x_enabled="false"
                                                     y_enabled="true" z_enabled="true"/>
                            <XYZ_IMAGE_PARAM_JOYSTICK y_param_id="b" z_param_id="c" z_enabled="False"/>)"));
  EXPECT_TRUE(skin.Complaints().empty());
  // Both elements make widgets of the same type, so they are told apart by their order in the
  // skin.
  const std::vector<CGUIImageParamJoystick*> joysticks = skin.Widgets<CGUIImageParamJoystick>();
  ASSERT_EQ(joysticks.size(), 2u);

  CGUIImageParamJoystick& first = *joysticks[0];
  EXPECT_EQ(&first.GetXControl().GetEditedParam(), skin.Param("a")) << "bound, though disabled";
  EXPECT_FALSE(first.GetXControl().IsEnabled());
  EXPECT_FALSE(first.GetYControl().IsEnabled()) << "unbound: its enabled attribute is not read";
  EXPECT_FALSE(first.GetZControl().IsEnabled());
  // Here fine editing follows z: it is off with z unbound, even though z_enabled="true" was given,
  // and on for the second joystick, whose z is bound and enabled.
  EXPECT_FALSE(first.GetMouseControl().IsFineEditEnabled());
  EXPECT_EQ(skin.Param("joy.y_enabled"), nullptr) << "an unbound axis publishes nothing";
  IParamObject* xEnabled = skin.Param("joy.x_enabled");
  ASSERT_NE(xEnabled, nullptr);
  EXPECT_EQ(xEnabled->GetValue(), 0.0f);
  // The published parameter works in both directions: it starts from the attribute's "false", and
  // writing 1 switches the bound axis back on.
  xEnabled->SetValue(1.0f);
  EXPECT_TRUE(first.GetXControl().IsEnabled());

  CGUIImageParamJoystick& second = *joysticks[1];
  // The second joystick leaves out x without any enabled attribute, and the axis is still switched
  // off for want of a binding.
  EXPECT_FALSE(second.GetXControl().IsEnabled());
  EXPECT_TRUE(second.GetYControl().IsEnabled());
  EXPECT_TRUE(second.GetZControl().IsEnabled()) << "only exactly \"false\" disables";
  EXPECT_TRUE(second.GetMouseControl().IsFineEditEnabled());
}

TEST(CSkinUIMeterAndPadElementsTest, AJoysticksThumbPicturesAndMarginsWhichAlsoMarginItsCell)
{
  CParsedSkin skin;
  const char* suffixes[] = {"", "_disabled", "_hover", "_focus", "_pushed"};
  // The state under which each suffix's picture is stored, in the order of the suffixes. Hover is
  // 3 and focus 2, so the states do not follow the order of the attributes.
  const int states[] = {1, 0, 3, 2, 4};
  std::string attributes;
  for (int i = 0; i < 5; ++i)
  {
    const std::string file = std::string("thumb") + suffixes[i] + ".png";
    // The sizes run from 4 x 4 to 8 x 8, so that the size alone shows which picture landed in
    // which state.
    skin.Picture(file.c_str(), 4 + i, 4 + i, i + 1);
    attributes += std::string(" thumb_image") + suffixes[i] + "=\"" + file + "\"";
  }
  // The first one is sized by its cell around a 30 x 20 row.
  ASSERT_TRUE(skin.Build(R"(<XYZ_IMAGE_PARAM_JOYSTICK x_param_id="a" y_param_id="b" h_margin="5" v_margin="7")" +
                         attributes + R"(><ROW width="30" height="20"/></XYZ_IMAGE_PARAM_JOYSTICK>
                            <XYZ_IMAGE_PARAM_JOYSTICK x_param_id="a" width="60" height="40"/>)"));
  const std::vector<CGUIImageParamJoystick*> joysticks = skin.Widgets<CGUIImageParamJoystick>();
  ASSERT_EQ(joysticks.size(), 2u);
  auto& drawer = *joysticks[0]->GetGraphics();
  for (int i = 0; i < 5; ++i)
  {
    SCOPED_TRACE(suffixes[i]);
    EXPECT_EQ(SizeText(drawer.GetThumbImages().GetImageSize(states[i])), SizeText(Core::C2DSize(4 + i, 4 + i)));
  }
  EXPECT_EQ(drawer.GetHMargin(), 5);
  EXPECT_EQ(drawer.GetVMargin(), 7);
  // The same attributes margin the cell: the row and both margins.
  EXPECT_EQ(SizeText(drawer.GetSize()), "40x34");
  EXPECT_EQ(joysticks[0]->GetMouseControl().GetXPixelRange(), 30.0f) << "the travel: 40 less twice 5";
  // The cell adds each margin twice, 20 + 2 * 7 = 34, and the travel takes it off again, 34 - 14 =
  // 20. The thumb can therefore move over exactly the size of the row.
  EXPECT_EQ(joysticks[0]->GetMouseControl().GetYPixelRange(), 20.0f);
  EXPECT_EQ(joysticks[1]->GetGraphics()->GetHMargin(), 0);
  EXPECT_EQ(joysticks[1]->GetGraphics()->GetVMargin(), 0);
  // With no margins the travel is the full width.
  EXPECT_EQ(joysticks[1]->GetMouseControl().GetXPixelRange(), 60.0f);
}

TEST(CSkinUIMeterAndPadElementsTest, APadTakesTheSidesItIsGivenAndLeavesTheOthersToTheLayout)
{
  struct SCase
  {
    const char* attributes;
    const char* size;
    // A side not given, or given as -1, is 0 until the layout fills it from the row: 60x0 becomes
    // 60x20. A width of -6 also reads as 0 but counts as given, so the layout leaves it at 0. The
    // two zeros look alike before the layout and part after it.
    const char* laidOut; // with a 30 x 20 row inside; null: not looked at
  } const cases[] = {
    {R"(width="60" height="50")", "60x50", "60x50"},
    {R"(width="60")", "60x0", "60x20"},
    {R"(height="50")", "0x50", "30x50"},
    {"", "0x0", "30x20"},
    {R"(width="-1" height="-1")", "0x0", "30x20"},
    // Read as 50 pixels; the same text makes a ratio of the cell.
    {R"(width="50%")", "50x0", nullptr},
    {R"(width="-6" height="9")", "0x9", "0x9"},
  };
  for (const char* element :
       {"XY_PARAM_PAD", "XYZ_PARAM_SCRATCH_PAD", "XYZ_IMAGE_PARAM_JOYSTICK", "XY_ZOOM_SELECT_PAD"})
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(std::string(element) + " " + c.attributes);
      CParsedSkin skin;
      // Parsed alone: the build would lay it out at once.
      ASSERT_TRUE(skin.Parse(std::string("<") + element + R"( x_param_id="a" )" + c.attributes +
                             R"(><ROW width="30" height="20"/></)" + element + ">"));
      // Asking for the base type finds whichever pad was parsed. The count of one also shows that
      // the row adds no widget of its own.
      const std::vector<GUI::ILightWidget*> pads = skin.Widgets<GUI::ILightWidget>();
      ASSERT_EQ(pads.size(), 1u);
      EXPECT_EQ(SizeText(pads[0]->GetGraphics()->GetSize()), c.size);
      EXPECT_TRUE(pads[0]->IsHitTestEnabled());
      // The size before the layout has to be checked first, since this call overwrites the sides
      // left open.
      skin.Layout();
      if (c.laidOut != nullptr)
      {
        EXPECT_EQ(SizeText(pads[0]->GetGraphics()->GetSize()), c.laidOut);
      }
    }
}

TEST(CSkinUIMeterAndPadElementsTest, TheZoomPadOutlinesItsSelectionInItsColour)
{
  // The expected words carry full opacity in the top byte, so "#102030" becomes 0xFF102030. A
  // colour name is not understood and gives the same white as no attribute.
  struct SCase
  {
    const char* attributes;
    std::uint32_t word;
  } const cases[] = {
    {"", 0xFFFFFFFFu},
    {R"(color="#102030")", 0xFF102030u},
    {R"(color="red")", 0xFFFFFFFFu},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    CParsedSkin skin;
    ASSERT_TRUE(skin.Build(std::string(R"(<XY_ZOOM_SELECT_PAD width="40" height="40" )") + c.attributes + "/>"));
    auto* pad = skin.Find<CGUIXYZoomSelector>();
    ASSERT_NE(pad, nullptr);
    // The rectangle starts at x = 4, so (4, 10) lies on its left edge and (10, 10) well inside.
    // The inner pixel keeps the 0 of the cleared target, which shows that the selection is
    // outlined and not filled.
    pad->GetGraphics()->SetRectangle(Core::C2DRectangle(4, 4, 20, 20));
    EXPECT_EQ(DrawnAt(*pad, 4, 10), c.word);
    EXPECT_EQ(DrawnAt(*pad, 10, 10), 0u) << "inside the outline";
  }
}

} // namespace
} // namespace Tessel::SkinEngine
