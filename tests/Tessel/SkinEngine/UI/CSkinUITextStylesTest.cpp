/*
 * Checks how the text attributes of a skin turn into fonts, colours, text formats and pen or draw
 * styles. Most tests walk a table: a row's name and value pairs fill a CNamedAttributes, a
 * CSkinUIElementsHandler method reads it, and the outcome is compared with the row. Font
 * attributes are tried first on a bare font description, then through the handler's stack of text
 * styles, where a pushed style starts from the one below it. The last tests parse small skins that
 * load font files and compare log messages or measured text sizes.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Containers/CNamedAttributes.h"
#include "datamodel/CCaptureText.h"
#include "graphics/CFontDescription.h"
#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"
#include "graphics/CTextDrawer.h"
#include "tests/support/FreshProcess.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"

namespace Tessel::SkinEngine {
namespace {

using AttributeList = std::vector<std::pair<const char*, const char*>>;

// Folds the font into one string, so a single comparison covers all its properties and a failing
// row prints them together. Italic and underline leave a mark only when set. std::to_string writes
// six decimals, so an escapement of 45.5 reads "e45.500000".
std::string Describe(const Graphics::IFontDescription& font)
{
  return std::string(font.GetFaceName()) + " " + std::to_string(font.GetHeight()) + "/" +
         std::to_string(font.GetWidth()) + " w" + std::to_string(font.GetWeight()) + (font.GetItalic() ? " i" : "") +
         (font.GetUnderline() ? " u" : "") + " q" + std::to_string(font.GetQuality()) + " e" +
         std::to_string(font.GetEscapement());
}

TEST(CSkinUITextStylesTest, FontAttributesChangeTheInheritedFont)
{
  struct SCase
  {
    AttributeList attributes;
    int height;
    int width;
    const char* expected;  // face height/width weight, italic, underline, quality, escapement
  };
  // Some rows worked out: "150%" over 12/8 gives 12 * 1.5 = 18 and 8 * 1.5 = 12. For font_size,
  // "+10%" over 12 is a plain offset, 12 + 10 = 22, while for font_height "+10%" over 20 adds a
  // tenth, 20 + 2 = 22. With font_size "30" and font_height "+2" the height is 12 + 2 = 14, not
  // 32, yet the width is still dropped by font_size.
  const SCase cases[] = {
    {{}, 12, 8, "Sans 12/8 w400 q1 e0.000000"},
    {{{"font_face", "Serif"}}, 12, 8, "Serif 12/8 w400 q1 e0.000000"},
    // font_size: in percent both axes scale; an absolute size or a signed
    // offset drops the width; a sign wins over '%'.
    {{{"font_size", "150%"}}, 12, 0, "Sans 18/0 w400 q1 e0.000000"},
    {{{"font_size", "150%"}}, 12, 8, "Sans 18/12 w400 q1 e0.000000"},
    {{{"font_size", "-150%"}}, 12, 8, "Sans 0/0 w400 q1 e0.000000"},
    {{{"font_size", "20"}}, 12, 8, "Sans 20/0 w400 q1 e0.000000"},
    {{{"font_size", "+4"}}, 12, 8, "Sans 16/0 w400 q1 e0.000000"},
    {{{"font_size", "-4"}}, 3, 8, "Sans 0/0 w400 q1 e0.000000"},
    {{{"font_size", "+10%"}}, 12, 8, "Sans 22/0 w400 q1 e0.000000"},
    {{{"font_size", "big"}}, 12, 8, "Sans 12/8 w400 q1 e0.000000"},
    // font_height and font_width: absolute, signed offsets, percentages,
    // and with both a percentage added; always from the inherited font.
    {{{"font_height", "+2"}}, 18, 8, "Sans 20/8 w400 q1 e0.000000"},
    {{{"font_height", "7"}}, 18, 8, "Sans 7/8 w400 q1 e0.000000"},
    {{{"font_height", "50%"}}, 12, 8, "Sans 6/8 w400 q1 e0.000000"},
    {{{"font_height", "+10%"}}, 20, 8, "Sans 22/8 w400 q1 e0.000000"},
    {{{"font_height", "-20"}}, 12, 8, "Sans 0/8 w400 q1 e0.000000"},
    {{{"font_width", "+3"}}, 12, 8, "Sans 12/11 w400 q1 e0.000000"},
    {{{"font_width", "50%"}}, 12, 8, "Sans 12/4 w400 q1 e0.000000"},
    {{{"font_size", "30"}, {"font_height", "+2"}}, 12, 8, "Sans 14/0 w400 q1 e0.000000"},
    // Sizes never overflow nor go below 0.
    {{{"font_size", "2147483647%"}}, 1000, 1000, "Sans 2147483647/2147483647 w400 q1 e0.000000"},
    {{{"font_size", "99999999999999"}}, 12, 8, "Sans 2147483647/0 w400 q1 e0.000000"},
    {{{"font_size", "-2147483648"}}, 12, 8, "Sans 0/0 w400 q1 e0.000000"},
    {{{"font_size", "+2147483647"}}, 12, 8, "Sans 2147483647/0 w400 q1 e0.000000"},
    {{{"font_height", "+2147483647%"}}, 1000, 8, "Sans 2147483647/8 w400 q1 e0.000000"},
    {{{"font_width", "-2147483648%"}}, 12, 1000, "Sans 12/0 w400 q1 e0.000000"},
    // Keywords, exactly; anything else keeps the inherited value.
    {{{"font_weight", "bold"}, {"text_decoration", "underline"}, {"font_style", "italic"}, {"font_quality", "cleartype"}},
     12, 8, "Sans 12/8 w700 i u q2 e0.000000"},
    {{{"font_weight", "Bold"}, {"text_decoration", "overline"}, {"font_style", "oblique"}, {"font_quality", "best"}},
     12, 8, "Sans 12/8 w400 q1 e0.000000"},
    {{{"font_quality", "no_anti_alias"}}, 12, 8, "Sans 12/8 w400 q3 e0.000000"},
    {{{"font_quality", "default"}}, 12, 8, "Sans 12/8 w400 q0 e0.000000"},
    {{{"font_escapement", "45.5"}}, 12, 8, "Sans 12/8 w400 q1 e45.500000"},
    {{{"font_escapement", "steep"}}, 12, 8, "Sans 12/8 w400 q1 e0.000000"},
    {{{"font_escapement", "1e99"}}, 12, 8, "Sans 12/8 w400 q1 e0.000000"},
  };
  for (const SCase& c : cases)
  {
    // A new set for each row, so that no attribute of an earlier row is left to act on this one.
    Containers::CNamedAttributes attributes;
    std::string trace;
    for (const auto& [name, value] : c.attributes)
    {
      attributes.SetValue(name, value);
      trace += std::string(name) + "=" + value + " ";
    }
    SCOPED_TRACE(trace + "over " + std::to_string(c.height) + "/" + std::to_string(c.width));
    Graphics::CFontDescription font;
    // Just the face and the size are set. The "w400 q1 e0.000000" of the rows without such
    // attributes is what a new CFontDescription holds, so a change of its defaults shows up here
    // in nearly the whole table.
    font.SetFaceName("Sans");
    font.SetHeight(c.height);
    font.SetWidth(c.width);
    CSkinUIElementsHandler::ApplyFontAttributes(font, attributes);
    EXPECT_EQ(Describe(font), c.expected);
  }
}

TEST(CSkinUITextStylesTest, TextStylesStackTheirColourAndFontOverTheSavedOnes)
{
  Testing::CHandlerRig rig;
  CSkinUIElementsHandler::CHandlerState state;
  // A colour that no row below gives, so that getting it back at the end proves that the styles
  // were really taken off.
  state.textColor = Core::CRGBColor(1, 2, 3);
  state.font.SetHeight(12);
  rig.handler.SetState(state);
  // The saved font is the font manager's default description, plain.
  EXPECT_EQ(CSkinUIElementsHandler::CHandlerState().font.GetWeight(), 400);
  EXPECT_FALSE(CSkinUIElementsHandler::CHandlerState().font.GetUnderline());

  struct SCase
  {
    const char* textColor;  // null: absent
    Core::CRGBColor expected;
  };
  // The order of the rows matters: their styles are pushed on top of one another and none is taken
  // off in between. The second and third rows expect the orange of the first because they inherit
  // it.
  const SCase cases[] = {
    {"#ff8000", {255, 128, 0}},
    {nullptr, {255, 128, 0}},      // inherited from the style below
    {"00ff00", {255, 128, 0}},     // no '#': inherited
    {"#zz", {0, 0, 0}},            // a '#' without digits is black
  };
  int depth = 0;
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.textColor != nullptr ? c.textColor : "absent");
    Containers::CNamedAttributes attributes;
    if (c.textColor != nullptr)
      attributes.SetValue("text_color", c.textColor);
    // An offset rather than an absolute height makes the height count the styles: 12 + 1 = 13
    // after the first push, 16 after the fourth. A style built from the saved state instead of the
    // current one would stay at 13.
    attributes.SetValue("font_height", "+1");
    rig.handler.PushTextStyle(attributes);
    ++depth;
    EXPECT_EQ(rig.handler.GetCurrentTextColor(), c.expected);
    EXPECT_EQ(rig.handler.GetCurrentFont().GetHeight(), 12 + depth);
  }
  // CloseTableRow takes one text style off, so it is called as often as PushTextStyle was. One
  // call too few would leave a height of 13 and the colour of the first row.
  for (; depth > 0; --depth)
    rig.handler.CloseTableRow();
  EXPECT_EQ(rig.handler.GetCurrentTextColor(), Core::CRGBColor(1, 2, 3));
  EXPECT_EQ(rig.handler.GetCurrentFont().GetHeight(), 12);
}

Containers::CNamedAttributes MakeText(const AttributeList& values)
{
  Containers::CNamedAttributes attributes;
  for (const auto& [name, value] : values)
    attributes.SetValue(name, value);
  return attributes;
}

TEST(CSkinUITextStylesTest, TextAttributesGiveTheDrawerTheCurrentStyleAndAFormat)
{
  using Graphics::CTextFormat;
  using namespace Core::Align;
  // The two flags are independent: "multiline" set to "true" clears kSingleLine, "word_break" set
  // to "true" adds kWordBreak. Both together leave kWordBreak alone, and "multiline" by itself
  // leaves 0.
  constexpr std::uint32_t kSingle = CTextFormat::kSingleLine;
  constexpr std::uint32_t kBreak = CTextFormat::kWordBreak;
  struct SCase
  {
    AttributeList attributes;
    CTextFormat expected;
  };
  // The expected format lists flags, then vertical, then horizontal alignment. Centre is the
  // result on either axis for an absent or unknown word, which includes "Left" with a capital and
  // the horizontal word "left" given to the vertical attribute.
  const SCase cases[] = {
    {{}, {kSingle, kVAlignCenter, kHAlignCenter}},
    {{{"multiline", "true"}}, {0, kVAlignCenter, kHAlignCenter}},
    {{{"multiline", "True"}}, {kSingle, kVAlignCenter, kHAlignCenter}},
    {{{"word_break", "true"}}, {kSingle | kBreak, kVAlignCenter, kHAlignCenter}},
    {{{"multiline", "true"}, {"word_break", "true"}}, {kBreak, kVAlignCenter, kHAlignCenter}},
    {{{"word_break", "yes"}}, {kSingle, kVAlignCenter, kHAlignCenter}},
    {{{"text_h_align", "left"}}, {kSingle, kVAlignCenter, kHAlignLeft}},
    {{{"text_h_align", "right"}}, {kSingle, kVAlignCenter, kHAlignRight}},
    {{{"text_h_align", "center"}}, {kSingle, kVAlignCenter, kHAlignCenter}},
    {{{"text_h_align", "Left"}}, {kSingle, kVAlignCenter, kHAlignCenter}},
    {{{"text_v_align", "top"}}, {kSingle, kVAlignTop, kHAlignCenter}},
    {{{"text_v_align", "bottom"}}, {kSingle, kVAlignBottom, kHAlignCenter}},
    {{{"text_v_align", "left"}}, {kSingle, kVAlignCenter, kHAlignCenter}},
    {{{"text_h_align", "right"}, {"text_v_align", "bottom"}, {"multiline", "true"}},
     {0, kVAlignBottom, kHAlignRight}},
  };
  Testing::CHandlerRig rig;
  // Pushed once and left in place for the whole table: the rows hold no font or colour, so what
  // the drawer shows of these must come from this current style. "#102030" is read as the bytes
  // 0x10, 0x20 and 0x30.
  rig.handler.PushTextStyle(MakeText({{"font_face", "DejaVu Serif"}, {"font_size", "17"}, {"text_color", "#102030"}}));
  for (const SCase& c : cases)
  {
    std::string trace;
    for (const auto& [name, value] : c.attributes)
      trace += std::string(name) + "=" + value + " ";
    SCOPED_TRACE(trace);
    // Declared before the drawer that is built on it, and therefore destroyed after it.
    DataModel::CCaptureText text;
    Graphics::CTextDrawer drawer(text);
    // The opposite of what the attributes give, so that each is seen set.
    drawer.SetTextFormat(CTextFormat(kSingle | kBreak, kVAlignTop, kHAlignLeft));
    drawer.SetTransparent(false);
    EXPECT_TRUE(rig.handler.ApplyTextAttributes(drawer, MakeText(c.attributes)));
    EXPECT_EQ(drawer.GetTextFormat(), c.expected);
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_EQ(drawer.GetTextColor(), Core::CRGBColor(0x10, 0x20, 0x30));
    EXPECT_STREQ(drawer.GetFont()->GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(drawer.GetFont()->GetHeight(), 17);
  }
}

TEST(CSkinUITextStylesTest, PenAndDrawStylesAreReadByExactName)
{
  // One table serves both readers, as the same word is given to both attributes. A pen word must
  // leave the draw style solid and a draw word must leave the pen at 0, which are also the results
  // for an absent or wrongly capitalised word.
  const struct
  {
    const char* value;  // null: absent
    int pen;
    DataModel::GUIWidgets::E3DDrawStyle draw;
  } cases[] = {
    {nullptr, 0, DataModel::GUIWidgets::k3DDrawSolid},
    {"dash", 1, DataModel::GUIWidgets::k3DDrawSolid},
    {"dot", 2, DataModel::GUIWidgets::k3DDrawSolid},
    {"dash_dot", 3, DataModel::GUIWidgets::k3DDrawSolid},
    {"dash_dot_dot", 4, DataModel::GUIWidgets::k3DDrawSolid},
    {"Dash", 0, DataModel::GUIWidgets::k3DDrawSolid},
    {"points", 0, DataModel::GUIWidgets::k3DDrawPoints},
    {"wireframe", 0, DataModel::GUIWidgets::k3DDrawWireframe},
    {"filled", 0, DataModel::GUIWidgets::k3DDrawSolid},
    {"Points", 0, DataModel::GUIWidgets::k3DDrawSolid},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.value != nullptr ? c.value : "absent");
    Containers::CNamedAttributes attributes;
    if (c.value != nullptr)
    {
      attributes.SetValue("origin_pen_style", c.value);
      attributes.SetValue("x_draw_style", c.value);
    }
    // Decoys under the names not asked for.
    attributes.SetValue("pen_style", "dot");
    attributes.SetValue("draw_style", "points");
    // The pen reader takes the complete attribute name, the draw style reader a prefix that it
    // puts before "draw_style". If the prefix were ignored, the decoy "points" would turn the
    // solid rows into points.
    EXPECT_EQ(CSkinUIElementsHandler::GetPenStyleAttribute(attributes, "origin_pen_style"), c.pen);
    EXPECT_EQ(CSkinUIElementsHandler::GetDrawStyleAttribute(attributes, "x_"), c.draw);
  }
  // An empty and a null prefix both mean the plain name.
  Containers::CNamedAttributes plain;
  plain.SetValue("draw_style", "wireframe");
  EXPECT_EQ(CSkinUIElementsHandler::GetDrawStyleAttribute(plain, ""), DataModel::GUIWidgets::k3DDrawWireframe);
  EXPECT_EQ(CSkinUIElementsHandler::GetDrawStyleAttribute(plain, nullptr), DataModel::GUIWidgets::k3DDrawWireframe);
}

// How wide a text is in a face, through a drawer as the text elements use.
Core::C2DSize Measure(const char* face)
{
  DataModel::CCaptureText text;
  text.SetValue("Quorvane's Stereo Phaser");
  Graphics::CTextDrawer drawer(text);
  Graphics::CSharedFont font(Graphics::CFontManager::GetInstance());
  font.SetFaceName(face);
  // Text and height are fixed, so two results can differ only through the font that the face name
  // leads to.
  font.SetHeight(20);
  drawer.SetFont(font);
  return drawer.MeasureText(0, nullptr);
}

TEST(CSkinUITextStylesTest, LoadFontNeedsAFileThatHoldsAFont)
{
  Testing::CHandlerRig rig;
  // The file exists and has a font's extension, so the load has to fail on its content and not on
  // a missing file.
  rig.folder.Write("notes.ttf", "no glyphs here");
  // Both faulty elements stand in one skin. Since both messages are expected, parsing must go on
  // after the first failure and still return false at the end.
  EXPECT_FALSE(rig.Parse(R"(<SKIN><LOAD_FONT/><LOAD_FONT file="notes.ttf"/></SKIN>)"));
  // The messages are searched for anywhere in the log, so their order and other entries don't
  // matter.
  const std::vector<std::string> messages = Testing::Messages(rig.log);
  EXPECT_NE(std::find(messages.begin(), messages.end(), "E: Cannot load font. \"file\" attribute missing."),
            messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(), "E: Could not load font " + rig.folder.Path("notes.ttf")),
            messages.end());
}

TEST(CSkinUITextStylesTest, ALoadedFontFilesFamilyGivesTextDrawersItsOwnMeasure)
{
  // The family is not in the tests' font configuration, and a registration
  // lasts as long as the process: the test runs in a process of its own.
  if (!Tessel::Testing::InFreshProcess())
    return Tessel::Testing::ExpectPassesInFreshProcess();
  Testing::CHandlerRig rig;
  // Writing a file is what brings the Fonts folder into being. copy_file creates no directories
  // and would throw without it.
  rig.folder.Write("Fonts/README", "");
  std::filesystem::copy_file("/usr/share/fonts/truetype/freefont/FreeSerif.ttf", rig.folder.Path("Fonts/serif.ttf"));
  // Has to be measured before the skin is parsed, while the name still resolves to a substitute.
  // The check for a width above 0 keeps an empty measurement from serving as the baseline.
  const Core::C2DSize fallback = Measure("FreeSerif");
  ASSERT_GT(fallback.width, 0);
  // The same file is loaded twice on purpose: the repetition must not make the parse fail.
  ASSERT_TRUE(rig.Parse(R"(<SKIN><LOAD_FONT file="Fonts/serif.ttf"/><LOAD_FONT file="Fonts/serif.ttf"/></SKIN>)"))
    << Testing::Messages(rig.log).back();
  EXPECT_NE(Measure("FreeSerif"), fallback) << "measured as the fallback family";
}

} // namespace
} // namespace Tessel::SkinEngine
