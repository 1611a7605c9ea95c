/*
 * Keeps the selection in two parts, its corner in m_origin and its size in the outline. Drawing
 * translates the surface by the corner, and redraw requests from the outline are shifted by it
 * before they go on.
 */
#include "widgets/CGUIXYZoomSelectorGraphics.h"

#include <algorithm>

#include "graphics/IDrawSurface.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
{
  m_outline.GetRedrawEvent().AddListener(m_relayCommand);
}

CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics()
{
  // The command is destroyed before the outline, so it must leave the event first.
  m_outline.GetRedrawEvent().RemoveListener(&m_relayCommand);
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
  surface.SaveState();
  surface.Translate(m_origin);
  // The outline paints its whole rectangle whatever the region.
  m_outline.Draw(surface, nullptr);
  surface.RestoreState();
}

void CGUIXYZoomSelectorGraphics::SetRectangle(const Core::C2DRectangle& rectangle)
{
  // Copied before the members change, since GetRectangle builds its result from them.
  const Core::C2DRectangle old = GetRectangle();
  const Core::C2DPoint origin(rectangle.x, rectangle.y);
  const Core::C2DSize size(std::max(rectangle.width, 0), std::max(rectangle.height, 0));
  if (origin == m_origin && size == m_outline.GetSize())
    return;
  m_origin = origin;
  m_outline.SetSize(size);
  RequestRedraw(old);
  RequestRedraw(GetRectangle());
}

void CGUIXYZoomSelectorGraphics::OnOutlineRedraw(const Core::C2DRectangle& area)
{
  // The outline asks in its own coordinates; it is drawn at the origin.
  Core::C2DRectangle moved = area;
  // With the corner at (10, 20), an area at (0, 0) becomes one at (10, 20).
  moved += m_origin;
  RequestRedraw(moved);
}

} // namespace Tessel::DataModel::GUIWidgets
