#pragma once

#include <cstdint>
#include <string>

namespace Tessel::Platform::Gfx {

// A font: a face of a family at a size, found through fontconfig. The size is
// in user-space units, the em of the glyphs (12 gives a 12-unit em), and
// metrics are not hinted, so measurements are fractional. Reference-counted.
//
// Threads: fonts may be made, queried and released on any thread; the layer
// serialises its use of Pango.
struct Font;
using FontRef = Font*;

// Symbolic traits.
enum : uint32_t
{
  kFontItalicTrait = 1,
  kFontBoldTrait = 2,
};

// The kinds of user-interface font; only the system font.
enum class UIFontType : uint32_t
{
  System = 2,
};

// The regular face of the family at the size (0 gives 12). A family that
// fontconfig does not know gives the one it substitutes. Null (logged) for a
// null or invalid UTF-8 name, or a negative or infinite size.
FontRef FontCreateWithName(const char* family, double size);

// The face of the font's family whose traits are the font's with those in
// mask replaced by value's, at size (0 keeps the font's size). Null when the
// family has no such face.
FontRef FontCreateCopyWithSymbolicTraits(FontRef font, double size, uint32_t traitValue, uint32_t traitMask);

// The font of the user interface, "DejaVu Sans" at 13 units (size 0), in
// place of the system's own. The language is not used.
FontRef FontCreateUIFontForLanguage(UIFontType type, double size, const char* language);

// Retain answers its argument. Both ignore null.
FontRef FontRetain(FontRef font);
void FontRelease(FontRef font);

// The family the font was found in; "" for null (logged).
std::string FontCopyFamilyName(FontRef font);
// 0 for null (logged).
double FontGetSize(FontRef font);
uint32_t FontGetSymbolicTraits(FontRef font);

} // namespace Tessel::Platform::Gfx
