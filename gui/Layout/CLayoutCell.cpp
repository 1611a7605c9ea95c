/*
 * Holds one cell's rectangle and decides how far a change travels. Invalidate measures the cell,
 * then either passes the work to the parent or lays out in place. Among cells that use this
 * Invalidate, a change thus climbs until a size holds, and layout runs down from there.
 */
#include "gui/Layout/CLayoutCell.h"

#include "gui/Layout/IGroupLayoutCell.h"

namespace Tessel::Layout {

CLayoutCell::CLayoutCell() { m_dirty.SetDirty(); }

void CLayoutCell::SetSize(const Core::C2DSize& size)
{
  if (size == GetSize())
    return;
  m_rectangle.width = size.width;
  m_rectangle.height = size.height;
  m_dirty.SetDirty();
  m_changed.Notify();
}

void CLayoutCell::Layout(const Core::C2DRectangle& rectangle)
{
  UpdateSize();
  DoLayout(rectangle);
}

// The rectangle is copied because DoLayout takes a reference and may change m_rectangle through
// SetOrigin while still reading from it.
void CLayoutCell::UpdateLayout() { Layout(Core::C2DRectangle(m_rectangle)); }

void CLayoutCell::Detach()
{
  if (m_parent == nullptr)
    return;
  m_parent->RemoveCell(this, false);
  m_parent = nullptr;
}

void CLayoutCell::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  m_visibilityChanged = true;
  Invalidate();
}

bool CLayoutCell::IsReallyVisible() const
{
  return m_visible && (m_parent == nullptr || m_parent->IsReallyVisible());
}

void CLayoutCell::EnableLayout(bool enable)
{
  m_layoutEnabled = enable;
  if (enable && m_dirty.IsDirty())
    Invalidate();
}

void CLayoutCell::Invalidate()
{
  m_dirty.SetDirty();
  if (!m_layoutEnabled)
    return;
  // The old size must be read before UpdateSize, which can change it through SetSize.
  const Core::C2DSize before = GetSize();
  UpdateSize();
  if (m_parent != nullptr && (m_visibilityChanged || GetSize() != before))
    m_parent->Invalidate();
  else
    DoLayout(Core::C2DRectangle(m_rectangle));
  m_visibilityChanged = false;
}

void CLayoutCell::SetOrigin(const Core::C2DPoint& origin)
{
  m_rectangle.x = origin.x;
  m_rectangle.y = origin.y;
}

} // namespace Tessel::Layout
