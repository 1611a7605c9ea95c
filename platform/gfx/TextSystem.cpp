#include "platform/gfx/TextSystem.h"

namespace Tessel::Platform::Gfx {

std::recursive_mutex& TextLock()
{
  // Never destroyed: fonts and lines may still be released by static
  // destructors that run after this function's statics would be gone.
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

namespace {

PangoFontMap* FontMap()
{
  // Lives until exit: fonts and lines may be released by static destructors.
  static PangoFontMap* map = pango_cairo_font_map_new();
  return map;
}

PangoContext* MakeContext(bool antialias)
{
  PangoContext* context = pango_font_map_create_context(FontMap());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  // Layouts find their fonts for the default language, while a font loaded
  // through a context without a language of its own is found for none:
  // named, both ask for the same fonts, which Pango then finds only once.
  pango_context_set_language(context, pango_language_get_default());
  return context;
}

} // namespace

PangoContext* TextContext(bool antialias)
{
  static PangoContext* smooth = MakeContext(true);
  static PangoContext* sharp = MakeContext(false);
  return antialias ? smooth : sharp;
}

FcConfig* TextFontConfig()
{
  // Pango reads fontconfig's configuration on a thread of its own at
  // start-up; asking for it waits for that. A map without a configuration
  // of its own uses the current one.
  FcConfig* config = pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(FontMap()));
  return config != nullptr ? config : FcConfigGetCurrent();
}

void TextFontsChanged()
{
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(FontMap()));
  // A family may now be found where a fallback was laid out.
  ForgetLaidOutLines();
}

} // namespace Tessel::Platform::Gfx
