/*
 * Draws a shared image, whole or in part, handing the surface the same fixed opacity either way.
 */
#include "graphics/CAlphaImageElement.h"

#include "graphics/IDrawSurface.h"

namespace Tessel::Graphics {

CAlphaImageElement::CAlphaImageElement(const ISharedImage& image, const ISharedBitmap* hitTestBitmap,
                                       std::uint8_t alpha)
  : CImageElement(image, hitTestBitmap)
  , m_alpha(alpha)
{
}

void CAlphaImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& destination) const
{
  surface.DrawImageWithAlpha(*GetImage(), Core::C2DPoint(0, 0), destination, GetImage()->GetSize(), m_alpha);
}

void CAlphaImageElement::DrawPart(IDrawSurface& surface, const Core::C2DRectangle& part,
                                  const Core::C2DPoint& destination) const
{
  // Source origin and size both come from the clipped rectangle, while destination is passed as
  // given: the clipped part's top left corner lands there.
  const Core::C2DRectangle r = ClipToImage(part);
  surface.DrawImageWithAlpha(*GetImage(), Core::C2DPoint(r.x, r.y), destination, Core::C2DSize(r.width, r.height),
                             m_alpha);
}

} // namespace Tessel::Graphics
