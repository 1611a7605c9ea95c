#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Core/CCharString.h"
#include "graphics/CGraphicResourcesManager.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/widgets/FrameStrips.h"

namespace Tessel::Testing {

// Frame strips (FrameStrips.h) written as PNG files and loaded as a skin
// loads its images; they live as long as this object.
class CLoadedFrameStrips
{
public:
  Graphics::ISharedImage& Strip(const Core::C2DSize& frameSize, int count, int first = 0, bool vertical = true)
  {
    const std::string path = m_folder.Path(("strip" + std::to_string(m_images.size()) + ".png").c_str());
    const Core::C2DSize size = FrameStripSize(frameSize, count, vertical);
    EXPECT_TRUE(WritePicture(path, size.width, size.height, FrameStripPixels(frameSize, first, vertical)));
    m_images.emplace_back(m_resources.GetImage(Core::CCharString(path.c_str()), nullptr));
    EXPECT_NE(nullptr, m_images.back());
    return *m_images.back();
  }

private:
  CTemporaryFolder m_folder;
  Graphics::CGraphicResourcesManager m_resources;
  std::vector<std::unique_ptr<Graphics::ISharedImage>> m_images;
};

} // namespace Tessel::Testing
