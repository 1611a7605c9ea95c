/*
 * Owns an array of image elements, some of them null, and answers size, transparency, drawing and
 * hit-test queries about them. Queries reach an element through Find, which turns a bad index and
 * an empty slot into the same null; the two image setters check the index themselves and then go
 * through Replace. Construction, resizing and destruction share SetImageCount, which leaves each
 * slot either null or holding an owned element.
 */
#include "graphics/CImageCatalog.h"

#include <algorithm>

#include "graphics/CAlphaImageElement.h"
#include "graphics/CNormalImageElement.h"
#include "graphics/ImageFunctions.h"

namespace Tessel::Graphics {

CImageCatalog::CImageCatalog(int count)
{
  SetImageCount(count);
}

CImageCatalog::~CImageCatalog()
{
  SetImageCount(0);
}

void CImageCatalog::SetImageCount(int count)
{
  // Going from 5 to 3 deletes elements 3 and 4 before their slots vanish, since the vector holds
  // plain pointers. Going from 3 to 5 skips that loop and sets the new slots 3 and 4 to null.
  const int oldCount = m_elements.GetCount();
  for (int i = count < 0 ? 0 : count; i < oldCount; ++i)
  {
    delete m_elements[i];
    m_elements[i] = nullptr;
  }
  m_elements.SetSize(count < 0 ? 0 : count, true);
  // New slots hold indeterminate pointers until written.
  for (int i = oldCount; i < m_elements.GetCount(); ++i)
    m_elements[i] = nullptr;
}

CImageElement* CImageCatalog::Find(int index) const
{
  if (index < 0 || index >= m_elements.GetCount())
    return nullptr;
  return m_elements[index];
}

// The index must already be valid; both callers check it first.
void CImageCatalog::Replace(int index, CImageElement* element)
{
  delete m_elements[index];
  m_elements[index] = element;
}

// The new element takes its shares before Replace deletes the old one, so the image passed in may
// be the one this entry already holds.
void CImageCatalog::SetImage(int index, const ISharedImage& image, const ISharedBitmap* hitTestBitmap)
{
  if (index >= 0 && index < m_elements.GetCount())
    Replace(index, new CNormalImageElement(image, hitTestBitmap));
}

void CImageCatalog::SetImageWithAlpha(int index, const ISharedImage& image, const ISharedBitmap* hitTestBitmap,
                                      std::uint8_t alpha)
{
  if (index >= 0 && index < m_elements.GetCount())
    Replace(index, new CAlphaImageElement(image, hitTestBitmap, alpha));
}

// The element keeps ownership, so the pointer is good only until the entry is replaced or removed.
ISharedImage* CImageCatalog::GetImage(int index) const
{
  const CImageElement* element = Find(index);
  return element ? element->GetImage() : nullptr;
}

Core::C2DSize CImageCatalog::GetImageSize(int index) const
{
  const CImageElement* element = Find(index);
  return element ? element->GetImage()->GetSize() : Core::C2DSize();
}

// Width and height are maximised separately, so the result may match no single image: 10 by 40 and
// 30 by 20 give 30 by 40.
Core::C2DSize CImageCatalog::GetMaxImageSize() const
{
  Core::C2DSize largest;
  for (int i = 0; i < m_elements.GetCount(); ++i)
  {
    const Core::C2DSize size = GetImageSize(i);
    largest.width = std::max(largest.width, size.width);
    largest.height = std::max(largest.height, size.height);
  }
  return largest;
}

bool CImageCatalog::IsTransparent(int index) const
{
  const CImageElement* element = Find(index);
  return element ? element->IsTransparent() : true;
}

void CImageCatalog::Draw(int index, IDrawSurface& surface, const Core::C2DRectangle& part,
                         const Core::C2DPoint& destination) const
{
  if (const CImageElement* element = Find(index))
    element->DrawPart(surface, part, destination);
}

bool CImageCatalog::ShowsSameImage(int a, int b) const
{
  const CImageElement* first = Find(a);
  const CImageElement* second = Find(b);
  // Two absent entries do not count as the same, not even an empty index compared with itself.
  return first && second && first->GetImage()->GetNativeImage() == second->GetImage()->GetNativeImage();
}

bool CImageCatalog::HitTest(int index, const Core::C2DPoint& point, float threshold,
                            const Core::C2DPoint& origin) const
{
  const CImageElement* element = Find(index);
  if (!element)
    return false;
  // Subtracting in 64 bits avoids the signed overflow that 2,000,000,000 minus -2,000,000,000
  // would cause in int.
  const Core::C2DPoint local(static_cast<int>(std::int64_t{point.x} - origin.x),
                             static_cast<int>(std::int64_t{point.y} - origin.y));
  if (const ISharedBitmap* bitmap = element->GetHitTestBitmap())
  {
    // The bitmap's own size is the limit here, not the image's, and the check must precede the
    // pixel read.
    if (!local.IsInside(Core::C2DRectangle(Core::C2DPoint(0, 0), bitmap->GetSize())))
      return false;
    const CRGBColor c = ReadHitTestPixel(*bitmap, local);
    // Green counts twice and the shift divides by 4, giving 0..255, which the factor (about 1/255)
    // scales to 0..1. Pure green gives 510 >> 2 = 127, about 0.498, and so misses at a threshold
    // of 0.5. The comparison is strict, so black misses even at 0.
    const float brightness = static_cast<float>((c.red + 2 * c.green + c.blue) >> 2) * 0.003921569f;
    return brightness > threshold;
  }
  // Without a bitmap the whole image rectangle counts, see-through pixels included.
  return local.IsInside(Core::C2DRectangle(Core::C2DPoint(0, 0), element->GetImage()->GetSize()));
}

} // namespace Tessel::Graphics
