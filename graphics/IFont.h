#pragma once

#include "graphics/IFontDescription.h"
#include "platform/gfx/Font.h"

namespace Tessel::Graphics {

// A font description that makes its native font on demand.
class IFont : public virtual IFontDescription
{
public:
  // A new font with an equal description, owned by the caller.
  virtual IFont* Clone() const = 0;
  // Valid until the font changes or is destroyed; null when the description
  // gives no native font.
  virtual Platform::Gfx::FontRef GetNativeFont() = 0;
  virtual Platform::Gfx::FontRef GetNativeFont() const = 0;
};

} // namespace Tessel::Graphics
