/*
 * Checks how font and text colour attributes change the text style that an element inherits. The
 * first test passes attributes to ApplyFontAttributes, on a fresh font for each case, and compares
 * the result as one string made by Describe. The second gives a handler a saved state, stacks four
 * styles on it and takes them off again, so its cases depend on their order while those of the
 * first test do not.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Containers/CNamedAttributes.h"
#include "graphics/CFontDescription.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"

namespace Tessel::SkinEngine {
namespace {

using Attributes = std::vector<std::pair<const char*, const char*>>;

// Puts the whole font into one string, so that a property changed by mistake fails a case as well.
// The italic and underline marks appear only when set, and std::to_string writes a floating-point
// value with six decimals, hence the e0.000000 in the table.
std::string Describe(const Graphics::IFontDescription& font)
{
  return std::string(font.GetFaceName()) + " " + std::to_string(font.GetHeight()) + "/" +
         std::to_string(font.GetWidth()) + " w" + std::to_string(font.GetWeight()) + (font.GetItalic() ? " i" : "") +
         (font.GetUnderline() ? " u" : "") + " q" + std::to_string(font.GetQuality()) + " e" +
         std::to_string(font.GetEscapement());
}

TEST(CSkinUIElementsHandlerTextTest, FontAttributesChangeTheInheritedFont)
{
  struct SCase
  {
    Attributes attributes;
    int height;
    int width;
    const char* expected;  // face height/width weight, italic, underline, quality, escapement
  };
  // Percentages are of the inherited value: 150% of 12/8 is 18/12. In font_size a sign cancels the
  // '%', so +10% on 12 gives 12 + 10 = 22, while font_height honours both and +10% on 20 gives 20
  // + 2 = 22. Where font_size and font_height meet, the first drops the width to 0 and the second
  // still starts from the inherited 12, hence 14/0.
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
    Containers::CNamedAttributes attributes;
    std::string trace;
    for (const auto& [name, value] : c.attributes)
    {
      attributes.SetValue(name, value);
      trace += std::string(name) + "=" + value + " ";
    }
    SCOPED_TRACE(trace + "over " + std::to_string(c.height) + "/" + std::to_string(c.width));
    // A new font for each case keeps the cases independent. Weight, quality and escapement stay at
    // their defaults, which the table shows as w400, q1 and e0.000000.
    Graphics::CFontDescription font;
    font.SetFaceName("Sans");
    font.SetHeight(c.height);
    font.SetWidth(c.width);
    CSkinUIElementsHandler::ApplyFontAttributes(font, attributes);
    EXPECT_EQ(Describe(font), c.expected);
  }
}

TEST(CSkinUIElementsHandlerTextTest, TextStylesStackTheirColourAndFontOverTheSavedOnes)
{
  Testing::CHandlerRig rig;
  CSkinUIElementsHandler::CHandlerState state;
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
  // The order matters, because no style is taken off between cases: the second and third expect
  // 255, 128, 0 only because the first pushed #ff8000.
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
    attributes.SetValue("font_height", "+1");
    rig.handler.PushTextStyle(attributes);
    ++depth;
    EXPECT_EQ(rig.handler.GetCurrentTextColor(), c.expected);
    // Each +1 counts from the style below and not from the saved 12, so the four cases read 13,
    // 14, 15 and 16.
    EXPECT_EQ(rig.handler.GetCurrentFont().GetHeight(), 12 + depth);
  }
  // One CloseTableRow for each push undoes the stack; the saved colour and height must be back
  // once depth reaches 0.
  for (; depth > 0; --depth)
    rig.handler.CloseTableRow();
  EXPECT_EQ(rig.handler.GetCurrentTextColor(), Core::CRGBColor(1, 2, 3));
  EXPECT_EQ(rig.handler.GetCurrentFont().GetHeight(), 12);
}

} // namespace
} // namespace Tessel::SkinEngine
