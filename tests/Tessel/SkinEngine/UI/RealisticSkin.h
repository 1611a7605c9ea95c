/*
 * Builds a complete skin in a folder: the pictures are painted from the constants here, and the
 * skin text that names them is put together from raw string pieces. WriteRealisticSkin runs both
 * steps and hands back the path to load; the places and colours then tell a caller where to look
 * in a snapshot and what to expect there. Sizes, positions and frame counts stand twice, as
 * constants and as literals in the text, and nothing checks one against the other, so a change to
 * either must be made in both.
 */
#pragma once

// A skin as a designer would lay out the stereo phaser's editor, for the
// tests and the benchmark that take the whole skin road at once: some sixty
// widgets of every kind over the phaser's own parameters ("dsp.input%d", as
// PublishPluginModelToSkin names them: 0 bypass, 1 gain, 2 dry, 3 wet,
// 4 feedback, 5 stages, 6 depth, 7 rate, 8 shape, 9 stereo), a model of its
// own (parameters, a string, formula curves and a surface, links into
// published element properties, a collection of bands) and, unless left
// out, a 3D view.
//
// Every picture is one colour, or a strip whose frames each have one, none
// of them found elsewhere in the skin: what a snapshot shows in that colour
// is that widget. The places below are where the skin puts its widgets, in
// pixels from the skin's top-left corner.
//
//   RealisticSkinText(with3D)          the skin file's text
//   WriteRealisticSkin(folder, with3D) the text and its pictures written
//                                      into the folder; the skin's path

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/graphics/TestPictures.h"
#include "tests/widgets/FrameStrips.h"

namespace Tessel::SkinEngine::Testing::RealisticSkin {

// The skin text spells the size out twice, on SKIN and on the outer LAYER_STACK, so a new size
// means changing those literals too.
constexpr int kWidth = 640;
constexpr int kHeight = 420;
// Equal to background_color in the skin text; a test that looks for bare background relies on the
// two agreeing.
constexpr std::uint32_t kBackground = 0x18202A;

// The big knobs: strips of kKnobFrames frames of kKnobSide, frame k in
// FrameColor(k) (the colours repeat every kFrameColorCount frames).
constexpr int kKnobSide = 48;
// Must equal images_count on the elements that use knob.png. The strip is 48 * 24 = 1152 pixels
// high, and another count in the text would no longer match frames of 48 pixels.
constexpr int kKnobFrames = 24;
// The bands' knobs: kBandFrames frames of kBandSide, frame k in BandColor(k).
constexpr int kBandSide = 32;
// Must equal images_count on the bands' knobs; the strip is 32 * 8 = 256 pixels high.
constexpr int kBandFrames = 8;
// Must equal count on the COLLECTION in the skin text, since the width of the "bands" cell is
// worked out from it.
constexpr int kBandCount = 3;
// The meter's frames: grey, lighter with the value.
constexpr int kMeterFrames = 8;

// Colours of the one-colour pictures (0xRRGGBB).
constexpr std::uint32_t kLogo = 0x7A3B1C;
// Track and selected track have pictures of the same size, so a pixel's colour alone tells which
// of the two shows there. The bar's pair below works the same way.
constexpr std::uint32_t kTrack = 0x335577;
constexpr std::uint32_t kTrackSelected = 0x557733;
constexpr std::uint32_t kThumb = 0xDDEE11;
constexpr std::uint32_t kBar = 0x404850;
constexpr std::uint32_t kBarSelected = 0x90A0B0;
// Indexed by frame: entry 0 fills the upper half of shape.png and entry 1 the lower half.
constexpr std::uint32_t kShapeFrames[] = {0xAA5500, 0x0055AA};
constexpr std::uint32_t kMenuButton = 0x995577;
// The skin uses the off colour for the normal, disabled, hover and focus pictures and the on
// colour for the pushed one alone.
constexpr std::uint32_t kHoldOff = 0x226644;
constexpr std::uint32_t kHoldOn = 0x66CC88;
// The action buttons, in the order of ActionIds.
constexpr std::uint32_t kActionColors[] = {0x6A1B9A, 0x1B9A6A, 0x9A6A1B, 0x2B4B8B, 0x8B2B4B};

// Adds the same step to all three channels, so the result stays grey: frame 0 is 0x303030 and
// frame 7, the last, is 0xA0A0A0. From frame 13 on a channel would pass 0xFF and carry into its
// neighbour.
inline std::uint32_t MeterColor(int frame) { return 0x303030u + 0x101010u * static_cast<std::uint32_t>(frame); }
// Red stays at 0x20 while green and blue rise: frame 1 is 0x203A48 and frame 7 is 0x207678. Above
// frame 20 green would carry into red.
inline std::uint32_t BandColor(int frame) { return 0x203040u + 0x000A08u * static_cast<std::uint32_t>(frame); }

// The built-in actions the skin's buttons run, left to right; the title
// runs "DisplayAbout".
inline const std::vector<std::string>& ActionIds()
{
  // The order is shared by index with kActionColors, with the tips in RealisticSkinText and with
  // the number in each picture's file name. A new id therefore needs a colour and a tip as well,
  // or the loops over this list would read past the end of those arrays. The vector is built on
  // the first call and lives to the end of the program, so the returned reference stays valid.
  static const std::vector<std::string> ids = {"Undo", "Redo", "LoadPreset", "SavePreset", "OpenMenu"};
  return ids;
}

// A widget's place in the skin.
struct SPlace
{
  // Points at a string literal in the places below and is not owned, which also lets a place be
  // constexpr.
  const char* name;
  int x, y, width, height;
};

// Where the skin puts the pictures it shows, each a widget of its own.
constexpr SPlace kLogoPlace{"logo", 10, 8, 32, 32};
// The row's left top corner and the side of one button. Button i starts at x = 470 + 24 * i, so
// the fifth covers 566 to 589.
constexpr int kActionsX = 470, kActionsY = 10, kActionSide = 24;
// Centred under its 80 pixel label, which starts at 14: 14 + (80 - 48) / 2 = 30.
constexpr SPlace kFeedbackKnob{"feedback knob", 30, 70, kKnobSide, kKnobSide};
constexpr SPlace kDepthMeter{"depth meter", 120, 70, 16, 48};
constexpr SPlace kWetBar{"wet bar", 150, 70, 12, 48};
// The slider at (10, 170): its track, on whose middle row its thumb stands
// out above and below and at whose ends half the thumb stands out.
constexpr int kThumbWidth = 12, kThumbHeight = 20;
// This is the track alone, not the whole widget. It starts at x = 10 + 11 / 2 = 15 and y = 170 + 8
// / 2 = 174, which leaves 4 pixels of a 20 pixel thumb above the 12 pixel track and 4 below. The
// whole widget is the "stages slider" cell in Cells, 170 + 12 - 1 = 181 pixels wide: at the first
// of 170 positions the thumb covers x 10 to 21, at the last 179 to 190.
constexpr SPlace kStagesTrack{"stages slider", 10 + (kThumbWidth - 1) / 2, 170 + (kThumbHeight - 12) / 2, 170, 12};
// Width and height are those of one frame; shape.png itself is twice as high.
constexpr SPlace kShapeButton{"shape button", 200, 196, 60, 20};
constexpr SPlace kShapeMenu{"shape menu", 270, 196, 80, 20};
// The three output knobs stand 70 pixels apart, each centred under a 60 pixel label: 430 + (60 -
// 48) / 2 = 436.
constexpr SPlace kDryKnob{"dry knob", 436, 70, kKnobSide, kKnobSide};
constexpr SPlace kWetKnob{"wet knob", 506, 70, kKnobSide, kKnobSide};
constexpr SPlace kGainKnob{"gain knob", 576, 70, kKnobSide, kKnobSide};
constexpr SPlace kGainBox{"gain box", 566, 122, 66, 22};
constexpr SPlace kHoldSwitch{"hold switch", 440, 170, 50, 20};
// Also the place of the inner LAYER_STACK. The grids, the curve and the zoom pad in it share this
// size and have no offsets of their own, so pixels here can come from more than one element.
constexpr SPlace kGraph{"graph", 10, 250, 260, 120};
constexpr SPlace kScratchPad{"scratch pad", 320, 250, 80, 80};
constexpr SPlace kXYPad{"xy pad", 410, 250, 80, 80};
constexpr SPlace kNoteBox{"note box", 500, 250, 130, 22};
constexpr SPlace kNoteField{"note field", 500, 276, 130, 20};
// Band k starts at x = 500 + 32 * k, that is 500, 532 and 564, and the row ends at y 331, above
// the 3D view's top at 340.
constexpr int kBandsX = 500, kBandsY = 300;
// Used only when the skin is built with with3D; otherwise this area is left as background.
constexpr SPlace kView{"3D view", 500, 340, 130, 70};

// The place of every cell of the skin's top-level stack (a widget, a row,
// the table, the graph's stack), as the skin writes it; nothing else is
// drawn over the background.
inline std::vector<SPlace> Cells(bool with3D = true)
{
  // Cells are whole widgets or containers, so some differ from the named places: the slider's cell
  // takes in the thumb's overhang, and the actions and bands are one cell each. An invisible
  // button that lies over a label, as on the title, the shape label and the bypass label, has no
  // entry of its own because it shares the label's place. A widget added to the top-level stack of
  // the skin text needs an entry here, or it would count as drawn over the background.
  std::vector<SPlace> cells = {
    kLogoPlace,
    {"title", 50, 14, 240, 20},
    {"actions", kActionsX, kActionsY, kActionSide * 5, kActionSide},
    {"feedback label", 14, 50, 80, 16},
    kFeedbackKnob,
    {"feedback value", 14, 122, 80, 16},
    kDepthMeter,
    kWetBar,
    {"stages label", 10, 150, 170, 16},
    {"stages slider", 10, 170, kStagesTrack.width + kThumbWidth - 1, kThumbHeight},
    {"stages value", 10, 196, 170, 16},
    {"lfo table", 200, 50, 220, 140},
    kShapeButton,
    kShapeMenu,
    {"shape label", 360, 196, 60, 20},
    {"dry label", 430, 50, 60, 16},
    {"wet label", 500, 50, 60, 16},
    {"gain label", 570, 50, 60, 16},
    kDryKnob,
    kWetKnob,
    kGainKnob,
    {"dry value", 430, 122, 60, 16},
    {"wet value", 500, 122, 60, 16},
    kGainBox,
    kHoldSwitch,
    {"bypass label", 500, 170, 60, 20},
    {"bands label", 570, 170, 60, 20},
    kGraph,
    {"y scale", 272, 250, 40, 120},
    {"ruler", 10, 372, 260, 16},
    {"x scale", 10, 392, 260, 20},
    {"colour scale", 272, 376, 40, 8},
    kScratchPad,
    kXYPad,
    {"sweep graph", 320, 340, 80, 60},
    {"surface plot", 410, 340, 80, 60},
    kNoteBox,
    kNoteField,
    {"bands", kBandsX, kBandsY, kBandSide * kBandCount, kBandSide},
  };
  // Takes the same flag as RealisticSkinText; passing different values to the two would list a
  // view that the skin lacks, or miss one that it has.
  if (with3D)
    cells.push_back(kView);
  return cells;
}

// The scratch pad sweeps each axis's range in this many pixels.
constexpr int kScratchRange = 100;

// The skin file's text; without with3D, the 3D view and its objects are
// left out (the rest stays where it is).
inline std::string RealisticSkinText(bool with3D = true)
{
  // The first piece stops inside the open ROW of the title bar, so that the loop below can add its
  // buttons. In the model, the response curve turns about its middle: at x = 0.5 it is 0.5 for any
  // tilt, and at the default tilt of 0.25 it runs from 0.45 to 0.55. Even at a tilt of 1 or -1 it
  // stays between 0.3 and 0.7, inside y_max. The axis parameter and the field surface are written
  // with or without the 3D view; the 2D plot draws field as well.
  std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<SKIN name="Realistic Phaser" author="Quorvane" comment="Every kind of element over the stereo phaser."
      language_version="1.7" width="640" height="420" background_color="#18202A"
      font_face="DejaVu Sans" font_size="11" text_color="#D0D8E0">
  <MODEL>
    <PARAM id="brightness" min="0" max="1" default="1" persistent="true"/>
    <PARAM id="tilt" min="-1" max="1" default="0.25" persistent="true"/>
    <PARAM id="freq" min="20" max="20000" default="1000"/>
    <PARAM id="level" min="-24" max="24" default="0"/>
    <PARAM id="pad_x" min="0" max="1" default="0.5" persistent="true"/>
    <PARAM id="pad_y" min="0" max="1" default="0.5" persistent="true"/>
    <PARAM id="zoom_x" min="1" max="8" default="1"/>
    <PARAM id="zoom_y" min="1" max="8" default="1"/>
    <PARAM id="offset_x" min="0" max="1" default="0"/>
    <PARAM id="offset_y" min="0" max="1" default="0"/>
    <PARAM id="axis" min="0" max="1"/>
    <STRING id="note" default="Warm sweep" persistent="true"/>
    <FORMULA_CURVE id="response" formula="0.5+0.4*tilt*x-0.2*tilt" x_max="1" y_max="1"/>
    <FORMULA_CURVE id="sweep_x" formula="x" x_max="1" y_max="1"/>
    <FORMULA_CURVE id="sweep_y" formula="1-x*x" x_max="1" y_max="1"/>
    <FORMULA_SURFACE id="field" formula="0.5" x_max="1" y_max="1" z_max="1"/>
  </MODEL>
  <LAYER_STACK width="640" height="420">

    <!-- Title bar: the logo, the product's name (a click shows the about
         box), the editor's actions. -->
    <IMAGE id="logo" image="logo.png" h_position="10" v_position="8"/>
    <TEXT value="Quorvane's Stereo Phaser" h_position="50" v_position="14" width="240" height="20"
          font_size="14" font_weight="bold" text_h_align="left"/>
    <INVISIBLE_ACTION_BUTTON action="DisplayAbout" h_position="50" v_position="14" width="240" height="20"/>
    <ROW h_position="470" v_position="10">
)";
  // One tip for each entry of ActionIds, in the same order.
  static const char* const tips[] = {"Undo the last change", "Redo the change undone last", "Load a preset file",
                                     "Save the settings as a preset file", "Menu: presets, settings and skins"};
  // Ids and tips go into the attributes as they are, without XML escaping, so they must not hold a
  // double quote, an ampersand or a less-than sign.
  for (size_t i = 0; i < ActionIds().size(); ++i)
  {
    // WriteRealisticSkinPictures builds the same name from the same index; the two must agree for
    // the skin to find its pictures.
    const std::string picture = "action" + std::to_string(i) + ".png";
    // All five states name one picture, so the button keeps its colour whether it is disabled,
    // hovered, focused or pushed, and a snapshot can find it in any state.
    text += R"(      <IMAGE_ACTION_BUTTON action=")" + ActionIds()[i] + R"(" image=")" + picture + R"(" image_disabled=")" +
            picture + R"(" image_hover=")" + picture + R"(" image_focus=")" + picture + R"(" image_pushed=")" +
            picture + R"(">
        <TOOLTIP text=")" + tips[i] + R"("/>
      </IMAGE_ACTION_BUTTON>
)";
  }
  // Closes the ROW opened in the first piece and goes on to the end of the bands. Several
  // parameters appear on more than one widget: dsp.input3 is on the wet bar, the wet knob and the
  // wet value, and dsp.input6 on the depth meter, a table knob, a table text and the scratch pad.
  // Changing one of them can therefore alter a snapshot in several places. band.count is used
  // ahead of the COLLECTION whose id is band, and the invisible buttons come after the labels they
  // lie over.
  text += R"(    </ROW>

    <!-- The phaser: feedback, stages, and meters of the sweep. -->
    <TEXT value="Feedback" h_position="14" v_position="50" width="80" height="16"/>
    <IMAGE_PARAM_KNOB id="feedback" param_id="dsp.input4" images_count="24" h_position="30" v_position="70"
        image="knob.png" image_disabled="knob.png" image_hover="knob.png" image_focus="knob.png"
        image_pushed="knob.png">
      <PARAM_TOOLTIP param_id="dsp.input4" content="Feedback: {value}"/>
    </IMAGE_PARAM_KNOB>
    <PARAM_TEXT param_id="dsp.input4" h_position="14" v_position="122" width="80" height="16"/>
    <IMAGE_PARAM_METER param_id="dsp.input6" image="meter.png" images_count="8" h_position="120" v_position="70"/>
    <IMAGE_PARAM_LINEAR_METER param_id="dsp.input3" image="bar.png" image_selected="bar_selected.png"
        h_position="150" v_position="70"/>
    <TEXT value="Stages" h_position="10" v_position="150" width="170" height="16"/>
    <IMAGE_PARAM_SLIDER param_id="dsp.input5" orientation="horizontal" pixel_range="170" h_position="10"
        v_position="170" image="track.png" image_disabled="track.png" image_hover="track.png"
        image_focus="track.png" image_selected="track_selected.png" image_selected_disabled="track_selected.png"
        image_selected_hover="track_selected.png" image_selected_focus="track_selected.png"
        thumb_image="thumb.png" thumb_image_disabled="thumb.png" thumb_image_hover="thumb.png"
        thumb_image_focus="thumb.png">
      <TOOLTIP text="Stages: the number of all-pass stages"/>
    </IMAGE_PARAM_SLIDER>
    <PARAM_TEXT param_id="dsp.input5" h_position="10" v_position="196" width="170" height="16"/>

    <!-- The LFO in a table: names, knobs, values. -->
    <TABLE h_position="200" v_position="50" width="220" height="140">
      <TABLE_ROW>
        <TEXT value="Rate" width="70" height="16"/>
        <TEXT value="Depth" width="70" height="16"/>
        <TEXT value="Stereo" width="70" height="16"/>
      </TABLE_ROW>
      <TABLE_ROW>
        <IMAGE_PARAM_KNOB param_id="dsp.input7" images_count="24" image="knob.png" image_disabled="knob.png"
            image_hover="knob.png" image_focus="knob.png" image_pushed="knob.png"/>
        <IMAGE_PARAM_KNOB param_id="dsp.input6" images_count="24" image="knob.png" image_disabled="knob.png"
            image_hover="knob.png" image_focus="knob.png" image_pushed="knob.png"/>
        <IMAGE_PARAM_KNOB param_id="dsp.input9" images_count="24" image="knob.png" image_disabled="knob.png"
            image_hover="knob.png" image_focus="knob.png" image_pushed="knob.png"/>
      </TABLE_ROW>
      <TABLE_ROW>
        <PARAM_TEXT_CONTROL param_id="dsp.input7" width="70" height="16"/>
        <PARAM_TEXT param_id="dsp.input6" width="70" height="16"/>
        <PARAM_TEXT param_id="dsp.input9" width="70" height="16"/>
      </TABLE_ROW>
    </TABLE>
    <IMAGE_PARAM_BUTTON param_id="dsp.input8" images_count="2" image="shape.png" image_disabled="shape.png"
        image_hover="shape.png" image_focus="shape.png" image_pushed="shape.png" h_position="200" v_position="196"/>
    <IMAGE_PARAM_MENU_BUTTON param_id="dsp.input8" image="menu.png" image_disabled="menu.png" image_hover="menu.png"
        image_focus="menu.png" image_pushed="menu.png" h_position="270" v_position="196"/>
    <TEXT value="Shape" h_position="360" v_position="196" width="60" height="20"/>
    <INVISIBLE_PARAM_MENU_BUTTON param_id="dsp.input8" h_position="360" v_position="196" width="60" height="20"/>

    <!-- The output. -->
    <TEXT value="Dry" h_position="430" v_position="50" width="60" height="16"/>
    <TEXT value="Wet" h_position="500" v_position="50" width="60" height="16"/>
    <TEXT value="Gain" h_position="570" v_position="50" width="60" height="16"/>
    <IMAGE_PARAM_KNOB param_id="dsp.input2" images_count="24" h_position="436" v_position="70" image="knob.png"
        image_disabled="knob.png" image_hover="knob.png" image_focus="knob.png" image_pushed="knob.png"/>
    <IMAGE_PARAM_KNOB param_id="dsp.input3" images_count="24" h_position="506" v_position="70" image="knob.png"
        image_disabled="knob.png" image_hover="knob.png" image_focus="knob.png" image_pushed="knob.png"/>
    <IMAGE_PARAM_KNOB param_id="dsp.input1" images_count="24" h_position="576" v_position="70" image="knob.png"
        image_disabled="knob.png" image_hover="knob.png" image_focus="knob.png" image_pushed="knob.png"/>
    <PARAM_TEXT param_id="dsp.input2" h_position="430" v_position="122" width="60" height="16"/>
    <PARAM_TEXT param_id="dsp.input3" h_position="500" v_position="122" width="60" height="16"/>
    <PARAM_TEXT_EDIT_BOX param_id="dsp.input1" content="{value}" h_position="566" v_position="122" width="66"
        height="22"/>
    <IMAGE_PARAM_TOGGLE_SWITCH param_id="dsp.input0" image="hold.png" image_disabled="hold.png"
        image_hover="hold.png" image_focus="hold.png" image_pushed="hold_on.png" h_position="440" v_position="170">
      <TOOLTIP text="Hold to bypass"/>
    </IMAGE_PARAM_TOGGLE_SWITCH>
    <TEXT value="Bypass" h_position="500" v_position="170" width="60" height="20"/>
    <INVISIBLE_PARAM_TOGGLE_SWITCH param_id="dsp.input0" h_position="500" v_position="170" width="60" height="20"/>
    <PARAM_TEXT param_id="band.count" content="{value} bands" value_format=".0" h_position="570"
        v_position="170" width="60" height="20"/>
    <INVISIBLE_PARAM_BUTTON param_id="band.count" h_position="570" v_position="170" width="60" height="20"/>

    <!-- The response: graph, grid and zoom, with their scales. -->
    <LAYER_STACK h_position="10" v_position="250" width="260" height="120">
      <GRID x_param_info_id="freq.info" y_param_info_id="level.info" x_positions_count="5" y_positions_count="5"
          color="#2A3440" origin_color="#3A4450" width="260" height="120"/>
      <CURVE_GRID curve_id="response" color="#2A3440" width="260" height="120"/>
      <CURVE_GRAPH id="graph" curve_id="response" color="#F0C040" width="260" height="120"/>
      <XY_ZOOM_SELECT_PAD x_zoom_param_id="zoom_x" y_zoom_param_id="zoom_y" x_offset_param_id="offset_x"
          y_offset_param_id="offset_y" color="#00FFFF" width="260" height="120"/>
    </LAYER_STACK>
    <CURVE_YSCALE curve_id="response" h_position="272" v_position="250" width="40" height="120"/>
    <RULER param_info_id="freq.info" positions_count="5" h_position="10" v_position="372" width="260"
        height="16"/>
    <CURVE_XSCALE curve_id="response" h_position="10" v_position="392" width="260" height="20"/>
    <COLOR_SCALE param_info_id="level.info" h_position="272" v_position="376" width="40" height="8"/>

    <!-- Pads and the sweep's pictures. -->
    <XYZ_PARAM_SCRATCH_PAD x_param_id="dsp.input6" y_param_id="dsp.input9" x_pixel_range="100"
        y_pixel_range="100" h_position="320" v_position="250" width="80" height="80"/>
    <XY_PARAM_PAD x_param_id="pad_x" y_param_id="pad_y" h_position="410" v_position="250" width="80" height="80"/>
    <XY_CURVES_GRAPH x_curve_id="sweep_x" y_curve_id="sweep_y" color="#E07050" h_position="320" v_position="340"
        width="80" height="60"/>
    <SURFACE_COLORMAP_2DPLOT surface_id="field" h_position="410" v_position="340" width="80" height="60"/>

    <!-- The preset's note, and the bands. -->
    <TEXT_EDIT_BOX string_id="note" h_position="500" v_position="250" width="130" height="22"/>
    <TEXT_FIELD string_id="note" h_position="500" v_position="276" width="130" height="20"/>
    <ROW h_position="500" v_position="300">
      <COLLECTION id="band" count="3" persistent="true">
        <PARAM id="$item_id$.gain" min="0" max="1" default="0.5" persistent="true"/>
        <IMAGE_PARAM_KNOB param_id="$item_id$.gain" image="band.png" images_count="8" image_disabled="band.png"
            image_hover="band.png" image_focus="band.png" image_pushed="band.png"/>
      </COLLECTION>
    </ROW>
)";
  // Goes in before the outer stack is closed, so the view is its last child and the widgets before
  // it keep the same text either way.
  if (with3D)
    text += R"(
    <!-- The sweep in 3D. -->
    <VIEW_3D id="view" persistent_viewpoint="true" h_position="500" v_position="340" width="130" height="70">
      <GRID_3D x_param_info_id="axis.info" y_param_info_id="axis.info" z_param_info_id="axis.info"
          x_positions_count="3" y_positions_count="3" z_positions_count="3"/>
      <XY_CURVES_3D x_curve_id="sweep_x" y_curve_id="sweep_y" color="#E07050"/>
      <COLOR_SURFACE_3D surface_id="field" low_color="#000040" high_color="#4040FF"/>
    </VIEW_3D>
)";
  // Closes the outer stack in both variants. The links name the ids logo and graph given above, so
  // renaming either widget means changing its links too.
  text += R"(  </LAYER_STACK>
  <!-- Element properties the model drives, linked once the widgets that
       publish them are built. -->
  <PARAM_LINK from="brightness" to="logo.opacity"/>
  <PARAM_LINK from="zoom_x" to="graph.x_zoom"/>
  <PARAM_LINK from="offset_x" to="graph.x_offset"/>
</SKIN>
)";
  return text;
}

// Writes the skin's pictures into the folder; false when one could not be
// written.
inline bool WriteRealisticSkinPictures(const std::string& folder)
{
  using Tessel::Testing::FrameColor;
  using Tessel::Testing::WritePicture;
  // Writes a picture of a single colour and passes on whether that worked.
  const auto plain = [&](const char* name, int width, int height, std::uint32_t rgb) {
    // The colours carry no alpha, so full alpha is put in the top byte here: 0x7A3B1C becomes
    // 0xFF7A3B1C. The strips below do the same.
    return WritePicture(folder + "/" + name, width, height, [rgb](int, int) { return 0xFF000000u | rgb; });
  };
  // Results are gathered with &=, which does not short-circuit: after a failure the remaining
  // pictures are still tried, and the final result stays false.
  bool written = plain("logo.png", kLogoPlace.width, kLogoPlace.height, kLogo);
  for (size_t i = 0; i < ActionIds().size(); ++i)
    written &= plain(("action" + std::to_string(i) + ".png").c_str(), kActionSide, kActionSide, kActionColors[i]);
  // Integer division of the row by the frame's height gives the frame: rows 0 to 47 are frame 0,
  // and row 100 is frame 2. The column plays no part, so a frame is one flat colour.
  written &= WritePicture(folder + "/knob.png", kKnobSide, kKnobSide * kKnobFrames,
                          [](int, int y) { return 0xFF000000u | FrameColor(y / kKnobSide); });
  written &= WritePicture(folder + "/band.png", kBandSide, kBandSide * kBandFrames,
                          [](int, int y) { return 0xFF000000u | BandColor(y / kBandSide); });
  // The strip is 16 pixels wide and 48 * 8 = 384 high, one meter-sized frame for each value step.
  written &= WritePicture(folder + "/meter.png", kDepthMeter.width, kDepthMeter.height * kMeterFrames,
                          [](int, int y) { return 0xFF000000u | MeterColor(y / kDepthMeter.height); });
  // Both bar pictures have exactly the size of kWetBar; the track's two pictures below likewise
  // match kStagesTrack.
  written &= plain("bar.png", kWetBar.width, kWetBar.height, kBar);
  written &= plain("bar_selected.png", kWetBar.width, kWetBar.height, kBarSelected);
  written &= plain("track.png", kStagesTrack.width, kStagesTrack.height, kTrack);
  written &= plain("track_selected.png", kStagesTrack.width, kStagesTrack.height, kTrackSelected);
  written &= plain("thumb.png", kThumbWidth, kThumbHeight, kThumb);
  // The height is two frames of 20 pixels, so y / 20 is 0 or 1 and stays within kShapeFrames.
  written &= WritePicture(folder + "/shape.png", kShapeButton.width, kShapeButton.height * 2,
                          [](int, int y) { return 0xFF000000u | kShapeFrames[y / kShapeButton.height]; });
  written &= plain("menu.png", kShapeMenu.width, kShapeMenu.height, kMenuButton);
  written &= plain("hold.png", kHoldSwitch.width, kHoldSwitch.height, kHoldOff);
  written &= plain("hold_on.png", kHoldSwitch.width, kHoldSwitch.height, kHoldOn);
  return written;
}

// The skin and its pictures written into the folder: the skin file's path,
// empty when something could not be written.
inline std::string WriteRealisticSkin(const std::string& folder, bool with3D = true)
{
  // The pictures come first, so no skin file is written when one of them failed. Files already
  // written are left in the folder.
  if (!WriteRealisticSkinPictures(folder))
    return "";
  const std::string path = folder + "/realistic.xml";
  // Binary mode keeps the line ends as they are in the text on every platform. An existing
  // realistic.xml is replaced; the folder itself must exist, as fopen does not create it.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return "";
  const std::string text = RealisticSkinText(with3D);
  // A short write counts as a failure, but the result is only kept here because the file still has
  // to be closed.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first in the condition so that it runs even after a short write. Its result
  // matters too: buffered text may reach the disk only now, and a full disk can show up at this
  // point.
  return std::fclose(file) == 0 && written ? path : "";
}

} // namespace Tessel::SkinEngine::Testing::RealisticSkin
