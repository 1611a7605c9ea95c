#pragma once

#include <cstring>

#include "graphics/CFontDescription.h"

namespace Tessel::Graphics {

// Whether two descriptions make the same native font: face, height, weight,
// italic and escapement. Width, quality, underline and the reserved style do
// not enter a native font.
struct CFontDescriptionEqual
{
  bool operator()(const CFontDescription& a, const CFontDescription& b) const
  {
    return std::strcmp(a.GetFaceName(), b.GetFaceName()) == 0 && a.GetHeight() == b.GetHeight() &&
           a.GetWeight() == b.GetWeight() && a.GetItalic() == b.GetItalic() &&
           a.GetEscapement() == b.GetEscapement();
  }
};

} // namespace Tessel::Graphics
