#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/CGraphicResourcesManager.h"
#include "gui/GUI/NativeSystem.h"
#include "gui/LightWidgets/CBitmapLightWidget.h"
#include "gui/LightWidgets/CTextLightWidget.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/support/TemporaryFolder.h"

namespace Tessel::GUI::LightWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;

constexpr std::uint32_t kRootColor = 0x204060;

std::uint32_t FilePixel(int x, int y)
{
  return 0xFF000000u | std::uint32_t(x * 8) << 16 | std::uint32_t(y * 8) << 8 | std::uint32_t(x + y);
}

// Light widgets in a real window: an adapter filling the host widget, its
// root a plain colour.
class LightWidgetsInAWindowTest : public Testing::CNativeControlTest
{
protected:
  void SetUp() override
  {
    CNativeControlTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_root = new Tessel::Testing::CTestLightWidget(C2DRectangle(0, 0, kWidth, kHeight), CRGBColor(0x20, 0x40, 0x60));
    m_adapter = std::make_unique<CLightWidgetAdapter>(m_root, true);
    ASSERT_TRUE(m_adapter->CreateInWidget(Host()));
  }

  void TearDown() override
  {
    m_adapter.reset();
    CNativeControlTest::TearDown();
  }

  ILightWidget& Root() { return *m_root; }
  NSView* AdapterView() { return ViewOf(*m_adapter); }

private:
  Tessel::Testing::CTestLightWidget* m_root = nullptr;
  std::unique_ptr<CLightWidgetAdapter> m_adapter;
};

TEST_F(LightWidgetsInAWindowTest, ABitmapWidgetShowsThePicturesOpaquePixelsExactly)
{
  Tessel::Testing::CTemporaryFolder folder;
  const std::string path = folder.Path("picture.png");
  ASSERT_TRUE(Tessel::Testing::WritePicture(path, 24, 16, &FilePixel));
  Graphics::CGraphicResourcesManager resources;
  const std::unique_ptr<Graphics::ISharedImage> image(resources.GetImage(Core::CCharString(path.c_str()), nullptr));
  ASSERT_NE(nullptr, image);
  auto* widget = new CBitmapLightWidget;
  widget->GetGraphics()->SetImage(*image, nullptr);
  widget->GetGraphics()->AdjustSizeToImage();
  widget->SetPosition(C2DPoint(30, 20));
  Root().AddChild(widget, true);
  ASSERT_TRUE(ShowWindow());

  NSBitmapImageRep* picture = Picture(AdapterView());
  int wrong = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      wrong += Pixel(picture, 30 + x, 20 + y) != (FilePixel(x, y) & 0xFFFFFFu);
  EXPECT_EQ(0, wrong);
  EXPECT_EQ(kRootColor, Pixel(picture, 29, 20));
  EXPECT_EQ(kRootColor, Pixel(picture, 54, 36));
  [picture release];
}

TEST_F(LightWidgetsInAWindowTest, ATextWidgetFillsItsRectangleAroundItsInk)
{
  auto* widget = new CTextLightWidget(false);
  widget->GetGraphics()->SetAutoSize(false);
  widget->SetSize(C2DSize(80, 24));
  widget->SetPosition(C2DPoint(40, 30));
  widget->GetText().SetValue("Tessel");
  Root().AddChild(widget, true);
  ASSERT_TRUE(ShowWindow());

  const CRGBColor background = NativeSystem::GetSystemColor(2);
  const std::uint32_t fill = std::uint32_t(background.red) << 16 | std::uint32_t(background.green) << 8 | background.blue;
  NSBitmapImageRep* picture = Picture(AdapterView());
  int ink = 0;
  int outside = 0;
  for (int y = 20; y < 64; ++y)
    for (int x = 30; x < 130; ++x)
    {
      const bool inside = x >= 40 && x < 120 && y >= 30 && y < 54;
      const std::uint32_t pixel = Pixel(picture, x, y);
      if (inside)
        ink += pixel != fill;
      else
        outside += pixel != kRootColor;
    }
  // The corners are background; the glyphs leave ink inside only.
  for (const C2DPoint corner : {C2DPoint(40, 30), C2DPoint(119, 30), C2DPoint(40, 53), C2DPoint(119, 53)})
    EXPECT_EQ(fill, Pixel(picture, corner.x, corner.y));
  EXPECT_GT(ink, 20);
  EXPECT_EQ(0, outside);
  [picture release];
}

} // namespace
} // namespace Tessel::GUI::LightWidgets
