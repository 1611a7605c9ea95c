/*
 * Checks that light widgets take their size from the graphics they show, turn the graphics'
 * notices into invalidated rectangles at the host, and draw at their own place. A recording host
 * collects the rectangles, and drawing goes into 32-bit bitmaps whose pixels are read back. The
 * host's list is cleared just before the step under test, so that rectangles from the set-up do
 * not mix with the expected ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/CGraphicResourcesManager.h"
#include "graphics/IDrawSurface.h"
#include "gui/LightWidgets/CBitmapLightWidget.h"
#include "gui/LightWidgets/CGraphicsLightWidget.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/GUI/RectangleTesting.h"
#include "tests/support/TemporaryFolder.h"

namespace Tessel::GUI::LightWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// Test graphics that count their deletion.
struct CCountedGraphics : Tessel::Testing::CTestGraphics
{
  explicit CCountedGraphics(int& deleted) : m_deleted(deleted) { size = C2DSize(10, 8); }
  ~CCountedGraphics() override { ++m_deleted; }

private:
  int& m_deleted;
};

TEST(CGraphicsLightWidgetTest, OwnedGraphicsGoWithTheWidgetOthersStayAndNoLongerReachIt)
{
  Tessel::Testing::CRecordingHost host(C2DSize(100, 50));
  for (const bool owned : {true, false})
  {
    SCOPED_TRACE(owned);
    int deleted = 0;
    // A raw pointer, because ownership differs by pass: the widget deletes the graphics when owned
    // is true, and the test does so itself when it is false.
    auto* graphics = new CCountedGraphics(deleted);
    {
      CGraphicsLightWidget widget(graphics, owned);
      EXPECT_EQ(graphics, widget.GetGraphics());
      EXPECT_EQ(C2DSize(10, 8), widget.GetSize());
      widget.SetHost(&host, nullptr);
      host.invalidated.clear();
      graphics->redraw.Notify(C2DRectangle(1, 2, 3, 4));
      graphics->SetSize(C2DSize(12, 9));
      // The redraw notice arrives with its rectangle unchanged; growing from 10 x 8 to 12 x 9
      // gives one rectangle that covers both sizes.
      EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(1, 2, 3, 4), C2DRectangle(0, 0, 12, 9)}), host.invalidated);
    }
    EXPECT_EQ(owned ? 1 : 0, deleted);
    if (!owned)
    {
      // The graphics have outlived the widget here, so a listener left behind would reach a
      // destroyed object.
      host.invalidated.clear();
      graphics->redraw.Notify(C2DRectangle(1, 2, 3, 4));
      graphics->SetSize(C2DSize(20, 20));
      EXPECT_TRUE(host.invalidated.empty());
      delete graphics;
    }
  }
  // No graphics: an empty widget that draws nothing.
  CGraphicsLightWidget empty(nullptr, true);
  EXPECT_EQ(C2DSize(), empty.GetSize());
  Graphics::CDIBBitmap target(C2DSize(4, 4), 32);
  std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface(false));
  empty.GetRecursiveGraphics().Draw(*surface, nullptr);
  EXPECT_EQ(0u, static_cast<const std::uint32_t*>(target.GetBits())[0]);
}

// Opaque, and every pixel different.
std::uint32_t FilePixel(int x, int y)
{
  // Coordinates must stay below 16 for x * 16 and y * 16 to fit a byte: pixel (5, 4) becomes
  // 0xFF504009.
  return 0xFF000000u | std::uint32_t(x * 16) << 16 | std::uint32_t(y * 16) << 8 | std::uint32_t(x + y);
}

TEST(CBitmapLightWidgetTest, ShowsAPictureFileFromTheCacheAtItsPlaceAndItsGraphicsInvalidateIt)
{
  Tessel::Testing::CTemporaryFolder folder;
  const std::string path = folder.Path("picture.png");
  ASSERT_TRUE(Testing::WritePicture(path, 6, 5, &FilePixel));
  Graphics::CGraphicResourcesManager resources;
  const std::unique_ptr<Graphics::ISharedImage> image(resources.GetImage(Core::CCharString(path.c_str()), nullptr));
  ASSERT_NE(nullptr, image);

  Tessel::Testing::CRecordingHost host(C2DSize(100, 50));
  Tessel::Testing::CTestLightWidget root(C2DRectangle(0, 0, 20, 20), Graphics::CRGBColor(0, 0, 0));
  root.SetHost(&host, nullptr);
  auto* widget = new CBitmapLightWidget;
  EXPECT_EQ(C2DSize(), widget->GetSize());
  // The image has to be set first, as the size is then taken from it.
  widget->GetGraphics()->SetImage(*image, nullptr);
  widget->GetGraphics()->AdjustSizeToImage();
  widget->SetPosition(C2DPoint(3, 2));
  host.invalidated.clear();
  root.AddChild(widget, true);
  EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(3, 2, 6, 5)}), host.invalidated);

  Graphics::CDIBBitmap target(C2DSize(20, 20), 32);
  std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface(false));
  root.GetRecursiveGraphics().Draw(*surface, nullptr);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
    {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      // The 6 x 5 picture at (3, 2) covers x from 3 to 8 and y from 2 to 6; elsewhere the root's
      // black shows.
      const bool inside = x >= 3 && x < 9 && y >= 2 && y < 7;
      EXPECT_EQ(inside ? FilePixel(x - 3, y - 2) : 0xFF000000u, Tessel::Testing::WordAt(target, x, y));
    }

  // A new draw mode asks for a redraw; stretching to a new size too.
  host.invalidated.clear();
  widget->GetGraphics()->SetDrawMode(Graphics::CImageGraphics::kStretched);
  widget->SetSize(C2DSize(12, 10));
  // The draw mode changes before the size does, so the first rectangle still has the old 6 x 5.
  EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(3, 2, 6, 5), C2DRectangle(3, 2, 12, 10)}), host.invalidated);
}

} // namespace
} // namespace Tessel::GUI::LightWidgets
