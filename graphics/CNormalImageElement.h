#pragma once

#include "graphics/CImageElement.h"

namespace Tessel::Graphics {

// A catalog entry drawn as the image stands; opaque as far as the catalog
// is concerned.
//
// Threads: the GUI thread.
class CNormalImageElement : public CImageElement
{
public:
  CNormalImageElement(const ISharedImage& image, const ISharedBitmap* hitTestBitmap);

  void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) const override;
  void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& part,
                const Core::C2DPoint& destination) const override;
  bool IsTransparent() const override { return false; }
};

} // namespace Tessel::Graphics
