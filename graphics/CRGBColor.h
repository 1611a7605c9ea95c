#pragma once

#include "foundation/Core/CRGBColor.h"

namespace Tessel::Graphics {

// The drawing code's colour is the foundation's: skin attributes are read into
// it before any drawing code is involved.
using CRGBColor = Core::CRGBColor;

} // namespace Tessel::Graphics
