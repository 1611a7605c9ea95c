#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "tests/Tessel/SkinEngine/UI/CPhaserInstance.h"
#include "tests/Tessel/SkinEngine/UI/RealisticSkin.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine {
namespace {

using Serialization::CMemDataObject;

constexpr int kHostileErrorStyle = 2;

// The skin every hostile one is followed by: a background, a picture, a
// text and a persistent parameter, drawn the same in any window.
std::string GoodSkin()
{
  return R"(<SKIN background_color="#204060" width="120" height="60">)"
         R"(<PARAM id="gain" min="0" max="10" default="4" persistent="true"/>)"
         R"(<LAYER_STACK><IMAGE image="good.png"/>)"
         R"(<PARAM_TEXT param_id="gain" h_position="40" width="70" height="20" text_color="#ffffff"/>)"
         R"(</LAYER_STACK></SKIN>)";
}

// A skin's middle inside a SKIN root of a known size.
std::string Skin(const std::string& middle)
{
  return R"(<SKIN background_color="#000000" width="50" height="40">)" + middle + "</SKIN>";
}

std::string Repeated(const std::string& text, int count)
{
  std::string result;
  for (int i = 0; i < count; ++i)
    result += text;
  return result;
}

void AppendWord(std::string& bytes, std::uint32_t value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A PNG signature and a valid header claiming a picture of width x height,
// cut after the header.
std::string PngHeader(std::uint32_t width, std::uint32_t height)
{
  std::string chunk("IHDR");
  AppendWord(chunk, width);
  AppendWord(chunk, height);
  chunk += std::string("\x08\x06\0\0\0", 5);
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : chunk)
  {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendWord(png, 13);
  png += chunk;
  AppendWord(png, crc ^ 0xFFFFFFFFu);
  return png;
}

class HostileSkinsInASkinWindowTest : public Testing::CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    WriteColorPicture("good.png", 30, 20, 0xC08000);
    Folder().Write("notapicture.png", "this is no picture");
    Folder().Write("huge.png", PngHeader(1000000, 1000000));
    Folder().Write("wide.png", PngHeader(0x7FFFFFFF, 1));
    Folder().Write("notafont.ttf", "this is no font");
    std::string cut;
    {
      const std::string path = WriteColorPicture("whole.png", 40, 40, 0x00FF00);
      std::ifstream in(path, std::ios::binary);
      cut.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Folder().Write("cut.png", cut.substr(0, cut.size() / 2));
  }

  // The good skin's picture in this window.
  std::vector<std::uint32_t> GoodPicture()
  {
    TakeAlerts();
    EXPECT_TRUE(LoadSkinText(GoodSkin(), "good.xml"));
    EXPECT_TRUE(TakeAlerts().empty());
    EXPECT_TRUE(RunUntilDrawn());
    const CPicture picture = Snapshot();
    EXPECT_EQ(picture.Width(), 120);
    EXPECT_EQ(picture.Height(), 60);
    return Pixels(picture);
  }

  static std::vector<std::uint32_t> Pixels(const CPicture& picture)
  {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        pixels.push_back(picture.Pixel(x, y));
    return pixels;
  }

  // A short drag from points all over a small skin (of light widgets: a
  // native edit box would wait for its own mouse-up).
  void DragAcross()
  {
    for (int y = 5; y < 40; y += 10)
      for (int x = 5; x < 50; x += 10)
      {
        Mouse(NSLeftMouseDown, x, y);
        Mouse(NSLeftMouseDragged, x + 7, y - 9);
        Mouse(NSLeftMouseDragged, x - 30, y + 30);
        Mouse(NSLeftMouseUp, x - 30, y + 30);
      }
    EXPECT_TRUE(RunUntilDrawn());
  }
};

struct CHostileSkin
{
  const char* name;
  std::string skin;
  // A failed skin shows an error; one that loads shows nothing or warnings.
  bool loads;
  // A text every shown report holds between them; with none, no report is
  // shown.
  std::vector<std::string> texts;
  // Other files of the skin's folder.
  std::vector<std::pair<std::string, std::string>> files = {};
  // Dragged across after loading: its controls meet their numbers in input.
  bool drag = false;
};

std::string AllTexts(const std::vector<Testing::CShownAlert>& alerts)
{
  std::string all;
  for (const Testing::CShownAlert& alert : alerts)
    all += alert.title + ": " + alert.text + "\n";
  return all;
}

TEST_F(HostileSkinsInASkinWindowTest, EveryHostileSkinEndsInItsReportAndAWindowThatLoadsTheNextSkinAsAFreshOne)
{
  const std::vector<std::uint32_t> fresh = GoodPicture();
  NewSkinWindow();

  const std::string deep = Repeated("<LAYER_STACK>", 600) + Repeated("</LAYER_STACK>", 600);
  const CHostileSkin skins[] = {
    // Pictures.
    {"image naming no file", Skin(R"(<IMAGE image="missing.png"/>)"), true, {}},
    {"picture that is no image", Skin(R"(<IMAGE image="notapicture.png"/>)"), true, {}},
    {"picture cut short", Skin(R"(<IMAGE image="cut.png"/>)"), true, {}},
    {"PNG claiming a huge size", Skin(R"(<IMAGE image="huge.png"/><IMAGE image="wide.png"/>)"), true, {}},
    {"knob and slider without pictures",
     Skin(R"(<PARAM id="p"/><IMAGE_PARAM_KNOB param_id="p" image="missing.png" image_disabled="cut.png"/>)"
          R"(<IMAGE_PARAM_SLIDER param_id="p" image="notapicture.png" cursor_image="huge.png"/>)"),
     true,
     {}},
    {"masks missing",
     Skin(R"(<PARAM id="p"/><IMAGE_PARAM_BUTTON param_id="p" image="good.png" image_mask="missing.png" )"
          R"(mouse_mask="notapicture.png"/>)"),
     true,
     {}},
    {"background and group box without pictures",
     R"(<SKIN background_image="notapicture.png"><IMAGE_GROUP_BOX image="cut.png"/><IMAGE_GROUP_BOX image="huge.png"/></SKIN>)", true,
     {"SKIN, 'notapicture.png' : cannot read the background image, using the background colour."}},
    {"cursors that are none",
     Skin(R"(<IMAGE image="good.png" cursor="notapicture.png"/><IMAGE image="good.png" cursor="huge.png"/>)"
          R"(<IMAGE image="good.png" cursor="cut.png"/>)"),
     true,
     {"notapicture.png': could not load cursor. Using default cursor instead.",
      "huge.png': could not load cursor. Using default cursor instead.",
      "cut.png': could not load cursor. Using default cursor instead."}},
    {"font that is none", Skin(R"(<LOAD_FONT file="notafont.ttf"/><TEXT string="a" font_face="none"/>)"), false,
     {"Could not load font /"}},
    // Values.
    {"numbers that are none", Skin(R"(<IMAGE image="good.png" width="wide" height="nan" h_offset="inf" v_offset="-inf"/>)"), true, {}},
    {"huge sizes and offsets",
     Skin(R"(<IMAGE image="good.png" width="1e30" height="-1e30" h_position="99999999999" v_position="-2147483649"/>)"
          R"(<TEXT string="a" font_size="1e30" width="200%" height="-99999999999%"/>)"),
     true,
     {}},
    {"huge percentages in a layout",
     Skin(R"(<ROW width="1e300%" height="nan%"><IMAGE image="good.png" width="inf%"/><CELL width="-1e300%"/></ROW>)"), true, {}},
    {"colours without # or digits",
     R"(<SKIN background_color="204060" width="20" height="20"><TEXT string="a" text_color="#12" color="#"/></SKIN>)", true, {}},
    {"flags in other cases and knob counts",
     Skin(R"(<PARAM id="p"/><IMAGE_PARAM_KNOB param_id="p" image="good.png" images_count="-3" positions_count="1e12" )"
          R"(reverse="TRUE" visible="False"/><IMAGE_PARAM_SLIDER param_id="p" image="good.png" images_count="nan" )"
          R"(positions_count="-1" cursor_image="good.png"/>)"),
     true,
     {},
     {},
     true},
    {"picture strips cut into more frames than pixels",
     Skin(R"(<PARAM id="p" type="integer" min="0" max="2147483647"/><IMAGE_PARAM_KNOB param_id="p" image="good.png" images_count="1000000"/>)"
          R"(<IMAGE_PARAM_KNOB param_id="p" image="good.png" images_count="0" positions_count="0"/>)"
          R"(<IMAGE_PARAM_BUTTON param_id="p" image="good.png" images_count="2147483647"/>)"
          R"(<IMAGE_PARAM_SLIDER param_id="p" image="good.png" cursor_image="whole.png" positions_count="2147483647"/>)"
          R"(<IMAGE_PARAM_TOGGLE_SWITCH param_id="p" image="good.png" image_pushed="missing.png"/>)"),
     true,
     {},
     {},
     true},
    {"graphs with hostile numbers",
     Skin(R"(<FORMULA_CURVE id="c" formula="x" x_max="1" y_max="1"/><CURVE_GRAPH curve_id="c" width="nan" height="1e20" )"
          R"(line_width="inf" x_zoom="-1"/><GRID x_positions_count="2147483647" y_positions_count="-5" width="30" height="30"/>)"
          R"(<RULER positions_count="1e9" width="30" height="30" font_size="nan"/>)"),
     true,
     {"GRID, not connected to any parameter information (x or y)"}},
    {"text elements with hostile numbers",
     Skin(R"(<PARAM id="p" min="-1e38" max="1e38"/><STRING id="t" default="a"/>)"
          R"(<PARAM_TEXT_CONTROL param_id="p" pixel_range="nan" value_format=".2147483647" font_size="99999999999%"/>)"
          R"(<PARAM_TEXT param_id="p" value_format=".-5" content="{value}{value}{unit}" font_size="-7" width="20" height="10"/>)"
          R"(<PARAM_TEXT_EDIT_BOX param_id="p" value_format="1e9" width="inf" height="20"/>)"
          R"(<TEXT_FIELD string_id="t" max_length="-1" font_size="1e-30" h_margin="1e30" v_margin="nan"/>)"
          R"(<TEXT string="x" font_size="inf%" font_weight="BOLD" font_italic="TRUE" h_align="LEFT" width="0" height="0"/>)"),
     true,
     {"PARAM_TEXT_CONTROL, '.2147483647' : Invalid value format. Using default.",
      "PARAM_TEXT, '.-5' : Invalid value format. Using default."}},
    {"texts too wide for one line",
     Skin(R"(<LAYER_STACK><TEXT value=")" + Repeated("Stereo phaser ", 75000) + R"(" width="50" height="20"/>)"
          R"(<TEXT value=")" + Repeated("W", 100) + R"(" font_size="50000" width="50" height="40"/>)"
          R"(<TEXT value=")" + Repeated("W", 100) + R"(" font_size="50000"/></LAYER_STACK>)"),
     true,
     {}},
    {"viewers with hostile numbers",
     Skin(R"(<FORMULA_CURVE id="c" formula="x" x_max="nan" y_max="-inf"/>)"
          R"(<FORMULA_SURFACE id="f" formula="0.5" x_max="1e38" y_max="1" z_max="0"/>)"
          R"(<XY_CURVES_GRAPH x_curve_id="c" y_curve_id="c" positions_count="-2147483648" width="40" height="40"/>)"
          R"(<CURVE_GRID curve_id="c" x_zoom="nan" y_zoom="1e38" x_max_zoom="-1" width="40" height="40"/>)"
          R"(<CURVE_XSCALE curve_id="c" positions_count="1e12" width="40" height="40"/>)"
          R"(<CURVE_YSCALE curve_id="c" positions_count="2147483647" zoom="-1e38" width="40" height="40"/>)"
          R"(<SURFACE_COLORMAP_2DPLOT surface_id="f" x_positions_count="2147483647" y_positions_count="-1" )"
          R"(width="40" height="40"/>)"
          R"(<COLOR_SCALE param_info_id="p.info" positions_count="-1" width="nan" height="4"/><PARAM id="p"/>)"),
     true,
     {"FORMULA_CURVE: y_min is greater than y_max; the two bounds are swapped."}},
    {"meters with hostile numbers and pictures",
     Skin(R"(<PARAM id="p" min="nan" max="inf" default="1e38"/>)"
          R"(<IMAGE_PARAM_METER param_id="p" image="good.png" images_count="2147483647"/>)"
          R"(<IMAGE_PARAM_METER param_id="p" image="good.png" images_count="-4" image_orientation="HORIZONTAL" )"
          R"(positions_count="-1" zoom="nan" offset="inf"/>)"
          R"(<IMAGE_PARAM_METER param_id="p" image="missing.png" image_disabled="huge.png"/>)"
          R"(<IMAGE_PARAM_LINEAR_METER param_id="p" image="good.png" image_selected="cut.png" thumb_image="wide.png" )"
          R"(margin_before="2147483647" margin_after="-2147483648" orientation="horizontal"/>)"
          R"(<IMAGE_PARAM_LINEAR_METER param_id="p" image="notapicture.png" image_selected="good.png" )"
          R"(margin_before="30" margin_after="30" positions_count="1e12"/>)"),
     true,
     {},
     {},
     true},
    {"pads with hostile numbers and pictures",
     Skin(R"(<PARAM id="a"/><PARAM id="b" min="5" max="5"/><PARAM id="c" type="integer" min="-2147483648" max="2147483647"/>)"
          R"(<XY_PARAM_PAD x_param_id="a" y_param_id="b" width="20" height="20" x_positions_count="2147483647" )"
          R"(y_zoom="nan" x_fine_ratio="0" y_response_curve="nothing"/>)"
          R"(<XYZ_PARAM_SCRATCH_PAD x_param_id="c" y_param_id="b" z_param_id="a" h_position="20" x_pixel_range="0" )"
          R"(y_pixel_range="-2147483648" z_pixel_range="2147483647" width="20" height="20"/>)"
          R"(<XYZ_IMAGE_PARAM_JOYSTICK x_param_id="c" y_param_id="a" thumb_image="huge.png" thumb_image_disabled="cut.png" )"
          R"(h_margin="2147483647" v_margin="-2147483648" v_position="20" width="20" height="20"/>)"
          R"(<XY_ZOOM_SELECT_PAD x_param_id="a" x_zoom_param_id="b" y_offset_param_id="c" color="red" )"
          R"(h_position="20" v_position="20" width="0" height="-1"/>)"),
     true,
     {},
     {},
     true},
    {"pads and a grid connected to nothing",
     Skin(R"(<XY_PARAM_PAD width="10" height="10"/><XYZ_PARAM_SCRATCH_PAD width="10" height="10"/>)"
          R"(<XYZ_IMAGE_PARAM_JOYSTICK width="10" height="10"/><XY_ZOOM_SELECT_PAD width="10" height="10"/>)"
          R"(<GRID width="10" height="10"/>)"),
     true,
     {"XY_PARAM_PAD, not connected to any parameter (x or y)",
      "XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)",
      "XYZ_IMAGE_PARAM_JOYSTICK, not connected to any parameter (x, y or z)",
      "GRID, not connected to any parameter information (x or y)"}},
    {"3D elements with hostile numbers",
     Skin(R"(<PARAM id="p"/><FORMULA_CURVE id="c" formula="x" x_max="1" y_max="1"/>)"
          R"(<FORMULA_SURFACE id="f" formula="x*y" x_max="1" y_max="1" z_max="1"/>)"
          R"(<VIEW_3D x_ratio="nan" y_ratio="-inf" z_ratio="1e38" transform.tx="inf" transform.tz="1e38" )"
          R"(transform.rx="nan" width="50" height="40">)"
          R"(<GRID_3D x_param_info_id="p.info" y_param_info_id="p.info" x_positions_count="2147483647" )"
          R"(y_positions_count="-5" z_zoom="nan" opacity="inf" x_position="nan" y_position="1e38"/>)"
          R"(<XY_CURVES_3D x_curve_id="c" y_curve_id="c" positions_count="2147483647" opacity="-1" x_curve.x_zoom="1e38"/>)"
          R"(<COLOR_SURFACE_3D surface_id="f" x_positions_count="2147483647" y_positions_count="1e12" draw_style="SOLID" )"
          R"(low_color="#zzzzzz" x_zoom="-1"/>)"
          R"(</VIEW_3D><VIEW_3D width="1e30" height="-7"/>)"),
     true,
     {},
     {},
     true},
    {"buttons and menus with hostile numbers",
     Skin(R"(<PARAM id="p" type="integer" min="0" max="3"/><PARAM id="q" type="boolean"/>)"
          R"(<IMAGE_PARAM_BUTTON param_id="p" image="good.png" images_count="-1" positions_count="2147483647" loop="TRUE"/>)"
          R"(<IMAGE_PARAM_MENU_BUTTON param_id="p" image="good.png" images_count="1e12" value_format=".99" )"
          R"(image_orientation="Horizontal"/>)"
          R"(<INVISIBLE_PARAM_MENU_BUTTON param_id="p" width="-2147483648" height="2147483647"/>)"
          R"(<IMAGE_ACTION_BUTTON action_id="nothing.none" image="good.png" images_count="nan" width="-9"/>)"
          R"(<INVISIBLE_ACTION_BUTTON width="1e30" height="-1e30"/>)"
          R"(<INVISIBLE_PARAM_TOGGLE_SWITCH param_id="q" positions_count="-1" width="nan"/>)"
          R"(<INVISIBLE_PARAM_BUTTON param_id="q" positions_count="0" width="5" height="5"/>)"),
     false,
     {"nothing.none: Unknown identifier (object does not exist)."}},
    {"root and table rows with hostile numbers",
     R"(<SKIN width="1e30" height="nan" background_color="#GGGGGG" refresh_priority="HIGH" light_mode="False" )"
     R"(language_version="-1"><TABLE width="2147483647" height="-2"><TABLE_ROW height="1e30%"><IMAGE image="good.png"/>)"
     R"(</TABLE_ROW><TABLE_ROW height="-2147483649"><IMAGE image="good.png"/></TABLE_ROW><TABLE_ROW height="nan%"/></TABLE></SKIN>)",
     true,
     {}},
    // Structure.
    {"3D objects outside a viewer",
     Skin(R"(<GRID_3D x_positions_count="5"/><XY_CURVES_3D><COLOR_SURFACE_3D/></XY_CURVES_3D><IMAGE image="good.png"/>)"),
     false,
     {"Cannot create 3D Object outside of a 3D Viewer"}},
    {"a viewer in a viewer",
     Skin(R"(<VIEW_3D width="40" height="40"><VIEW_3D id="inner" width="20" height="20"><GRID_3D/></VIEW_3D>)"
          R"(<GRID_3D/></VIEW_3D><VIEW_3D width="10" height="10"><XY_CURVES_3D/></VIEW_3D>)"),
     false,
     {"Cannot instantiate a 3D viewer within another"}},
    {"empty file", "", false, {"invalid document structure (skin.xml)"}},
    {"malformed XML", "<SKIN><IMAGE></SKIN>", false, {"expected end of tag 'IMAGE' (skin.xml)"}},
    {"root other than SKIN", "<WINDOW/>", false, {"root element must be 'SKIN'"}},
    {"TABLE_ROW outside a table", Skin(R"(<TABLE_ROW><IMAGE image="good.png"/></TABLE_ROW>)"), false,
     {"Cannot TABLE_ROW element outside a TABLE element."}},
    {"cell before the first row", Skin(R"(<TABLE><CELL width="10"/><TABLE_ROW><IMAGE image="good.png"/></TABLE_ROW></TABLE>)"),
     false,
     {"Cannot place CELL element in a TABLE before its first TABLE_ROW."}},
    {"widget nested in a widget", Skin(R"(<IMAGE image="good.png"><TEXT string="a"/></IMAGE>)"), true, {}},
    {"tooltip at the top level", Skin(R"(<TOOLTIP text="a"/>)"), true, {}},
    // Recursion and size.
    {"a skin including itself", Skin(R"(<INCLUDE file="skin.xml"/>)"), false,
     {"skin.xml: the file is already being read: it includes itself, and is not read again"}},
    {"two files including each other", Skin(R"(<INCLUDE file="a.xml"/>)"), false, {"a.xml: the file is already being read"},
     {{"a.xml", R"(<INCLUDE file="b.xml"/>)"}, {"b.xml", R"(<INCLUDE file="a.xml"/>)"}}},
    {"nesting past the limit", Skin(deep), false, {"'LAYER_STACK': elements nested deeper than 512 levels are not read"}},
    {"template used after its own marker",
     Skin(R"(<TEMPLATE id="T"><LAYER_STACK/><TEMPLATE_INNER_CONTENT/><T/></TEMPLATE><T/>)"), false,
     {"Recursion detected: 'T has been recursively instantiated more than 256 times.", "Fatal error: skin parsing failed"}},
    {"definition chain back to itself", Skin(R"(<DEFINE><X base_type="Y"/><Y base_type="X"/></DEFINE><X/>)"), false,
     {"'X': its definitions lead back to 'X'"}},
    {"entity expansion bomb",
     R"(<!DOCTYPE SKIN [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
     R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">)"
     R"(<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;"><!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">)"
     R"(<!ENTITY g "&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;"><!ENTITY h "&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;">]>)"
     R"(<SKIN><TEXT string="&h;"/></SKIN>)",
     false,
     {"skin.xml: its entities and attribute defaults could expand to more than"}},
    {"REPEAT past the budgets",
     Skin(R"(<REPEAT count="100000000"><REPEAT count="100000000"><IMAGE image="good.png"/></REPEAT></REPEAT>)"), false,
     {"Too many elements: one parse reads at most 262144 elements"}},
    {"collection past its ceiling", Skin(R"(<COLLECTION id="a" count="100000000"/>)"), false,
     {"the count is limited to 65536", "'a': too many collection items: a model holds at most 1024 at once"}},
    {"FOREACH over itself", Skin(R"(<FOREACH id="self" collection_id="self"><IMAGE image="good.png"/></FOREACH>)"), true, {}},
    // Identifiers.
    {"unknown parameter", Skin(R"(<PARAM_TEXT param_id="nothing"/>)"), false, {"nothing: Unknown identifier (object does not exist)."}},
    {"object of the wrong kind", Skin(R"(<STRING id="s" default="a"/><PARAM_TEXT param_id="s"/>)"), false,
     {"s: Unknown read only parameter identifier (wrong object type)."}},
    {"every connect operation with unknown ids",
     Skin(R"(<PARAM_TEXT param_id="u1"/><IMAGE_PARAM_METER param_id="u2"/><RULER param_info_id="u3" width="9"/>)"
          R"(<CURVE_GRAPH curve_id="u4"/><SURFACE_COLORMAP_2DPLOT surface_id="u5"/><TEXT_FIELD string_id="u6"/>)"
          R"(<TEXT string_id="u7"/><IMAGE_ACTION_BUTTON action_id="u8"/><XY_PARAM_PAD x_param_id="u9" y_param_id="u10"/>)"
          R"(<VIEW_3D width="10" height="10"><GRID_3D z_param_info_id="u11"/><XY_CURVES_3D y_curve_id="u12"/>)"
          R"(<COLOR_SURFACE_3D surface_id="u13"/></VIEW_3D><XY_CURVES_GRAPH x_curve_id="u14"/>)"
          R"(<PARAM_TOOLTIP param_id="u15"/><TOOLTIP string_id="u16"/><FOREACH collection_id="u17"/>)"
          R"(<CURVE_GRID curve_id="u18"/><COLOR_SCALE param_info_id="u19"/><GRID y_param_info_id="u20"/>)"
          R"(<XYZ_IMAGE_PARAM_JOYSTICK z_param_id="u21"/><XY_ZOOM_SELECT_PAD y_offset_param_id="u22"/>)"
          R"(<INVISIBLE_ACTION_BUTTON action="u23"/><IMAGE_PARAM_KNOB param_id="u24"/><TEXT_EDIT_BOX string_id="u25"/>)"),
     false,
     {"u1: Unknown identifier (object does not exist).", "u2: Unknown identifier", "u3: Unknown identifier",
      "u4: Unknown identifier", "u5: Unknown identifier", "u6: Unknown identifier", "u7: Unknown identifier",
      "u8: Unknown identifier", "u9: Unknown identifier", "u10: Unknown identifier", "u11: Unknown identifier",
      "u12: Unknown identifier", "u13: Unknown identifier", "u14: Unknown identifier", "u15: Unknown identifier",
      "u16: Unknown identifier", "u17: Unknown identifier", "u18: Unknown identifier", "u19: Unknown identifier",
      "u20: Unknown identifier", "u21: Unknown identifier", "u22: Unknown identifier", "u23: Unknown identifier",
      "u24: Unknown identifier", "u25: Unknown identifier"}},
    {"every connect operation with objects of the wrong kind",
     Skin(R"(<PARAM id="p"/><STRING id="s" default="a"/><FORMULA_CURVE id="c" formula="x" x_max="1" y_max="1"/>)"
          R"(<FORMULA_SURFACE id="f" formula="x" x_max="1" y_max="1" z_max="1"/>)"
          R"(<IMAGE_PARAM_KNOB param_id="s"/><IMAGE_PARAM_METER param_id="c"/><RULER param_info_id="f"/>)"
          R"(<CURVE_GRAPH curve_id="p"/><SURFACE_COLORMAP_2DPLOT surface_id="c"/><TEXT_FIELD string_id="f"/>)"
          R"(<TEXT string_id="c"/><IMAGE_ACTION_BUTTON action_id="p"/><FOREACH collection_id="s"/>)"
          R"(<VIEW_3D width="10" height="10"><XY_CURVES_3D x_curve_id="f"/><COLOR_SURFACE_3D surface_id="s"/></VIEW_3D>)"),
     false,
     {"s: Unknown parameter identifier (wrong object type).", "c: Unknown read only parameter identifier",
      "f: Unknown parameter info identifier", "p: Unknown read only curve identifier",
      "c: Unknown read only surface identifier", "f: Unknown string identifier", "c: Unknown read only string identifier",
      "p: Unknown action identifier", "s: Unknown read only collection identifier", "f: Unknown read only curve identifier",
      "s: Unknown read only surface identifier"}},
    {"duplicate ids of published properties",
     Skin(R"(<PARAM id="o" exposed="true"/><IMAGE id="same" image="good.png"/><IMAGE id="same" image="good.png"/>)"
          R"(<PARAM_LINK from="same.opacity" to="o"/>)"),
     false,
     {"same"}},
    // Paths.
    {"paths outside the folder",
     Skin(R"(<IMAGE image="../../../../../../etc/passwd"/><IMAGE image="/dev/zero"/><IMAGE image="a&#10;b*?.png"/>)"
          R"(<INCLUDE file="/dev/zero"/><INCLUDE file=""/>)"),
     false,
     {"/dev/zero: file does not exist", "/: file does not exist"}},
    {"duplicate ids of views and collections",
     Skin(R"(<VIEW_3D id="v" width="10" height="10"/><VIEW_3D id="v" width="10" height="10"/>)"
          R"(<PARAM_TEXT param_id="v.x_ratio"/><COLLECTION id="k" count="1"/><COLLECTION id="k" count="2"/>)"
          R"(<PARAM id="g.opacity"/><IMAGE id="g" image="good.png"/><PARAM_TEXT param_id="g.opacity"/>)"),
     false,
     {"'v.x_ratio' : this object identifier already exists, use another identifier.",
      "'k' : this object identifier already exists", "'g.opacity' : this object identifier already exists"}},
    {"odd names in every path attribute",
     Skin(R"(<IMAGE image="."/><IMAGE image="/"/><IMAGE image="good.png/"/><IMAGE image=".png"/><IMAGE image="%s%n%x.png"/>)"
          R"(<IMAGE image="&#xFF;&#x7F;&#xFFFD;.png" cursor="../"/><IMAGE image="a/b/../../good.png" image_mask="..png"/>)"
          R"(<IMAGE_PARAM_BUTTON image="a.b/c" image_mouse_mask="/.." image_disabled="...." />)"
          R"(<IMAGE_PARAM_KNOB image="good.png" image_disabled="good" image_selected="good.png.png"/>)"
          R"(<IMAGE image=")" + Repeated("x", 5000) + R"(.png"/><IMAGE image=")" + Repeated("d/", 3000) + R"(good.png"/>)"
          R"(<LOAD_FONT file="."/>)"),
     false,
     {"/../': could not load cursor. Using default cursor instead.", "Could not load font /"}},
    {"includes of odd names",
     Skin(R"(<INCLUDE_ONCE file="."/><INCLUDE file="../"/><INCLUDE file="%n%n%n"/><INCLUDE file=")" + Repeated("y", 5000) +
          R"("/>)"),
     false,
     {"/.: file does not exist", "/../: file does not exist", "/%n%n%n: file does not exist", "yyyy: file does not exist"}},
  };

  for (const CHostileSkin& row : skins)
  {
    SCOPED_TRACE(row.name);
    for (const auto& [name, text] : row.files)
      Folder().Write(name, text);
    TakeAlerts();
    const std::string path = WriteSkin(row.skin);
    const bool preParsed = PreParse(path) != nullptr;
    const bool loaded = preParsed && Load(path);
    EXPECT_EQ(loaded, row.loads);
    EXPECT_EQ(SkinWindow().IsLoaded(), loaded);
    // What loaded is drawn, hostile numbers and all.
    if (loaded)
    {
      EXPECT_TRUE(RunUntilDrawn());
      EXPECT_GT(Snapshot().Width(), 0);
      if (row.drag)
        DragAcross();
    }
    const std::vector<Testing::CShownAlert> alerts = TakeAlerts();
    const std::string all = AllTexts(alerts);
    if (!row.loads)
    {
      EXPECT_EQ(alerts.empty() ? -1 : alerts.back().style, kHostileErrorStyle) << all;
    }
    else
    {
      for (const Testing::CShownAlert& alert : alerts)
        EXPECT_NE(alert.style, kHostileErrorStyle) << all;
    }
    for (const std::string& text : row.texts)
      EXPECT_NE(all.find(text), std::string::npos) << text << " in\n" << all;
    if (row.texts.empty())
    {
      EXPECT_TRUE(alerts.empty()) << all;
    }
    EXPECT_EQ(SkinWindow().GetMessageLog().GetMessages().size(), 0u);

    CloseView();
    EXPECT_EQ(GoodPicture(), fresh) << "the window after a hostile skin draws as a fresh one";
    CloseView();
  }
}

// The text with its "%" marks replaced by the attributes.
std::string WithAttributes(const std::string& text, const std::string& attributes)
{
  std::string result;
  for (char c : text)
    if (c == '%')
      result += attributes;
    else
      result += c;
  return result;
}

// Every element kind of the skin language, with what it needs to be built
// (a parameter, a curve, a surface, a picture); "%" stands where the
// numbers under test go. A 3D object is built inside a viewer of its own,
// or beside the other 3D objects in one (each viewer makes a GL context,
// which costs far more than the rest of the skin).
struct CElementKind
{
  const char* name;
  std::string text;
  bool inViewer = false;

  std::string Alone(const std::string& attributes) const
  {
    const std::string element = WithAttributes(text, attributes);
    return inViewer ? "<VIEW_3D>" + element + "</VIEW_3D>" : element;
  }
};

std::vector<CElementKind> ElementKinds()
{
  return {
    {"COLUMN", R"(<COLUMN %><IMAGE image="good.png"/><IMAGE image="good.png"/></COLUMN>)"},
    {"ROW", R"(<ROW %><IMAGE image="good.png"/><IMAGE image="good.png"/></ROW>)"},
    {"CELL", R"(<CELL %><IMAGE image="good.png"/></CELL>)"},
    {"LAYER_STACK", R"(<LAYER_STACK %><IMAGE image="good.png"/><IMAGE image="good.png"/></LAYER_STACK>)"},
    {"TABLE", R"(<TABLE %><TABLE_ROW %><IMAGE image="good.png"/><IMAGE image="good.png"/></TABLE_ROW>)"
              R"(<TABLE_ROW %><IMAGE image="good.png"/></TABLE_ROW></TABLE>)"},
    {"IMAGE_GROUP_BOX", R"(<IMAGE_GROUP_BOX image="good.png" %><IMAGE image="good.png"/></IMAGE_GROUP_BOX>)"},
    {"TEXT", R"(<TEXT value="a" %/>)"},
    {"TEXT_FIELD", R"(<TEXT_FIELD value="a" %/>)"},
    {"TEXT_EDIT_BOX", R"(<TEXT_EDIT_BOX value="a" %/>)"},
    {"IMAGE", R"(<IMAGE image="good.png" %/>)"},
    {"IMAGE_PARAM_BUTTON", R"(<IMAGE_PARAM_BUTTON param_id="q" image="good.png" %/>)"},
    {"IMAGE_PARAM_TOGGLE_SWITCH", R"(<IMAGE_PARAM_TOGGLE_SWITCH param_id="p" image="good.png" %/>)"},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", R"(<INVISIBLE_PARAM_TOGGLE_SWITCH param_id="p" %/>)"},
    {"IMAGE_PARAM_SLIDER", R"(<IMAGE_PARAM_SLIDER param_id="p" image="good.png" cursor_image="good.png" %/>)"},
    {"IMAGE_PARAM_METER", R"(<IMAGE_PARAM_METER param_id="p" image="good.png" %/>)"},
    {"IMAGE_PARAM_LINEAR_METER", R"(<IMAGE_PARAM_LINEAR_METER param_id="p" image="good.png" image_selected="good.png" )"
                                 R"(thumb_image="good.png" %/>)"},
    {"IMAGE_PARAM_KNOB", R"(<IMAGE_PARAM_KNOB param_id="p" image="good.png" %/>)"},
    {"IMAGE_PARAM_MENU_BUTTON", R"(<IMAGE_PARAM_MENU_BUTTON param_id="q" image="good.png" %/>)"},
    {"INVISIBLE_PARAM_MENU_BUTTON", R"(<INVISIBLE_PARAM_MENU_BUTTON param_id="q" %/>)"},
    {"XYZ_PARAM_SCRATCH_PAD", R"(<XYZ_PARAM_SCRATCH_PAD x_param_id="p" y_param_id="q" z_param_id="p" %/>)"},
    {"XYZ_IMAGE_PARAM_JOYSTICK",
     R"(<XYZ_IMAGE_PARAM_JOYSTICK x_param_id="p" y_param_id="q" thumb_image="good.png" %/>)"},
    {"XY_PARAM_PAD", R"(<XY_PARAM_PAD x_param_id="p" y_param_id="q" %/>)"},
    {"XY_ZOOM_SELECT_PAD", R"(<XY_ZOOM_SELECT_PAD x_param_id="p" x_zoom_param_id="p" y_param_id="q" %/>)"},
    {"PARAM_TEXT", R"(<PARAM_TEXT param_id="p" %/>)"},
    {"PARAM_TEXT_EDIT_BOX", R"(<PARAM_TEXT_EDIT_BOX param_id="p" %/>)"},
    {"INVISIBLE_PARAM_BUTTON", R"(<INVISIBLE_PARAM_BUTTON param_id="q" %/>)"},
    {"PARAM_TEXT_CONTROL", R"(<PARAM_TEXT_CONTROL param_id="p" %/>)"},
    {"PARAM_TOOLTIP", R"(<IMAGE image="good.png"/><PARAM_TOOLTIP param_id="p" %/>)"},
    {"TOOLTIP", R"(<IMAGE image="good.png"/><TOOLTIP text="a" %/>)"},
    {"RULER", R"(<RULER param_info_id="p.info" %/>)"},
    {"COLOR_SCALE", R"(<COLOR_SCALE param_info_id="p.info" %/>)"},
    {"GRID", R"(<GRID x_param_info_id="p.info" y_param_info_id="q.info" %/>)"},
    {"CURVE_GRAPH", R"(<CURVE_GRAPH curve_id="c" %/>)"},
    {"XY_CURVES_GRAPH", R"(<XY_CURVES_GRAPH x_curve_id="c" y_curve_id="c" %/>)"},
    {"CURVE_GRID", R"(<CURVE_GRID curve_id="c" %/>)"},
    {"CURVE_XSCALE", R"(<CURVE_XSCALE curve_id="c" %/>)"},
    {"CURVE_YSCALE", R"(<CURVE_YSCALE curve_id="c" %/>)"},
    {"SURFACE_COLORMAP_2DPLOT", R"(<SURFACE_COLORMAP_2DPLOT surface_id="f" %/>)"},
    {"IMAGE_ACTION_BUTTON", R"(<IMAGE_ACTION_BUTTON image="good.png" %/>)"},
    {"INVISIBLE_ACTION_BUTTON", R"(<INVISIBLE_ACTION_BUTTON %/>)"},
    {"VIEW_3D", R"(<VIEW_3D %><GRID_3D x_param_info_id="p.info" y_param_info_id="q.info"/></VIEW_3D>)"},
    {"XY_CURVES_3D", R"(<XY_CURVES_3D x_curve_id="c" y_curve_id="c" %/>)", true},
    {"COLOR_SURFACE_3D", R"(<COLOR_SURFACE_3D surface_id="f" %/>)", true},
    {"GRID_3D", R"(<GRID_3D x_param_info_id="p.info" y_param_info_id="q.info" %/>)", true},
  };
}

// The integer attributes that skin elements read (each kind reads some).
const char* const kIntegerAttributes[] = {
  "width", "height", "h_position", "v_position", "margin", "h_margin", "v_margin", "spacing", "h_spacing",
  "v_spacing", "images_count", "positions_count", "x_positions_count", "y_positions_count", "pixel_range",
  "x_pixel_range", "y_pixel_range", "z_pixel_range", "h_center", "v_center", "thumb_h_center", "thumb_v_center",
  "margin_before", "margin_after", "x_subdiv_count", "y_subdiv_count", "significant_digits", "show_time_ms",
  "delay_ms", "duration_ms", "font_size", "font_height", "font_width", "font_weight", "font_escapement",
  "min_h_margin", "max_h_margin", "min_v_margin", "max_v_margin", "min_spacing", "max_spacing", "fine_ratio",
  "x_fine_ratio", "y_fine_ratio", "z_fine_ratio", "zoom_positions", "offset", "x_position", "y_position",
  "z_position", "sample_rate", "trigger_min", "trigger_max", "start",
};

// An end of the integer range in every integer attribute of every element
// kind and of the root: each kind with all of them at once (dragged across
// too), and each attribute alone on the root and on every kind side by side
// in one row (the 3D objects in its one viewer), where they also meet in one
// layout. Whatever loads is laid out and drawn; nothing overflows (the
// sanitizer stops the test at the first signed overflow). One test per end,
// so that they run side by side.
class IntegerRangeEndsInASkinWindowTest : public HostileSkinsInASkinWindowTest
{
protected:
  void DrawEveryKindWith(const char* value)
  {
    const std::string model = R"(<PARAM id="p"/><PARAM id="q" type="integer" min="0" max="3"/>)"
                              R"(<FORMULA_CURVE id="c" formula="x" x_max="1" y_max="1"/>)"
                              R"(<FORMULA_SURFACE id="f" formula="x*y" x_max="1" y_max="1" z_max="1"/>)";
    std::string all;
    for (const char* name : kIntegerAttributes)
      all += std::string(name) + "=\"" + value + "\" ";
    for (const CElementKind& kind : ElementKinds())
    {
      SCOPED_TRACE(kind.name);
      TryDrawing(Skin(model + kind.Alone(all)), true);
    }
    for (const char* name : kIntegerAttributes)
    {
      SCOPED_TRACE(name);
      const std::string one = std::string(name) + "=\"" + value + "\" ";
      // The 3D objects go into the VIEW_3D kind's viewer (which reads none
      // of their attributes, nor they its own).
      std::string side, objects, viewer;
      for (const CElementKind& kind : ElementKinds())
        (kind.inViewer ? objects : std::string(kind.name) == "VIEW_3D" ? viewer : side) +=
          WithAttributes(kind.text, one);
      side += viewer.insert(viewer.rfind("</VIEW_3D>"), objects);
      // The root keeps a small size unless the attribute is one of its own
      // lengths.
      const bool rootLength = std::string(name) == "width" || std::string(name) == "height";
      const std::string root = rootLength ? R"(<SKIN background_color="#000000" )" + one + ">"
                                          : R"(<SKIN background_color="#000000" width="50" height="40" )" + one + ">";
      TryDrawing(root + model + "<ROW>" + side + "</ROW></SKIN>", false);
    }
  }

private:
  void TryDrawing(const std::string& skin, bool drag)
  {
    TakeAlerts();
    const std::string path = WriteSkin(skin);
    if (PreParse(path) != nullptr && Load(path))
    {
      EXPECT_TRUE(RunUntilDrawn());
      if (drag)
        DragAcross();
    }
    TakeAlerts();
    CloseView();
  }
};

TEST_F(IntegerRangeEndsInASkinWindowTest, IntMinInEveryNumericAttributeOverflowsNothing)
{
  DrawEveryKindWith("-2147483648");
}

TEST_F(IntegerRangeEndsInASkinWindowTest, IntMaxInEveryNumericAttributeOverflowsNothing)
{
  DrawEveryKindWith("2147483647");
}

TEST_F(HostileSkinsInASkinWindowTest, ContentFailingInEveryItemShowsOneReportPerCountChangeAndKeepsTheSkin)
{
  const std::vector<std::uint32_t> fresh = GoodPicture();
  CloseView();

  const std::string skin = Skin(R"(<INVISIBLE_PARAM_BUTTON param_id="c.count" width="1" height="1"/>)"
                                R"(<COLLECTION id="c" count="1000"><PARAM_TEXT param_id="u" width="1" height="1"/></COLLECTION>)");
  ASSERT_TRUE(LoadSkinText(skin));
  const auto expectOneReport = [](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<Testing::CShownAlert> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u) << AllTexts(alerts);
    EXPECT_EQ(alerts[0].style, kHostileErrorStyle);
    // The first failing item's own report: its one error.
    const std::string error = "- error: u: Unknown identifier (object does not exist).";
    const std::size_t at = alerts[0].text.find(error);
    EXPECT_NE(at, std::string::npos) << alerts[0].text;
    EXPECT_EQ(alerts[0].text.find(error, at + 1), std::string::npos) << alerts[0].text;
  };
  expectOneReport("the build");
  EXPECT_EQ(Value("c.count"), 1000.0f);

  Set("c.count", 10);
  EXPECT_TRUE(TakeAlerts().empty()) << "items removed fail nowhere";
  Set("c.count", 600);
  expectOneReport("a change after the build");
  ASSERT_TRUE(RunUntilDrawn());
  // Nothing of the items waits in the window's log for the next skin's
  // report.
  EXPECT_EQ(SkinWindow().GetMessageLog().GetMessages().size(), 0u);
  CloseView();
  EXPECT_EQ(GoodPicture(), fresh);
}

// The first length bytes of an XML text made whole again, as a writer that
// stopped there would have left it if it closed what it had opened: a tag,
// comment or entity cut in its middle is dropped, a text cut in its middle
// kept.
std::string ClosedCut(const std::string& text, std::size_t length)
{
  std::string kept;
  std::vector<std::string> open;
  std::size_t at = 0;
  while (at < length)
  {
    if (text[at] != '<')
    {
      std::size_t end = std::min(text.find('<', at), length);
      const std::size_t entity = text.rfind('&', end - 1);
      if (entity != std::string::npos && entity >= at && text.find(';', entity) >= end)
        end = entity;
      kept += text.substr(at, end - at);
      if (end < length && text[end] != '<')
        break;
      at = end;
      continue;
    }
    const std::size_t close = text.find('>', at);
    if (close == std::string::npos || close >= length)
      break;
    const std::string tag = text.substr(at, close + 1 - at);
    if (tag.compare(0, 2, "</") == 0)
      open.pop_back();
    else if (tag[1] != '?' && tag[1] != '!' && tag[tag.size() - 2] != '/')
      open.push_back(tag.substr(1, tag.find_first_of(" \t\r\n/>", 1) - 1));
    kept += tag;
    at = close + 1;
  }
  for (auto name = open.rbegin(); name != open.rend(); ++name)
    kept += "</" + *name + ">";
  return kept;
}

TEST_F(HostileSkinsInASkinWindowTest, TheRealisticSkinCutAtEveryElementBoundaryEndsInItsReportAndASoundWindow)
{
  namespace Realistic = Testing::RealisticSkin;
  ASSERT_TRUE(Realistic::WriteRealisticSkinPictures(Folder().GetRoot()));
  const std::vector<std::uint32_t> fresh = GoodPicture();
  CloseView();
  // The editor's road into a new window: the phaser published between the
  // passes.
  Testing::CPhaserInstance phaser;
  const auto open = [&](const std::string& text) {
    NewSkinWindow();
    const std::string path = WriteSkin(text);
    ISkinModelExposure* exposure = PreParse(path);
    if (exposure != nullptr)
      phaser.Publish(SkinWindow(), *exposure);
    return exposure != nullptr && Load(path);
  };
  const std::string skin = Realistic::RealisticSkinText();
  ASSERT_TRUE(open(skin));
  EXPECT_TRUE(TakeAlerts().empty());
  CloseView();

  int loadedCuts = 0;
  const std::size_t rootEnd = skin.rfind("</SKIN>");
  for (std::size_t cut = skin.find('>', skin.find("<SKIN")); cut < rootEnd; cut = skin.find('>', cut + 1))
  {
    const std::size_t length = cut + 1;
    SCOPED_TRACE(skin.substr(length > 160 ? length - 160 : 0, std::min<std::size_t>(length, 160)));
    // As written up to there: refused by the parser.
    EXPECT_FALSE(open(skin.substr(0, length)));
    EXPECT_EQ(SkinView(), nil);
    std::vector<Testing::CShownAlert> alerts = TakeAlerts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().style, kHostileErrorStyle);
    EXPECT_NE(alerts.back().text.find("Fatal error"), std::string::npos) << alerts.back().text;
    // Closed there: a smaller skin, loaded and drawn with warnings at most,
    // or refused with its errors.
    const bool loaded = open(ClosedCut(skin, length));
    EXPECT_EQ(SkinWindow().IsLoaded(), loaded);
    if (loaded)
    {
      ++loadedCuts;
      EXPECT_TRUE(RunUntilDrawn());
    }
    alerts = TakeAlerts();
    if (loaded)
    {
      for (const Testing::CShownAlert& alert : alerts)
        EXPECT_NE(alert.style, kHostileErrorStyle) << AllTexts(alerts);
    }
    else
    {
      ASSERT_FALSE(alerts.empty());
      EXPECT_EQ(alerts.back().style, kHostileErrorStyle);
    }
    CloseView();
    EXPECT_EQ(GoodPicture(), fresh);
    CloseView();
  }
  EXPECT_GT(loadedCuts, 10);
}

TEST_F(HostileSkinsInASkinWindowTest, AHostileStateStreamLeavesTheDefaults)
{
  const std::vector<std::uint32_t> fresh = GoodPicture();

  CMemDataObject otherVersion;
  otherVersion.WriteInt("version", 7);
  otherVersion.WriteString("state", "not a state");
  CMemDataObject otherKinds;
  otherKinds.WriteInt("version", 2);
  {
    CMemDataObject state;
    state.WriteString("gain", "loud");
    state.WriteInt("params", -1);
    otherKinds.WriteObject("state", state);
  }
  // A saved skin whose "gain" was a string.
  CMemDataObject stringGain;
  {
    CGUISkinWindow saving;
    const std::string path =
        WriteSkin(R"(<SKIN width="20" height="20"><STRING id="gain" default="loud" persistent="true"/></SKIN>)", "saving.xml");
    ASSERT_NE(saving.PreParse(path.c_str()), nullptr);
    ASSERT_TRUE(saving.LoadSkin(Host(), path.c_str(), true));
    ASSERT_TRUE(saving.Serialize(stringGain));
  }
  CMemDataObject empty;
  CMemDataObject* streams[] = {&otherVersion, &otherKinds, &stringGain, &empty};
  for (CMemDataObject* stream : streams)
  {
    SCOPED_TRACE(stream == &empty ? "empty" : stream == &otherKinds ? "other kinds" : stream == &stringGain ? "a string" : "other version");
    CGUISkinWindow& window = NewSkinWindow();
    window.DeSerialize(*stream);
    EXPECT_EQ(GoodPicture(), fresh);
    EXPECT_EQ(Value("gain"), 4.0f) << "the default";
    CloseView();
  }
}

TEST_F(HostileSkinsInASkinWindowTest, AStateStreamCutAtEveryByteOrNamingOtherKindsLeavesASoundModel)
{
  const std::string skin =
    Skin(R"(<PARAM id="gain" min="0" max="10" default="4" persistent="true"/><STRING id="name" default="a" persistent="true"/>)"
         R"(<COLLECTION id="c" count="1" persistent="true"/><INVISIBLE_PARAM_BUTTON param_id="c.count"/>)");
  const auto saved = [this](const std::string& text) {
    Serialization::CXmlDataObject document("state", 0);
    CGUISkinWindow& saving = NewSkinWindow();
    EXPECT_TRUE(LoadSkinText(text, "saving.xml"));
    for (const char* id : {"gain", "c.count", "name"})
      if (IParamObject* param = Find<IParamObject>(id))
        param->SetValue(id[0] == 'c' ? 3.0f : 7.0f);
    if (IStringObject* name = Find<IStringObject>("name"))
      name->SetValue("b");
    EXPECT_TRUE(saving.Serialize(document));
    CloseView();
    char* written = nullptr;
    EXPECT_TRUE(document.ToString(written));
    const std::string state(written != nullptr ? written : "");
    delete[] written;
    return state;
  };
  const std::string whole = saved(skin);
  ASSERT_NE(whole.find("gain"), std::string::npos) << whole;
  // The same identifiers saved as objects of other kinds.
  const std::string crossed = saved(
    Skin(R"(<STRING id="gain" default="x" persistent="true"/><PARAM id="name" max="10" persistent="true"/>)"
         R"(<PARAM id="c" max="10" persistent="true"/><COLLECTION id="c.count" count="2" persistent="true"/>)"));
  TakeAlerts();

  // What a stream gives this skin: each object at its default or at its
  // saved value, never a mixture of kinds nor a value outside its range.
  const auto loadWith = [&](const std::string& text) {
    CGUISkinWindow& window = NewSkinWindow();
    Serialization::CXmlDataObject stream("state", 0);
    const bool read = stream.LoadFromBuffer(text.data(), static_cast<int>(text.size()));
    if (read)
      window.DeSerialize(stream);
    EXPECT_TRUE(LoadSkinText(skin));
    EXPECT_TRUE(TakeAlerts().empty());
    const float gain = Value("gain");
    EXPECT_TRUE(gain == 4.0f || gain == 7.0f) << gain;
    const float count = Value("c.count");
    EXPECT_TRUE(count == 1.0f || count == 3.0f) << count;
    IStringObject* name = Find<IStringObject>("name");
    EXPECT_NE(name, nullptr);
    const std::string value = name != nullptr && name->GetValue() != nullptr ? name->GetValue() : "(none)";
    EXPECT_TRUE(value == "a" || value == "b" || value.empty()) << value;
    CloseView();
    return read;
  };
  for (std::size_t length = 0; length < whole.size(); ++length)
  {
    SCOPED_TRACE(whole.substr(0, length));
    loadWith(whole.substr(0, length));
    // Made whole again, it is read: what it holds reaches the window.
    EXPECT_EQ(loadWith(ClosedCut(whole, length)), whole.find('>', whole.find("<state")) < length) << ClosedCut(whole, length);
  }

  // The whole stream restores all; the crossed one nothing.
  const std::pair<const std::string*, std::vector<float>> streams[] = {{&whole, {7.0f, 3.0f}}, {&crossed, {4.0f, 1.0f}}};
  for (const auto& [text, values] : streams)
  {
    SCOPED_TRACE(*text);
    CGUISkinWindow& window = NewSkinWindow();
    Serialization::CXmlDataObject stream("state", 0);
    ASSERT_TRUE(stream.LoadFromBuffer(text->data(), static_cast<int>(text->size())));
    window.DeSerialize(stream);
    ASSERT_TRUE(LoadSkinText(skin));
    EXPECT_EQ(Value("gain"), values[0]);
    EXPECT_EQ(Value("c.count"), values[1]);
    EXPECT_STREQ(Find<IStringObject>("name")->GetValue(), text == &whole ? "b" : "a");
    CloseView();
  }
  // The window that read the crossed stream draws another skin as a fresh
  // one does.
  const std::vector<std::uint32_t> picture = GoodPicture();
  CloseView();
  NewSkinWindow();
  EXPECT_EQ(GoodPicture(), picture);
}

} // namespace
} // namespace Tessel::SkinEngine
