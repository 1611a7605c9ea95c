/*
 * Draws and hit-tests one image, held as entry 0 of a one-entry catalog, in one of three modes.
 * Setting an image only marks the stretch cache out of date; the next stretched draw or hit test
 * renders it anew. Plain and tiled drawing go straight to the catalog and leave the cache alone,
 * so the mark survives until the stretched mode needs the cache.
 */
#include "graphics/CImageGraphics.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "graphics/IDrawSurface.h"

namespace Tessel::Graphics {

namespace {

// The remainder of value / divisor in [0, divisor): tiles stay aligned on
// the drawer's origin for areas left of or above it too.
int Wrap(int value, int divisor)
{
  // C++ division truncates toward zero, so the remainder takes the sign of value: -3 % 10 is -3,
  // which becomes 7 here. The divisor must be positive.
  const int r = value % divisor;
  return r < 0 ? r + divisor : r;
}

} // namespace

CImageGraphics::CImageGraphics() = default;

void CImageGraphics::SetImage(const ISharedImage& image, const ISharedBitmap* hitTestBitmap)
{
  m_catalog.SetImage(0, image, hitTestBitmap);
  m_cacheDirty = true;
}

void CImageGraphics::SetImageWithAlpha(const ISharedImage& image, const ISharedBitmap* hitTestBitmap,
                                       std::uint8_t alpha)
{
  m_catalog.SetImageWithAlpha(0, image, hitTestBitmap, alpha);
  m_cacheDirty = true;
}

void CImageGraphics::SetDrawMode(EDrawMode mode)
{
  SetAndRedraw(m_drawMode, mode);
}

void CImageGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* update)
{
  const Core::C2DRectangle area = GetDrawArea(update);
  const Core::C2DPoint origin(area.x, area.y);
  switch (m_drawMode)
  {
    case kTiled:
      DrawTiled(surface, area);
      break;
    case kStretched:
      UpdateStretchCache();
      // Without a native context the cache has no pixels to copy, so nothing is drawn.
      if (!m_stretchCache.GetNativeContext())
        break;
      // The cache has the drawer's size, so origin serves as both source and destination corner.
      if (m_catalog.IsTransparent(0))
        surface.DrawBitmapWithAlpha(m_stretchCache, origin, origin, Core::C2DSize(area.width, area.height), 255);
      else
        surface.DrawBitmap(m_stretchCache, origin, origin, Core::C2DSize(area.width, area.height));
      break;
    default:
      // The repainted area doubles as the image part, so a partial repaint puts pixels where a
      // full one would.
      m_catalog.Draw(0, surface, area, origin);
      break;
  }
}

void CImageGraphics::DrawTiled(IDrawSurface& surface, const Core::C2DRectangle& area) const
{
  const Core::C2DSize image = GetImageSize();
  if (image.width <= 0 || image.height <= 0)
    return;
  // Only the tiles that can show: over an area as large as int allows, a
  // small tile would be drawn billions of times. The edges are 64-bit, as
  // the clip may reach beyond int's range.
  const Core::C2DRectangle visible = area.Intersection(surface.GetClipRect());
  const std::int64_t right = std::int64_t{visible.x} + visible.width;
  const std::int64_t bottom = std::int64_t{visible.y} + visible.height;
  // The first row may start inside a tile: with an image 10 high and visible.y at 23, partY is 3.
  // The loop then resets it to 0, so later rows start at the tile's top.
  int partY = Wrap(visible.y, image.height);
  for (std::int64_t y = visible.y; y < bottom && y <= INT_MAX; partY = 0)
  {
    // A row ends at the tile's bottom or the visible edge, whichever comes first. In the same
    // example with bottom at 45, the rows are 7, 10 and 5 high.
    const int height = static_cast<int>(std::min<std::int64_t>(image.height - partY, bottom - y));
    int partX = Wrap(visible.x, image.width);
    for (std::int64_t x = visible.x; x < right && x <= INT_MAX; partX = 0)
    {
      const int width = static_cast<int>(std::min<std::int64_t>(image.width - partX, right - x));
      m_catalog.Draw(0, surface, Core::C2DRectangle(partX, partY, width, height),
                     Core::C2DPoint(static_cast<int>(x), static_cast<int>(y)));
      x += width;
    }
    y += height;
  }
}

void CImageGraphics::UpdateStretchCache()
{
  const Core::C2DSize size = GetSize();
  if (m_stretchCache.GetSize() != size)
  {
    m_stretchCache.Resize(size);
    m_cacheDirty = true;
  }
  else if (!m_cacheDirty)
    return;
  // The mark is dropped before rendering, so when there is no image or surface the cache stays
  // cleared until the next image or size change.
  m_cacheDirty = false;
  // A new image with transparent parts must not show the old one through.
  m_stretchCache.Clear();
  const ISharedImage* image = m_catalog.GetImage(0);
  const std::unique_ptr<IDrawSurface> surface(m_stretchCache.CreateDrawSurface(false));
  if (!image || !surface)
    return;
  const Core::C2DSize imageSize = image->GetSize();
  surface->StretchImage(*image, Core::C2DRectangle(0, 0, imageSize.width, imageSize.height),
                        Core::C2DRectangle(0, 0, size.width, size.height));
}

bool CImageGraphics::HitTest(const Core::C2DPoint& point)
{
  switch (m_drawMode)
  {
    case kTiled:
    {
      const Core::C2DSize image = GetImageSize();
      if (image.width <= 0 || image.height <= 0)
        return false;
      // Maps the point back into a single tile: with a 10 by 10 image, (23, 45) tests (3, 5).
      return m_catalog.HitTest(0, Core::C2DPoint(point.x % image.width, point.y % image.height), 0.2f,
                               Core::C2DPoint(0, 0));
    }
    case kStretched:
      UpdateStretchCache();
      return true;
    default:
      return m_catalog.HitTest(0, point, 0.2f, Core::C2DPoint(0, 0));
  }
}

} // namespace Tessel::Graphics
