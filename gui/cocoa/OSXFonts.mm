#include "gui/cocoa/OSXFonts.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Tessel::GUI::OSXFonts {

namespace Gfx = Platform::Gfx;

namespace {

NSFontTraitMask ToTraitMask(uint32_t traits)
{
  NSFontTraitMask mask = 0;
  if ((traits & Gfx::kFontBoldTrait) != 0)
    mask |= NSBoldFontMask;
  if ((traits & Gfx::kFontItalicTrait) != 0)
    mask |= NSItalicFontMask;
  return mask;
}

// The face of the family with exactly those traits, nil when there is none.
NSFont* FindFace(const std::string& family, NSFontTraitMask traits, CGFloat size)
{
  if (family.empty())
    return nil;
  NSString* name = [NSString stringWithUTF8String:family.c_str()];
  if (name == nil)
    return nil;
  // Weight 5 is the regular weight; the bold trait overrides it.
  NSFont* font = [[NSFontManager sharedFontManager] fontWithFamily:name traits:traits weight:5 size:size];
  if (font == nil)
    return nil;
  // The manager may answer a face of another style rather than none.
  const NSFontTraitMask styles = NSBoldFontMask | NSItalicFontMask;
  if (([[NSFontManager sharedFontManager] traitsOfFont:font] & styles) != (traits & styles))
    return nil;
  return font;
}

} // namespace

NSFont* ToNSFont(Gfx::FontRef font)
{
  CGFloat size = 0;
  if (font != nullptr)
  {
    const double points = Gfx::FontGetSize(font);
    if (points > 0 && std::isfinite(points))
      size = static_cast<CGFloat>(points);
  }
  if (size <= 0)
    size = [NSFont systemFontSize];
  if (font != nullptr)
  {
    const std::string family = Gfx::FontCopyFamilyName(font);
    NSFont* face = FindFace(family, ToTraitMask(Gfx::FontGetSymbolicTraits(font)), size);
    if (face != nil)
      return face;
    std::fprintf(stderr, "cocoa: no face of font family \"%s\" with its traits, the system font is used\n",
                 family.c_str());
  }
  NSFont* system = [NSFont systemFontOfSize:size];
  if (system == nil)
    system = [NSFont userFontOfSize:size];
  return system;
}

} // namespace Tessel::GUI::OSXFonts
