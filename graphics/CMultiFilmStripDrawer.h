#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDynamicImageCatalog.h"

namespace Tessel::Graphics {

// Shows frame k of a film strip: an image of frameCount frames stacked top
// to bottom (vertical) or side by side. The strip is chosen by an index
// into the catalog; frame k starts k * strip length / frameCount pixels
// into the strip, truncated.
//
// The owner sets the catalog, the frame count and the direction directly;
// those send no redraw request. A frame count below 1 counts as 1.
//
// Threads: the GUI thread.
class CMultiFilmStripDrawer : public C2DGraphicsBase
{
public:
  CMultiFilmStripDrawer() = default;

  void Draw(IDrawSurface& surface, const ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint& point) override;
  bool IsTransparent() override { return catalog.IsTransparent(m_index); }

  // No redraw when both indices show the same native image.
  void SetImageIndex(int index);
  int GetImageIndex() const { return m_index; }
  void SetFrame(int frame);
  int GetFrame() const { return m_frame; }
  // The largest width and height over the whole strips.
  Core::C2DSize GetMaxImageSize() const { return catalog.GetMaxImageSize(); }
  // The size of one frame of the largest strip.
  void AdjustSizeToImages();

  CDynamicImageCatalog catalog{0};
  int frameCount = 1;
  bool vertical = true;

private:
  int FrameCount() const { return frameCount < 1 ? 1 : frameCount; }
  // Where the current frame starts in the current strip.
  Core::C2DPoint FrameOffset() const;

  int m_index = 0;
  int m_frame = 0;
};

} // namespace Tessel::Graphics
