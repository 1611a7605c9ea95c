#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDynamicImageCatalog.h"

namespace Tessel::Graphics {

// Shows one image of its catalog, chosen by an index (the image of a
// widget's current state, say), at its origin. The owner fills the catalog.
//
// Threads: the GUI thread.
class CMultiImageDrawer : public C2DGraphicsBase
{
public:
  CMultiImageDrawer() = default;

  void Draw(IDrawSurface& surface, const ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint& point) override;
  bool IsTransparent() override { return m_catalog.IsTransparent(m_index); }

  CDynamicImageCatalog& GetCatalog() { return m_catalog; }
  const CDynamicImageCatalog& GetCatalog() const { return m_catalog; }
  // Asks for a redraw on a change, even to an index showing the same image.
  void SetImageIndex(int index);
  int GetImageIndex() const { return m_index; }
  // The size of the largest image.
  void AdjustSizeToImages() { SetSize(m_catalog.GetMaxImageSize()); }

private:
  CDynamicImageCatalog m_catalog{0};
  int m_index = 0;
};

} // namespace Tessel::Graphics
