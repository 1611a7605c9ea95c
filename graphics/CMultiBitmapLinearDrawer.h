#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDynamicImageCatalog.h"

namespace Tessel::DataModel::GUIWidgets {

// A bar (meter or slider track) composed from two images of the whole
// widget, one empty and one filled, cut at a position from 0 to 1: the
// filled image up to the position, the empty one beyond it. The caps of
// the start and end margins switch whole: the start cap is filled above
// position 0, the end cap only at position 1. Horizontal bars fill from
// the left, vertical ones from the bottom; reversed swaps the two images.
// The image index chooses the entry in both catalogs.
//
// Threads: the GUI thread.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
  CMultiBitmapLinearDrawer() = default;

  // The whole drawer, whatever the update region.
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  // Points within the filled length of the empty image (margins left
  // aside) test the filled image, the others the empty one.
  bool HitTest(const Core::C2DPoint& point) override;
  bool IsTransparent() override;

  Graphics::CDynamicImageCatalog& GetEmptyCatalog() { return m_empty; }
  Graphics::CDynamicImageCatalog& GetFilledCatalog() { return m_filled; }

  // Each asks for a redraw on a change.
  void SetHorizontal(bool horizontal);
  void SetReversed(bool reversed);
  void SetImageIndex(int index);
  void SetPosition(float position);
  void SetStartMargin(int margin);
  void SetEndMargin(int margin);
  bool IsHorizontal() const { return m_horizontal; }
  float GetPosition() const { return m_position; }
  int GetStartMargin() const { return m_startMargin; }
  int GetEndMargin() const { return m_endMargin; }
  // The largest width and height over both catalogs.
  void AdjustSizeToImages();

private:
  const Graphics::CImageCatalog& On() const { return m_reversed ? m_empty : m_filled; }
  const Graphics::CImageCatalog& Off() const { return m_reversed ? m_filled : m_empty; }
  // (int)(extent * position + 0.5), saturated; NaN gives 0.
  int FilledLength(int extent) const;

  Graphics::CDynamicImageCatalog m_empty{0};
  Graphics::CDynamicImageCatalog m_filled{0};
  float m_position = 0.0f;
  int m_index = 0;
  bool m_reversed = false;
  bool m_horizontal = false;
  int m_startMargin = 0;
  int m_endMargin = 0;
};

} // namespace Tessel::DataModel::GUIWidgets
