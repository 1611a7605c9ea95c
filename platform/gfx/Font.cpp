#include "platform/gfx/Font.h"

#include <glib.h>

#include <cmath>

#include "platform/gfx/Log.h"
#include "platform/gfx/TextSystem.h"

namespace Tessel::Platform::Gfx {

namespace {

constexpr double kDefaultSize = 12.0;
constexpr double kLargestSize = 100000.0;
constexpr const char* kUIFamily = "DejaVu Sans";
constexpr double kUISize = 13.0;

uint32_t TraitsOf(const PangoFontDescription* description)
{
  return (pango_font_description_get_weight(description) >= PANGO_WEIGHT_SEMIBOLD ? kFontBoldTrait : 0u) |
         (pango_font_description_get_style(description) != PANGO_STYLE_NORMAL ? kFontItalicTrait : 0u);
}

bool CheckSize(double size, const char* function)
{
  if (size >= 0.0 && size <= kLargestSize)
    return true;
  LogMessage("%s: a size of %g is outside 0 to %g", function, size, kLargestSize);
  return false;
}

// The face fontconfig finds for the family, size and traits: the family it
// substitutes for an unknown one, and the traits that face really has.
FontRef Resolve(const char* family, double size, uint32_t traits, const char* function)
{
  std::lock_guard<std::recursive_mutex> lock(TextLock());
  PangoContext* context = TextContext(true);
  PangoFontDescription* wanted = pango_font_description_new();
  pango_font_description_set_family(wanted, family);
  pango_font_description_set_absolute_size(wanted, size * PANGO_SCALE);
  pango_font_description_set_weight(wanted, traits & kFontBoldTrait ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(wanted, traits & kFontItalicTrait ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  PangoFont* loaded = pango_font_map_load_font(pango_context_get_font_map(context), context, wanted);
  if (!loaded)
  {
    LogMessage("%s: no font at all for \"%s\"", function, family);
    pango_font_description_free(wanted);
    return nullptr;
  }
  auto* font = new Font;
  font->loaded = loaded;
  // Lines are laid out with the description the face was found from: Pango
  // keeps the fonts it found for a description, so they meet this face
  // again instead of asking fontconfig a second time for the face's own.
  font->description = wanted;
  PangoFontDescription* face = pango_font_describe(loaded);
  const char* found = pango_font_description_get_family(face);
  font->family = found ? found : "";
  font->size = size;
  font->traits = TraitsOf(face);
  pango_font_description_free(face);
  return font;
}

} // namespace

double FontLeading(Font& font)
{
  std::lock_guard<std::recursive_mutex> lock(TextLock());
  if (font.leading < 0.0)
  {
    // Pango's metrics also measure the width of sample text in the
    // language, which costs more than laying out a few lines: asked for
    // only when wanted.
    PangoFontMetrics* metrics = pango_font_get_metrics(font.loaded, nullptr);
    // In double: a font file's metrics are whatever its maker wrote, and
    // their difference may pass the range of Pango's ints.
    const double gap = static_cast<double>(pango_font_metrics_get_height(metrics)) -
                       pango_font_metrics_get_ascent(metrics) - pango_font_metrics_get_descent(metrics);
    font.leading = gap > 0 ? gap / PANGO_SCALE : 0.0;
    pango_font_metrics_unref(metrics);
  }
  return font.leading;
}

Font::~Font()
{
  std::lock_guard<std::recursive_mutex> lock(TextLock());
  g_object_unref(loaded);
  pango_font_description_free(description);
}

FontRef FontCreateWithName(const char* family, double size)
{
  if (IsNull(family, "FontCreateWithName", "family name"))
    return nullptr;
  if (!g_utf8_validate(family, -1, nullptr))
  {
    LogMessage("FontCreateWithName: the family name is not UTF-8");
    return nullptr;
  }
  if (!CheckSize(size, "FontCreateWithName"))
    return nullptr;
  return Resolve(family, size == 0.0 ? kDefaultSize : size, 0, "FontCreateWithName");
}

FontRef FontCreateCopyWithSymbolicTraits(FontRef font, double size, uint32_t traitValue, uint32_t traitMask)
{
  if (IsNull(font, "FontCreateCopyWithSymbolicTraits", "font") ||
      !CheckSize(size, "FontCreateCopyWithSymbolicTraits"))
    return nullptr;
  const uint32_t traits = (font->traits & ~traitMask) | (traitValue & traitMask);
  FontRef copy =
    Resolve(font->family.c_str(), size == 0.0 ? font->size : size, traits, "FontCreateCopyWithSymbolicTraits");
  if (copy && (copy->traits != traits || copy->family != font->family))
  {
    FontRelease(copy); // the family has no such face
    return nullptr;
  }
  return copy;
}

FontRef FontCreateUIFontForLanguage(UIFontType, double size, const char*)
{
  if (!CheckSize(size, "FontCreateUIFontForLanguage"))
    return nullptr;
  return Resolve(kUIFamily, size == 0.0 ? kUISize : size, 0, "FontCreateUIFontForLanguage");
}

FontRef FontRetain(FontRef font)
{
  return RetainObject(font);
}

void FontRelease(FontRef font)
{
  ReleaseObject(font);
}

std::string FontCopyFamilyName(FontRef font)
{
  return IsNull(font, "FontCopyFamilyName", "font") ? std::string() : font->family;
}

double FontGetSize(FontRef font)
{
  return IsNull(font, "FontGetSize", "font") ? 0.0 : font->size;
}

uint32_t FontGetSymbolicTraits(FontRef font)
{
  return IsNull(font, "FontGetSymbolicTraits", "font") ? 0u : font->traits;
}

} // namespace Tessel::Platform::Gfx
