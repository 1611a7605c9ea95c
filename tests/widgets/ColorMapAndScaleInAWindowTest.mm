#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "datamodel/Objects/CCaptureSurface.h"
#include "tests/widgets/CClickCountingWidget.h"
#include "tests/widgets/CCountedSurfaceFunction.h"
#include "tests/widgets/ColorMapPictures.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIColorScaleViewer.h"
#include "widgets/CGUISurfaceColorMap.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;
using Tessel::Testing::NearColor;

constexpr C2DRectangle kMapRect(20, 20, 100, 50);
constexpr C2DRectangle kScaleRect(20, 90, 100, 10);
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

// A model surface of x, y and z from 0 to 1, shown red (z 0) to blue (z 1)
// by a colour map and by the scale of its z axis below it, as a skin lays
// them out.
struct SColorMapPanel
{
  SColorMapPanel()
  {
    for (Objects::CParamInfo* axis :
         {&surface.GetInfo().GetXInfo(), &surface.GetInfo().GetYInfo(), &surface.GetInfo().GetZInfo()})
    {
      axis->SetType(2);
      axis->SetMax(1.0f);
    }
    SetFunction([](float x, float) { return x; });
    map.GetGraphics()->SetLowColor(CRGBColor(255, 0, 0));
    map.GetGraphics()->SetHighColor(CRGBColor(0, 0, 255));
    map.GetGraphics()->SetSize(C2DSize(kMapRect.width, kMapRect.height));
    map.SetPosition(C2DPoint(kMapRect.x, kMapRect.y));
    scale.GetGraphics()->SetLowColor(CRGBColor(255, 0, 0));
    scale.GetGraphics()->SetHighColor(CRGBColor(0, 0, 255));
    scale.GetGraphics()->SetSize(C2DSize(kScaleRect.width, kScaleRect.height));
    scale.SetPosition(C2DPoint(kScaleRect.x, kScaleRect.y));
  }

  void SetFunction(const std::function<float(float, float)>& function)
  {
    surface.SetValue(Tessel::Testing::CCountedSurfaceFunction(function, &evaluations));
  }

  long long evaluations = 0;
  Objects::CCaptureSurface surface;
  CGUISurfaceColorMap map{surface};
  CGUIColorScaleViewer scale{surface.GetInfo().GetZInfo()};
};

class ColorMapAndScaleInAWindowTest : public Tessel::Testing::CWidgetTest
{
protected:
  // A pixel of the map or of the scale, in its own coordinates.
  std::uint32_t OnMap(int x, int y) { return ShownPixel(kMapRect.x + x, kMapRect.y + y); }
  std::uint32_t OnScale(int x) { return ShownPixel(kScaleRect.x + x, kScaleRect.y + kScaleRect.height / 2); }
};

TEST_F(ColorMapAndScaleInAWindowTest, TheMapFollowsItsSurfaceAndTheScaleItsRange)
{
  SColorMapPanel panel;
  Root().AddChild(&panel.map, false);
  Root().AddChild(&panel.scale, false);
  ASSERT_TRUE(ShowWindow());
  EXPECT_PRED2(NearColor, kRed, OnMap(0, 25));
  EXPECT_PRED2(NearColor, kGreen, OnMap(50, 25));
  EXPECT_PRED2(NearColor, kBlue, OnMap(99, 25));
  EXPECT_PRED2(NearColor, kRed, OnScale(0));
  EXPECT_PRED2(NearColor, kBlue, OnScale(99));

  // A new function of the surface repaints the map alone.
  panel.SetFunction([](float, float y) { return y; });
  EXPECT_PRED2(NearColor, kRed, OnMap(50, 49));
  EXPECT_PRED2(NearColor, kBlue, OnMap(50, 0));
  EXPECT_PRED2(NearColor, kRed, OnScale(0));

  // A wider z range: the map's top is now half way, its scale still runs
  // from the low to the high colour.
  panel.surface.GetInfo().GetZInfo().SetMax(2.0f);
  EXPECT_PRED2(NearColor, kGreen, OnMap(50, 0));
  EXPECT_PRED2(NearColor, kRed, OnScale(0));
  EXPECT_PRED2(NearColor, kBlue, OnScale(99));

  Root().RemoveChild(&panel.scale);
  Root().RemoveChild(&panel.map);
}

TEST_F(ColorMapAndScaleInAWindowTest, BoundToAnotherSurfaceAndInfoTheyShowThose)
{
  // Outlives the panel bound to it.
  Objects::CCaptureSurface other;
  for (Objects::CParamInfo* axis :
       {&other.GetInfo().GetXInfo(), &other.GetInfo().GetYInfo(), &other.GetInfo().GetZInfo()})
  {
    axis->SetType(2);
    axis->SetMax(4.0f);
  }
  long long evaluations = 0;
  other.SetValue(Tessel::Testing::CCountedSurfaceFunction([](float, float) { return 2.0f; }, &evaluations));
  SColorMapPanel panel;
  Root().AddChild(&panel.map, false);
  Root().AddChild(&panel.scale, false);
  ASSERT_TRUE(ShowWindow());
  ASSERT_PRED2(NearColor, kRed, OnMap(0, 25));

  panel.map.GetConnector().Connect(other);
  EXPECT_PRED2(NearColor, kGreen, OnMap(0, 25));
  EXPECT_PRED2(NearColor, kGreen, OnMap(99, 25));
  // Five positions of the other z axis: five bands.
  panel.scale.GetAxis().SetParamInfo(other.GetInfo().GetZInfo());
  panel.scale.GetAxis().SetPositionsCount(5);
  EXPECT_PRED2(NearColor, 0xFFFF00u, OnScale(30));
  EXPECT_PRED2(NearColor, 0x00FFFFu, OnScale(70));

  Root().RemoveChild(&panel.scale);
  Root().RemoveChild(&panel.map);
}

TEST_F(ColorMapAndScaleInAWindowTest, ClicksReachTheWidgetsBelow)
{
  auto* belowMap = new Tessel::Testing::CClickCountingWidget(kMapRect);
  auto* belowScale = new Tessel::Testing::CClickCountingWidget(kScaleRect);
  Root().AddChild(belowMap, true);
  Root().AddChild(belowScale, true);
  SColorMapPanel panel;
  Root().AddChild(&panel.map, false);
  Root().AddChild(&panel.scale, false);
  ASSERT_TRUE(ShowWindow());
  // Both are drawn over what lies below them.
  ASSERT_PRED2(NearColor, kRed, OnMap(0, 25));
  ASSERT_PRED2(NearColor, kRed, OnScale(0));

  for (const C2DRectangle& rect : {kMapRect, kScaleRect})
  {
    Mouse(NSLeftMouseDown, rect.x + 5, rect.y + 5);
    Mouse(NSLeftMouseUp, rect.x + 5, rect.y + 5);
  }
  EXPECT_EQ(1, belowMap->clicks);
  EXPECT_EQ(1, belowScale->clicks);
  Root().RemoveChild(&panel.scale);
  Root().RemoveChild(&panel.map);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
