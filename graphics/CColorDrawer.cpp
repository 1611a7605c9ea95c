/*
 * Paints one flat colour over the update region's bounds, or over the whole area from (0, 0) when
 * there is no update region; colour changes go through SetAndRedraw.
 */
#include "graphics/CColorDrawer.h"

#include "graphics/IDrawSurface.h"
#include "graphics/ISimple2DRegion.h"

namespace Tessel::Graphics {

CColorDrawer::CColorDrawer(const CRGBColor& color, bool hitTest)
  : m_color(color)
  , m_hitTest(hitTest)
{
}

void CColorDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* update)
{
  const Core::C2DRectangle area =
    update ? update->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), GetSize());
  surface.SetFillColor(m_color);
  surface.FillRectangle(area);
}

void CColorDrawer::SetColor(const CRGBColor& color)
{
  SetAndRedraw(m_color, color);
}

} // namespace Tessel::Graphics
