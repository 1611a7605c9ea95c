/*
 * Stores a drawer's size and notifies listeners of size changes and repaint requests.
 */
#include "graphics/C2DGraphicsBase.h"

#include <algorithm>

namespace Tessel::Graphics {

void C2DGraphicsBase::SetSize(const Core::C2DSize& size)
{
  const Core::C2DSize clamped(std::max(size.width, 0), std::max(size.height, 0));
  if (clamped == m_size)
    return;
  // Stored before the notification, so a listener that calls GetSize gets the new size.
  m_size = clamped;
  m_sizeChangedEvent.Notify();
}

void C2DGraphicsBase::RequestRedraw()
{
  m_redrawEvent.Notify(Core::C2DRectangle(0, 0, m_size.width, m_size.height));
}

} // namespace Tessel::Graphics
