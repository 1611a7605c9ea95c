#pragma once

#include <cmath>

#include "graphics/SaturatingInt.h"

namespace Tessel::DataModel::GUIWidgets {

// A pixel range as a whole number of pixels: the nearest one, halves away
// from zero so that a negative range reads back as the one set; limited to
// int's range.
inline int RoundedPixelRange(float range)
{
  return Graphics::SaturatingInt(std::round(static_cast<double>(range)));
}

} // namespace Tessel::DataModel::GUIWidgets
