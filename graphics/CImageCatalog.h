#pragma once

#include <cstdint>

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/C2DSize.h"
#include "foundation/Core/TDynamicVector.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"

namespace Tessel::Graphics {

class CImageElement;
class IDrawSurface;

// An indexed set of images (one per widget state, one film strip per state,
// the parts of a frame) that the image drawers draw from. Every entry is
// owned by the catalog or empty. Each query treats a negative index, one at
// or beyond the count and an empty entry alike as an absent image: nothing
// drawn, size (0, 0), transparent, no hit, no image.
//
// Threads: the GUI thread.
class CImageCatalog
{
public:
  // count empty entries (none for a negative count).
  explicit CImageCatalog(int count);
  CImageCatalog(const CImageCatalog&) = delete;
  CImageCatalog& operator=(const CImageCatalog&) = delete;
  virtual ~CImageCatalog();

  int GetImageCount() const { return m_elements.GetCount(); }

  // Replaces the entry by shares of the image and the hit-test bitmap (which
  // may be null); nothing for an index outside the catalog.
  void SetImage(int index, const ISharedImage& image, const ISharedBitmap* hitTestBitmap);
  // The same, drawn with the opacity alpha.
  void SetImageWithAlpha(int index, const ISharedImage& image, const ISharedBitmap* hitTestBitmap,
                         std::uint8_t alpha);

  // The entry's image, borrowed; null for an absent image.
  ISharedImage* GetImage(int index) const;
  Core::C2DSize GetImageSize(int index) const;
  // The largest width and the largest height over all entries, empty ones
  // counting as (0, 0).
  Core::C2DSize GetMaxImageSize() const;
  bool IsTransparent(int index) const;
  // The part of the entry's image inside part (image coordinates), that
  // part's top-left corner at the destination.
  void Draw(int index, IDrawSurface& surface, const Core::C2DRectangle& part,
            const Core::C2DPoint& destination) const;
  // Both entries filled with images on the same native image.
  bool ShowsSameImage(int a, int b) const;
  // Whether point, taken relative to origin, lies on the entry: inside its
  // hit-test bitmap on a pixel brighter than threshold (0..1), or, without
  // one, inside the image.
  bool HitTest(int index, const Core::C2DPoint& point, float threshold, const Core::C2DPoint& origin) const;

protected:
  // Deletes the elements from count on; new entries are empty.
  void SetImageCount(int count);

private:
  // The element at index, or null for an absent image.
  CImageElement* Find(int index) const;
  void Replace(int index, CImageElement* element);

  Core::TDynamicVector<CImageElement*> m_elements;
};

} // namespace Tessel::Graphics
