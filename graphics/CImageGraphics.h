#pragma once

#include <cstdint>

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CImageCatalog.h"

namespace Tessel::Graphics {

// The drawer of one image, drawn as it stands at the drawer's origin, tiled
// from the drawer's origin over any repainted area, or stretched over the
// drawer. A stretched image is rendered once into a 32-bit cache of the
// drawer's size, again only after SetImage or a size change, and the cache
// is copied unscaled for every repaint.
//
// Threads: the GUI thread.
class CImageGraphics : public C2DGraphicsBase
{
public:
  enum EDrawMode : std::int32_t
  {
    kNormal = 0,
    kTiled = 1,
    kStretched = 2,
  };

  CImageGraphics();

  void Draw(IDrawSurface& surface, const ISimple2DRegion* update) override;
  // A stretched image covers the whole drawer.
  bool HitTest(const Core::C2DPoint& point) override;
  bool IsTransparent() override { return m_catalog.IsTransparent(0); }

  // These send no redraw request: the owner asks for one.
  void SetImage(const ISharedImage& image, const ISharedBitmap* hitTestBitmap);
  void SetImageWithAlpha(const ISharedImage& image, const ISharedBitmap* hitTestBitmap, std::uint8_t alpha);
  Core::C2DSize GetImageSize() const { return m_catalog.GetImageSize(0); }
  // Asks for a redraw only when the mode changes.
  void SetDrawMode(EDrawMode mode);
  EDrawMode GetDrawMode() const { return m_drawMode; }
  void AdjustSizeToImage() { SetSize(GetImageSize()); }

private:
  void DrawTiled(IDrawSurface& surface, const Core::C2DRectangle& area) const;
  // Resizes the cache to the drawer and re-renders it when the size or the
  // image changed.
  void UpdateStretchCache();

  CImageCatalog m_catalog{1};
  EDrawMode m_drawMode = kNormal;
  CDIBBitmap m_stretchCache{Core::C2DSize(), 32};
  bool m_cacheDirty = false;
};

} // namespace Tessel::Graphics
