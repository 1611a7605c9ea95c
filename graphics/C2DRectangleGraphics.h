#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CRGBColor.h"

namespace Tessel::Graphics {

// Outlines its area in one colour (frames, focus marks); white at first.
//
// Threads: the GUI thread.
class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
  C2DRectangleGraphics() = default;

  // Nothing for an empty area; the update region is not used.
  void Draw(IDrawSurface& surface, const ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint&) override { return false; }
  bool IsTransparent() override { return true; }

  // Asks for a redraw only when the colour changes.
  void SetColor(const CRGBColor& color);

private:
  CRGBColor m_color{255, 255, 255};
  int m_penStyle = 0;
};

} // namespace Tessel::Graphics
