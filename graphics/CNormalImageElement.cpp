/*
 * Draws a catalog entry by handing its image to the surface, whole or limited to a part.
 */
#include "graphics/CNormalImageElement.h"

#include "graphics/IDrawSurface.h"

namespace Tessel::Graphics {

CNormalImageElement::CNormalImageElement(const ISharedImage& image, const ISharedBitmap* hitTestBitmap)
  : CImageElement(image, hitTestBitmap)
{
}

void CNormalImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& destination) const
{
  surface.DrawImage(*GetImage(), Core::C2DPoint(0, 0), destination, GetImage()->GetSize());
}

void CNormalImageElement::DrawPart(IDrawSurface& surface, const Core::C2DRectangle& part,
                                   const Core::C2DPoint& destination) const
{
  // Keeps the source inside the image: part (90, 0) sized 20 by 10 of a 100 by 50 image shrinks to
  // 10 by 10.
  const Core::C2DRectangle r = ClipToImage(part);
  surface.DrawImage(*GetImage(), Core::C2DPoint(r.x, r.y), destination, Core::C2DSize(r.width, r.height));
}

} // namespace Tessel::Graphics
