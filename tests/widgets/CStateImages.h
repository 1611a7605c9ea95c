#pragma once

#include <memory>
#include <vector>

#include "graphics/CPushableImageWidgetGraphics.h"
#include "tests/widgets/FrameStrips.h"

namespace Tessel::Testing {

// Five generated state images for a pushable drawer, image k filled with
// FrameColor(k), so the state shown reads back from one pixel; the drawer
// takes their size. They must outlive the drawer's drawing.
class CStateImages
{
public:
  CStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& drawer, const Core::C2DSize& size)
  {
    for (int state = 0; state < 5; ++state)
    {
      m_images.push_back(MakeFrameStrip(size, 1, state));
      drawer.SetStateImage(state, *m_images.back(), nullptr);
    }
    drawer.AdjustSizeToImages();
  }

private:
  std::vector<std::unique_ptr<Graphics::ISharedImage>> m_images;
};

} // namespace Tessel::Testing
