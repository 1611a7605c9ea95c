/*
 * Outlines the drawer's current area in a colour whose change requests a repaint.
 */
#include "graphics/C2DRectangleGraphics.h"

#include "graphics/IDrawSurface.h"

namespace Tessel::Graphics {

void C2DRectangleGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* /*update*/)
{
  const Core::C2DSize size = GetSize();
  // SetSize clamps negative extents to 0, so testing for 0 catches every empty area.
  if (size.width == 0 || size.height == 0)
    return;
  surface.SetTransparentBackground(true);
  surface.SetColor(m_color);
  surface.SetPenStyle(m_penStyle);
  surface.DrawRectangle(Core::C2DRectangle(Core::C2DPoint(), size));
}

void C2DRectangleGraphics::SetColor(const CRGBColor& color)
{
  SetAndRedraw(m_color, color);
}

} // namespace Tessel::Graphics
