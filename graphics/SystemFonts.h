#pragma once

#include "graphics/IFont.h"
#include "graphics/IFontDescription.h"
#include "platform/gfx/Font.h"

namespace Tessel::Graphics {

// The process-wide fonts. Each is made on first use (safely, also when first
// used from several threads at once) and destroyed at exit, in the reverse
// order of their making; they are used on the GUI thread.

// The user-interface font, with one reference more that the caller releases.
Platform::Gfx::FontRef GetSystemUIFont();

// The default font: a shared font of the font manager described from the
// user-interface font; its native font is borrowed once and kept. Callers
// clone it; they never delete it.
IFont& GetDefaultFont();
const IFontDescription& GetDefaultFontDescription();

} // namespace Tessel::Graphics
