#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "datamodel/Objects/CCaptureCurve.h"
#include "tests/widgets/CurveGraphFixture.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUICurveGridViewer.h"
#include "widgets/CGUICurveViewer.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;

// A 101 x 101 grid at (20, 20) with 5 positions on each axis from 0, and
// over it a curve graph of the same curve: grid lines every 25 pixels, the
// vertical origin line on the left edge.
constexpr C2DRectangle kArea(20, 20, 101, 101);
constexpr std::uint32_t kLine = 0xFF0000;
constexpr std::uint32_t kOrigin = 0x0000FF;
constexpr std::uint32_t kGridInk = 0xFFFFFF;

class GridUnderACurveGraphInAWindowTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    for (Objects::CParamInfo* axis : {&curve.GetInfo().GetXInfo(), &curve.GetInfo().GetYInfo()})
    {
      axis->SetType(2);
      axis->SetMax(1.0f);
    }
    curve.SetValue(Tessel::Testing::CFunctionOf([](float) { return 0.5f; }));
    grid = new CGUICurveGridViewer(curve);
    grid->GetViewer().GetXConfigMutable().SetPositionsCount(5);
    grid->GetViewer().GetYConfigMutable().SetPositionsCount(5);
    grid->GetGraphics()->SetColor(CRGBColor(0xFF, 0, 0));
    grid->GetGraphics()->SetOriginColor(CRGBColor(0, 0, 0xFF));
    graph = new CGUICurveViewer(curve);
    graph->GetGraphics()->SetColor(CRGBColor(0xFF, 0xFF, 0xFF));
    for (GUI::CLightWidget* widget : {static_cast<GUI::CLightWidget*>(grid), static_cast<GUI::CLightWidget*>(graph)})
    {
      widget->SetSize(C2DSize(kArea.width, kArea.height));
      widget->SetPosition(C2DPoint(kArea.x, kArea.y));
      Root().AddChild(widget, true);
    }
  }

  // One letter a column of the area along one of its rows: 'l' a grid line,
  // 'o' the origin line, 'c' the curve, '.' the root, '?' anything else.
  std::string Row(int y)
  {
    NSBitmapImageRep* picture = ShownPicture();
    std::string row;
    for (int x = 0; x < kArea.width; ++x)
    {
      const std::uint32_t pixel = Pixel(picture, kArea.x + x, kArea.y + y);
      row += pixel == kLine ? 'l' : pixel == kOrigin ? 'o' : pixel == kGridInk ? 'c' : pixel == kRootColor ? '.' : '?';
    }
    [picture release];
    return row;
  }

  static std::string Expected(char fill, std::initializer_list<std::pair<int, char>> marks)
  {
    std::string row(kArea.width, fill);
    for (const auto& mark : marks)
      row[static_cast<std::size_t>(mark.first)] = mark.second;
    return row;
  }

  // Outlives the widgets, which the root owns until TearDown.
  Objects::CCaptureCurve curve;
  CGUICurveGridViewer* grid = nullptr;
  CGUICurveViewer* graph = nullptr;
};

TEST_F(GridUnderACurveGraphInAWindowTest, TheCurveLiesOverItsGridWhichFollowsTheAxes)
{
  EXPECT_FALSE(grid->IsHitTestEnabled());
  ASSERT_TRUE(ShowWindow());
  EXPECT_EQ(Expected('.', {{0, 'o'}, {25, 'l'}, {50, 'l'}, {75, 'l'}, {100, 'l'}}), Row(10));
  EXPECT_EQ(Expected('l', {{0, 'o'}}), Row(25)) << "a horizontal grid line under the vertical origin";
  EXPECT_EQ(std::string(kArea.width, 'c'), Row(50)) << "the curve over the middle grid line";

  // Zoomed twice, the x axis shows 3 positions: lines every 50 pixels.
  grid->GetViewer().GetXConfigMutable().SetZoom(2.0f);
  EXPECT_EQ(Expected('.', {{0, 'o'}, {50, 'l'}, {100, 'l'}}), Row(10));
  EXPECT_EQ(std::string(kArea.width, 'c'), Row(50));
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
