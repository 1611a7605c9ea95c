#pragma once

#include <memory>
#include <string>

#include "foundation/Core/C2DRectangle.h"
#include "graphics/CGraphicResourcesManager.h"
#include "tests/graphics/TestPictures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/widgets/FrameStrips.h"
#include "widgets/CImageJoystickGraphics.h"

namespace Tessel::Testing {

// Thumb pictures of a joystick as a skin ships them: one PNG per state,
// state s filled with FrameColor(s), each with its top-right quadrant
// transparent, and a hit-test companion, white where the thumb is opaque
// and black under the transparent quadrant; loaded through the resources
// manager.
struct SJoystickThumbs
{
  static constexpr Core::C2DSize kSize{20, 20};
  static constexpr Core::C2DRectangle kTransparent{10, 0, 10, 10};

  SJoystickThumbs()
  {
    const auto opaqueAt = [](int x, int y) {
      return !(x >= kTransparent.x && y < kTransparent.y + kTransparent.height);
    };
    for (int state = 0; state < DataModel::GUIWidgets::CImageJoystickGraphics::kStateCount; ++state)
    {
      const std::string path = folder.Path(("thumb" + std::to_string(state) + ".png").c_str());
      written = written && WritePicture(path, kSize.width, kSize.height, [&](int x, int y) {
                  return opaqueAt(x, y) ? 0xFF000000u | FrameColor(state) : 0u;
                });
      images[state].reset(manager.LoadImage(Core::CCharString(path.c_str())));
    }
    const std::string hitPath = folder.Path("thumb_hit.png");
    written = written && WritePicture(hitPath, kSize.width, kSize.height, [&](int x, int y) {
                return opaqueAt(x, y) ? 0xFFFFFFFFu : 0xFF000000u;
              });
    hitTest.reset(manager.GetBitmap(Core::CCharString(hitPath.c_str())));
  }

  // Every state's thumb, with the companion.
  void GiveTo(DataModel::GUIWidgets::CImageJoystickGraphics& drawer) const
  {
    for (int state = 0; state < DataModel::GUIWidgets::CImageJoystickGraphics::kStateCount; ++state)
      if (images[state] != nullptr)
        drawer.SetStateImage(state, *images[state], hitTest.get());
  }

  bool Loaded() const
  {
    bool all = written && hitTest != nullptr;
    for (const auto& image : images)
      all = all && image != nullptr;
    return all;
  }

  CTemporaryFolder folder{"tessel_joystick"};
  Graphics::CGraphicResourcesManager manager;
  bool written = true;
  std::unique_ptr<Graphics::ISharedImage> images[DataModel::GUIWidgets::CImageJoystickGraphics::kStateCount];
  std::unique_ptr<Graphics::ISharedBitmap> hitTest;
};

} // namespace Tessel::Testing
