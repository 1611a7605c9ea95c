/*
 * Shows a frame by shifting the requested area to where that frame starts in the strip; drawing
 * and hit testing use the same offset, so the pixel tested is the one shown.
 */
#include "graphics/CMultiFilmStripDrawer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Tessel::Graphics {

Core::C2DPoint CMultiFilmStripDrawer::FrameOffset() const
{
  const Core::C2DSize strip = catalog.GetImageSize(m_index);
  // The product first, in 64 bits: any frame number stays defined.
  const std::int64_t length = vertical ? strip.height : strip.width;
  // A strip 101 high with 3 frames starts frame 2 at 202 / 3 = 67; dividing first would give 66.
  const int offset = static_cast<int>(std::clamp<std::int64_t>(length * m_frame / FrameCount(), INT_MIN, INT_MAX));
  return vertical ? Core::C2DPoint(0, offset) : Core::C2DPoint(offset, 0);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* update)
{
  const Core::C2DRectangle area = GetDrawArea(update);
  Core::C2DRectangle part = area;
  part += FrameOffset();
  catalog.Draw(m_index, surface, part, Core::C2DPoint(area.x, area.y));
}

bool CMultiFilmStripDrawer::HitTest(const Core::C2DPoint& point)
{
  Core::C2DPoint inStrip = point;
  inStrip += FrameOffset();
  return catalog.HitTest(m_index, inStrip, 0.2f, Core::C2DPoint(0, 0));
}

void CMultiFilmStripDrawer::SetImageIndex(int index)
{
  if (index == m_index)
    return;
  // Compared while m_index still holds the old index. The new one is stored even without a redraw,
  // as later draws and hit tests use it.
  const bool same = catalog.ShowsSameImage(m_index, index);
  m_index = index;
  if (!same)
    RequestRedraw();
}

void CMultiFilmStripDrawer::SetFrame(int frame)
{
  SetAndRedraw(m_frame, frame);
}

void CMultiFilmStripDrawer::AdjustSizeToImages()
{
  Core::C2DSize size = GetMaxImageSize();
  if (vertical)
    size.height /= FrameCount();
  else
    size.width /= FrameCount();
  SetSize(size);
}

} // namespace Tessel::Graphics
