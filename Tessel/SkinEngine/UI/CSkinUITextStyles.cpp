/*
 * Turns text attributes into fonts, colours and drawer formats for the other element builders. A
 * push derives the element's font from the current one and makes it current, and applying the text
 * attributes later copies that current style onto a drawer, so the push must come first. Small
 * readers above the class tell an absent or unknown value from a real one, which lets attributes
 * that are not given inherit. The file also reads pen and draw style keywords and loads font
 * files, which are handed to the skin UI for unloading.
 */
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CRGBColor.h"
#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"
#include "graphics/CTextDrawer.h"
#include "graphics/IFontDescription.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;

// The decimal number the value starts with; nothing when the attribute is
// absent or starts with no number.
std::optional<int> ReadInt(const IConstNamedAttributes& attributes, const char* name)
{
  // Two defaults tell "no number" from a number equal to a default.
  const int value = Containers::GetIntAttribute(attributes, name, 0);
  // "12" is returned at once. "0" gives 0 on both reads and is returned as 0. "abc" gives 0 and
  // then 1, the two defaults, and so counts as no number.
  if (value != 0 || Containers::GetIntAttribute(attributes, name, 1) == 0)
    return value;
  return std::nullopt;
}

// The text must not be null. Callers here ask only after ReadInt has found a number, which proves
// that the attribute is there.
bool Contains(const char* text, char c)
{
  return std::strchr(text, c) != nullptr;
}

// Looks for the sign anywhere in the text, so "+5" and "-5" both count as relative.
bool HasSign(const char* text)
{
  return Contains(text, '+') || Contains(text, '-');
}

// Sizes are worked out wide, so that a hostile percentage or offset cannot
// overflow, and kept within what a font can be.
int ToSize(std::int64_t size)
{
  return static_cast<int>(size < 0 ? 0 : (size > INT_MAX ? INT_MAX : size));
}

// The cast comes before the multiplication, so the product is formed in 64 bits. 15 percent of 30
// is 450 / 100, which gives 4.
std::int64_t Percent(int current, int percent)
{
  // Integer division truncates toward zero, as sizes in percent do.
  return static_cast<std::int64_t>(current) * percent / 100;
}

// "font_height" and "font_width": absolute, relative with a sign, in
// percent with '%', or a percentage added with both.
std::optional<int> ReadRelativeSize(const IConstNamedAttributes& attributes, const char* name, int current)
{
  const std::optional<int> value = ReadInt(attributes, name);
  if (!value)
    return std::nullopt;
  const char* text = attributes.GetValue(name);
  std::int64_t size = *value;
  // The two tests add up. From a current size of 20, "15" gives 15, "+5" gives 25, "50%" gives 10,
  // and "+50%" gives 10 + 20 = 30. A minus sign is already in the number, so "-25%" gives -5 + 20
  // = 15.
  if (Contains(text, '%'))
    size = Percent(current, *value);
  if (HasSign(text))
    size += current;
  return ToSize(size);
}

struct SKeyword
{
  const char* text;
  int value;
};

// The value of the first keyword that the attribute equals, if any.
template <std::size_t N>
std::optional<int> ReadKeyword(const IConstNamedAttributes& attributes, const char* name, const SKeyword (&keywords)[N])
{
  // A value that matches no keyword gives nothing, just like an absent one, so callers treat both
  // alike.
  for (const SKeyword& keyword : keywords)
    if (Containers::IsAttributeEqual(attributes, name, keyword.text))
      return keyword.value;
  return std::nullopt;
}

constexpr SKeyword kWeights[] = {{"bold", 700}, {"normal", 400}};
// The "none" entry matters: it is how an element switches off an underline it inherits, since an
// absent attribute leaves the font alone. "normal" does the same for italic.
constexpr SKeyword kUnderline[] = {{"underline", 1}, {"none", 0}};
constexpr SKeyword kItalic[] = {{"italic", 1}, {"normal", 0}};
constexpr SKeyword kQualities[] = {{"cleartype", 2}, {"anti_alias", 1}, {"no_anti_alias", 3}, {"default", 0}};
// Centre has no entry in either alignment table; it is what the caller falls back on for any value
// not listed.
constexpr SKeyword kHAligns[] = {{"left", Core::Align::kHAlignLeft}, {"right", Core::Align::kHAlignRight}};
constexpr SKeyword kVAligns[] = {{"top", Core::Align::kVAlignTop}, {"bottom", Core::Align::kVAlignBottom}};
constexpr SKeyword kPenStyles[] = {{"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}};
constexpr SKeyword kDrawStyles[] = {{"points", DataModel::GUIWidgets::k3DDrawPoints},
                                    {"wireframe", DataModel::GUIWidgets::k3DDrawWireframe}};

} // namespace

void CSkinUITextStyles::PushTextStyle(const Containers::IConstNamedAttributes& attributes)
{
  // Starting from the current font is what makes styles nest: whatever the attributes leave out
  // stays as in the enclosing style. The colour falls back in the same way.
  Graphics::CSharedFont font(m_context.GetCurrentFont());
  ApplyFontAttributes(font, attributes);
  m_context.PushTextStyle(font,
                          Containers::GetColorAttribute(attributes, "text_color", m_context.GetCurrentTextColor()));
}

void CSkinUITextStyles::ApplyFontAttributes(Graphics::IFontDescription& font,
                                            const Containers::IConstNamedAttributes& attributes)
{
  // Relative sizes are taken from the font as inherited, whatever the
  // earlier steps set.
  const int height = font.GetHeight();
  const int width = font.GetWidth();

  if (const char* face = attributes.GetValue("font_face"))
    font.SetFaceName(face);

  // From height 20 and width 8, "16" sets 16 and 0, "150%" sets 30 and 12, and "+4" sets 24 and 0.
  // Only a percentage scales the width; the other forms set it to 0. The sign is tested last and
  // so decides when both are there.
  if (const std::optional<int> size = ReadInt(attributes, "font_size")) {
    const char* text = attributes.GetValue("font_size");
    std::int64_t newHeight = *size;
    std::int64_t newWidth = 0;
    if (Contains(text, '%')) {
      newHeight = Percent(height, *size);
      newWidth = Percent(width, *size);
    }
    if (HasSign(text)) {
      newHeight = static_cast<std::int64_t>(height) + *size;
      newWidth = 0;
    }
    font.SetHeight(ToSize(newHeight));
    font.SetWidth(ToSize(newWidth));
  }

  // Comes after "font_size" so that a height or width given by itself replaces the one set there.
  if (const std::optional<int> size = ReadRelativeSize(attributes, "font_height", height))
    font.SetHeight(*size);
  if (const std::optional<int> size = ReadRelativeSize(attributes, "font_width", width))
    font.SetWidth(*size);

  if (const std::optional<int> weight = ReadKeyword(attributes, "font_weight", kWeights))
    font.SetWeight(*weight);
  if (const std::optional<int> underline = ReadKeyword(attributes, "text_decoration", kUnderline))
    font.SetUnderline(*underline != 0);
  if (const std::optional<int> italic = ReadKeyword(attributes, "font_style", kItalic))
    font.SetItalic(*italic != 0);
  if (const std::optional<int> quality = ReadKeyword(attributes, "font_quality", kQualities))
    font.SetQuality(*quality);

  // Tested for presence first, so that an absent attribute keeps the inherited rotation, while one
  // without a readable number sets it to 0.
  if (attributes.GetValue("font_escapement") != nullptr) {
    // A rotation beyond the float range is no rotation a text can take.
    const float escapement = Containers::GetFloatAttribute(attributes, "font_escapement", 0.0f);
    font.SetEscapement(std::isfinite(escapement) ? escapement : 0.0f);
  }
}

bool CSkinUITextStyles::ApplyTextAttributes(Graphics::CTextDrawer& drawer,
                                            const Containers::IConstNamedAttributes& attributes)
{
  // Takes the style from the context, not from the font attributes, so the element's own style
  // must already be pushed.
  drawer.SetFont(m_context.GetCurrentFont());
  drawer.SetTextColor(m_context.GetCurrentTextColor());
  drawer.SetTransparent(true);
  Graphics::CTextFormat format;
  // Cleared so that the flags depend on the attributes alone and not on what a new format starts
  // with.
  format.flags = 0;
  if (!Containers::IsAttributeEqual(attributes, "multiline", "true"))
    format.flags |= Graphics::CTextFormat::kSingleLine;
  if (Containers::IsAttributeEqual(attributes, "word_break", "true"))
    format.flags |= Graphics::CTextFormat::kWordBreak;
  format.hAlign = static_cast<Core::Align::EHAlign>(
    ReadKeyword(attributes, "text_h_align", kHAligns).value_or(Core::Align::kHAlignCenter));
  format.vAlign = static_cast<Core::Align::EVAlign>(
    ReadKeyword(attributes, "text_v_align", kVAligns).value_or(Core::Align::kVAlignCenter));
  drawer.SetTextFormat(format);
  return true;
}

int CSkinUITextStyles::GetPenStyleAttribute(const Containers::IConstNamedAttributes& attributes,
                                            const char* name)
{
  return ReadKeyword(attributes, name, kPenStyles).value_or(0);
}

DataModel::GUIWidgets::E3DDrawStyle CSkinUITextStyles::GetDrawStyleAttribute(
  const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  // A null prefix is turned into an empty one, as a std::string cannot be built from null. The
  // prefix "grid_" would read "grid_draw_style".
  const std::string name = std::string(prefix != nullptr ? prefix : "") + "draw_style";
  return static_cast<DataModel::GUIWidgets::E3DDrawStyle>(
    ReadKeyword(attributes, name.c_str(), kDrawStyles).value_or(DataModel::GUIWidgets::k3DDrawSolid));
}

bool CSkinUITextStyles::OpenLoadFont(const Containers::IConstNamedAttributes& attributes)
{
  // The array form of the pointer frees the composed path on every way out. Having no parser ends
  // in the same error as having no "file".
  std::unique_ptr<char[]> path(
    m_context.GetParser() != nullptr ? m_context.GetParser()->GetComposedPathAttribute(attributes, {"file"}) : nullptr);
  if (path == nullptr)
  {
    m_context.LogError("Cannot load font. \"file\" attribute missing.");
    return false;
  }
  // The result is not looked at, since the file need not have been loaded before.
  Graphics::CFontManager::UnloadFontFile(path.get());
  const bool loaded = Graphics::CFontManager::LoadFontFile(path.get());
  // The skin UI unloads it with the skin, loaded or not.
  m_context.GetSkinUI().AddFontFile(path.get());
  if (!loaded)
    m_context.LogError((std::string("Could not load font ") + path.get()).c_str());
  return loaded;
}

} // namespace Tessel::SkinEngine
