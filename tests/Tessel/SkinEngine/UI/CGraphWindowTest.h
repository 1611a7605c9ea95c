#pragma once

// Objective-C++ only: graph and viewer elements of a skin loaded into a
// skin window, on grey, each standing on a black picture of its size so
// that its rectangle shows; pixels found by their bounding box.
#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine::Testing {

class CGraphWindowTest : public CSkinWindowTest
{
protected:
  static constexpr std::uint32_t kBackground = 0x808080;
  static constexpr std::uint32_t kUnder = 0x000000;

  // The pixels of a snapshot that satisfy a test, by their bounding box.
  struct SExtent
  {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    int count = 0;

    void Add(int x, int y)
    {
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
      ++count;
    }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
  };

  // The skin, 200 x 150 on grey: the content in a column, then the model,
  // whose links may then name the properties the content publishes; the
  // model builds only what the pre-parse found referred to.
  void Build(const std::string& model, const std::string& content)
  {
    const bool loaded = LoadSkinText(R"(<SKIN background_color="#808080" width="200" height="150"><COLUMN>)" +
                                     content + "</COLUMN><MODEL>" + model + "</MODEL></SKIN>");
    for (const CShownAlert& alert : TakeAlerts())
      ADD_FAILURE() << alert.title << ": " << alert.text;
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(RunUntilDrawn());
  }

  // A black picture of the size, as an action button that runs nothing.
  // Pictures are shared by their file's name: one name, one size.
  std::string Under(const char* name, int width, int height)
  {
    WriteColorPicture(name, width, height, kUnder);
    return std::string(R"(<IMAGE_ACTION_BUTTON image=")") + name + R"("/>)";
  }

  template <typename Test>
  static SExtent ExtentOf(const CPicture& picture, Test test)
  {
    SExtent extent;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (test(picture.Pixel(x, y)))
          extent.Add(x, y);
    return extent;
  }
  // Everything not the background.
  static SExtent Drawn(const CPicture& picture)
  {
    return ExtentOf(picture, [](std::uint32_t pixel) { return pixel != kBackground; });
  }

  // The snapshot after the window has drawn what changed.
  CPicture Redrawn()
  {
    [SkinView() displayIfNeeded];
    EXPECT_TRUE(RunUntilDrawn());
    return Snapshot();
  }
};

} // namespace Tessel::SkinEngine::Testing
