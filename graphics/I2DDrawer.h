#pragma once

#include "foundation/Core/C2DPoint.h"

namespace Tessel::Graphics {

class IDrawSurface;
class ISimple2DRegion;

// Something that paints itself into a surface, in its own coordinates.
class I2DDrawer
{
public:
  // update is the part to repaint; null for everything.
  virtual void Draw(IDrawSurface& surface, const ISimple2DRegion* update) = 0;
  virtual bool HitTest(const Core::C2DPoint& point) = 0;
  virtual ~I2DDrawer() = default;
};

} // namespace Tessel::Graphics
