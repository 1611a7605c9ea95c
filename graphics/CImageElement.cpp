/*
 * Takes and frees an entry's own shares, so the caller keeps ownership of what it passed in, and
 * clips requested parts for the derived drawing classes.
 */
#include "graphics/CImageElement.h"

namespace Tessel::Graphics {

CImageElement::CImageElement(const ISharedImage& image, const ISharedBitmap* hitTestBitmap)
  : m_image(image.Share())
  , m_hitTestBitmap(hitTestBitmap ? hitTestBitmap->Share() : nullptr)
{
}

CImageElement::~CImageElement()
{
  delete m_image;
  delete m_hitTestBitmap;
}

Core::C2DRectangle CImageElement::ClipToImage(const Core::C2DRectangle& part) const
{
  return Core::C2DRectangle(Core::C2DPoint(0, 0), m_image->GetSize()).Intersection(part);
}

} // namespace Tessel::Graphics
