#pragma once

#include "foundation/Core/C2DPoint.h"
#include "graphics/CRGBColor.h"

namespace Tessel::Graphics {

// Reads and writes single pixels of a bitmap as colours, whatever its format.
class IRGBPixelAccess
{
public:
  virtual CRGBColor GetPixel(const Core::C2DPoint& point) const = 0;
  virtual void SetPixel(const Core::C2DPoint& point, const CRGBColor& color) = 0;
  virtual ~IRGBPixelAccess() = default;
};

} // namespace Tessel::Graphics
