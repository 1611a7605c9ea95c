/*
 * Draws and hit-tests the catalog image at the current index; the repainted area doubles as the
 * image part, so partial repaints line up with a full one.
 */
#include "graphics/CMultiImageDrawer.h"

namespace Tessel::Graphics {

void CMultiImageDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* update)
{
  const Core::C2DRectangle area = GetDrawArea(update);
  m_catalog.Draw(m_index, surface, area, Core::C2DPoint(area.x, area.y));
}

bool CMultiImageDrawer::HitTest(const Core::C2DPoint& point)
{
  return m_catalog.HitTest(m_index, point, 0.2f, Core::C2DPoint(0, 0));
}

void CMultiImageDrawer::SetImageIndex(int index)
{
  SetAndRedraw(m_index, index);
}

} // namespace Tessel::Graphics
