/*
 * Hit-tests an invisible drawer against its current size, so an empty area takes no point.
 */
#include "graphics/C2DEmptyGraphics.h"

namespace Tessel::Graphics {

bool C2DEmptyGraphics::HitTest(const Core::C2DPoint& point)
{
  if (!m_hitTestable)
    return false;
  const Core::C2DSize size = GetSize();
  return point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height;
}

} // namespace Tessel::Graphics
