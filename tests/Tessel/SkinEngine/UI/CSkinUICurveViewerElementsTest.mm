#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "tests/Tessel/SkinEngine/UI/CGraphWindowTest.h"

namespace Tessel::SkinEngine {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;

// Curve and surface viewers of a skin loaded into a skin window.
class CSkinUICurveViewerElementsInAWindowTest : public Testing::CGraphWindowTest
{
protected:
  // The element over a black picture of its size, named by that size.
  std::string OnBlack(const std::string& element, int width, int height)
  {
    const std::string name = "under" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    return "<LAYER_STACK>" + Under(name.c_str(), width, height) + element + "</LAYER_STACK>";
  }
};

TEST_F(CSkinUICurveViewerElementsInAWindowTest, AnXYCurvesGraphDrawsItsTwoModelCurvesInsideItsRectangle)
{
  // Curves nothing else names: the pre-parse declares them for the graph.
  // x(t) = t and y(t) = 1 - t: a diagonal from the top-left corner down.
  Build(R"(<FORMULA_CURVE id="across" formula="x" x_max="1" y_max="1"/>
           <FORMULA_CURVE id="down" formula="1-x" x_max="1" y_max="1"/>
           <PARAM id="shown" min="0" max="100000"/><PARAM_LINK from="plot.positions_count" to="shown"/>)",
        OnBlack(R"(<XY_CURVES_GRAPH id="plot" x_curve_id="across" y_curve_id="down" color="#FF0000"
                                    graph_style="curve" anti_alias="false" width="100" height="50"/>)",
                100, 50));
  const CPicture picture = Snapshot();
  const SExtent area = Drawn(picture);
  ASSERT_EQ(area.Width(), 100);
  ASSERT_EQ(area.Height(), 50);
  const SExtent plot = ExtentOf(picture, [](std::uint32_t pixel) { return pixel == kRed; });
  EXPECT_EQ(plot.left, area.left);
  EXPECT_EQ(plot.right, area.right);
  EXPECT_EQ(plot.top, area.top);
  EXPECT_EQ(plot.bottom, area.bottom);
  EXPECT_EQ(picture.Pixel(area.left, area.top), kRed);
  EXPECT_EQ(picture.Pixel(area.right, area.bottom), kRed);
  EXPECT_NE(picture.Pixel(area.left, area.bottom), kRed);
  EXPECT_GE(plot.count, 100);
  EXPECT_LT(plot.count, 200) << "one line";
  EXPECT_EQ(Value("shown"), 1024.0f);

  // The published count, written through the model, redraws it: too few
  // points draw nothing.
  Set("plot.positions_count", 1.0f);
  const CPicture redrawn = Redrawn();
  EXPECT_EQ(ExtentOf(redrawn, [](std::uint32_t pixel) { return pixel == kRed; }).count, 0);
  EXPECT_EQ(Drawn(redrawn).count, area.count);
  EXPECT_EQ(Value("shown"), 1.0f);
}

TEST_F(CSkinUICurveViewerElementsInAWindowTest, AColorMapOfAConstantSurfaceShowsOneColourBetweenItsEnds)
{
  Build(R"(<FORMULA_SURFACE id="flat" formula="0.5" x_max="1" y_max="1" z_max="1"/>)",
        R"(<SURFACE_COLORMAP_2DPLOT surface_id="flat" low_color="#FF0000" high_color="#FFFF00" width="60" height="40"/>)");
  const CPicture picture = Snapshot();
  const SExtent area = Drawn(picture);
  ASSERT_EQ(area.Width(), 60);
  ASSERT_EQ(area.Height(), 40);
  std::set<std::uint32_t> colors;
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x)
      colors.insert(picture.Pixel(x, y));
  ASSERT_EQ(colors.size(), 1u);
  // Half way along the hues from red to yellow: orange.
  const std::uint32_t color = *colors.begin();
  EXPECT_EQ(color & 0xFF00FF, kRed);
  EXPECT_GT(color & 0x00FF00, 0x002000u);
  EXPECT_LT(color & 0x00FF00, 0x00E000u);
}

TEST_F(CSkinUICurveViewerElementsInAWindowTest, CurveScalesShowTheirLabelsInsideTheirRectangles)
{
  struct SCase
  {
    const char* element;
    int width;
    int height;
  };
  const SCase cases[] = {{"CURVE_XSCALE", 160, 24}, {"CURVE_YSCALE", 40, 120}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.element);
    Build(R"(<FORMULA_CURVE id="ramp" formula="x" x_max="10" y_max="10"/>)",
          OnBlack("<" + std::string(c.element) +
                    R"( curve_id="ramp" x_positions_count="3" y_positions_count="3" color="#FFFFFF" width=")" +
                    std::to_string(c.width) + R"(" height=")" + std::to_string(c.height) + R"("/>)",
                  c.width, c.height));
    const CPicture picture = Snapshot();
    // Labels that spilled out of the rectangle would widen what is drawn.
    const SExtent area = Drawn(picture);
    EXPECT_EQ(area.Width(), c.width);
    EXPECT_EQ(area.Height(), c.height);
    const SExtent ink = ExtentOf(picture, [](std::uint32_t pixel) { return pixel != kBackground && pixel != kUnder; });
    EXPECT_GT(ink.count, 0);
    EXPECT_LT(ink.count, area.count / 2);
    // Three labels, spread along the scale's axis.
    if (c.width > c.height)
      EXPECT_GT(ink.Width(), c.width / 2);
    else
      EXPECT_GT(ink.Height(), c.height / 2);
  }
}

} // namespace
} // namespace Tessel::SkinEngine
