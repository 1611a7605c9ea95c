#pragma once

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DRectangle.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"

namespace Tessel::Graphics {

class IDrawSurface;

// One entry of an image catalog: an image with an optional hit-test bitmap,
// each a share of its own that the element deletes with itself.
//
// Threads: the GUI thread.
class CImageElement
{
public:
  CImageElement(const CImageElement&) = delete;
  CImageElement& operator=(const CImageElement&) = delete;
  virtual ~CImageElement();

  // The whole image with its top-left corner at the destination.
  virtual void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) const = 0;
  // The part of the image inside part (image coordinates), that part's
  // top-left corner at the destination.
  virtual void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& part,
                        const Core::C2DPoint& destination) const = 0;
  virtual bool IsTransparent() const = 0;

  ISharedImage* GetImage() const { return m_image; }
  // Null when the element has none.
  const ISharedBitmap* GetHitTestBitmap() const { return m_hitTestBitmap; }

protected:
  // Shares image and, when given, hitTestBitmap.
  CImageElement(const ISharedImage& image, const ISharedBitmap* hitTestBitmap);

  // The intersection of part with the image's area.
  Core::C2DRectangle ClipToImage(const Core::C2DRectangle& part) const;

private:
  ISharedImage* m_image;
  ISharedBitmap* m_hitTestBitmap;
};

} // namespace Tessel::Graphics
