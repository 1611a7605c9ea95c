#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CRGBColor.h"

namespace Tessel::Graphics {

// Fills its area, or only the update region's bounds, with one colour
// (plain backgrounds).
//
// Threads: the GUI thread.
class CColorDrawer : public C2DGraphicsBase
{
public:
  CColorDrawer(const CRGBColor& color, bool hitTest);

  void Draw(IDrawSurface& surface, const ISimple2DRegion* update) override;
  // The answer given at construction, wherever the point lies.
  bool HitTest(const Core::C2DPoint&) override { return m_hitTest; }
  bool IsTransparent() override { return false; }

  // Asks for a redraw only when the colour changes.
  void SetColor(const CRGBColor& color);

private:
  CRGBColor m_color;
  bool m_hitTest;
};

} // namespace Tessel::Graphics
