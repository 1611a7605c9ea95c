#pragma once

#include <cstdint>

#include "graphics/CImageElement.h"

namespace Tessel::Graphics {

// A catalog entry drawn with one opacity over the whole image (255 opaque).
// Always transparent as far as the catalog is concerned, whatever the level.
//
// Threads: the GUI thread.
class CAlphaImageElement : public CImageElement
{
public:
  CAlphaImageElement(const ISharedImage& image, const ISharedBitmap* hitTestBitmap, std::uint8_t alpha);

  void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) const override;
  void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& part,
                const Core::C2DPoint& destination) const override;
  bool IsTransparent() const override { return true; }

  std::uint8_t GetAlpha() const { return m_alpha; }

private:
  std::uint8_t m_alpha;
};

} // namespace Tessel::Graphics
