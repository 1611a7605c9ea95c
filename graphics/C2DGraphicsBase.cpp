#include "graphics/C2DGraphicsBase.h"

#include <algorithm>

#include "graphics/ISimple2DRegion.h"

namespace Tessel::Graphics {

void C2DGraphicsBase::SetSize(const Core::C2DSize& size)
{
  const Core::C2DSize clamped(std::max(size.width, 0), std::max(size.height, 0));
  if (clamped == m_size)
    return;
  m_size = clamped;
  m_sizeChangedEvent.Notify();
}

Core::C2DRectangle C2DGraphicsBase::GetDrawArea(const ISimple2DRegion* update) const
{
  return update ? update->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), m_size);
}

void C2DGraphicsBase::RequestRedraw()
{
  m_redrawEvent.Notify(Core::C2DRectangle(0, 0, m_size.width, m_size.height));
}

void C2DGraphicsBase::RequestRedraw(const Core::C2DRectangle& area)
{
  m_redrawEvent.Notify(area);
}

} // namespace Tessel::Graphics
