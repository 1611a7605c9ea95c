#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "tests/Tessel/SkinEngine/UI/CGraphWindowTest.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::SkinEngine {
namespace {

constexpr std::uint32_t kGraphRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

using CSkinUIGraphElementsInAWindowTest = Testing::CGraphWindowTest;

TEST_F(CSkinUIGraphElementsInAWindowTest, ACurveGraphDrawsItsModelCurveInsideItsRectangleAndFollowsItsParam)
{
  Build(R"(<PARAM id="level" min="0" max="1" default="0.5"/>
           <FORMULA_CURVE id="flat" formula="level" x_max="1" y_max="1"/>)",
        "<LAYER_STACK>" + Under("under.png", 100, 50) +
          R"(<CURVE_GRAPH curve_id="flat" color="#FF0000" anti_alias="false" width="100" height="50"/></LAYER_STACK>)");
  const CPicture picture = Snapshot();
  const SExtent area = ExtentOf(picture, [](std::uint32_t pixel) { return pixel != kBackground; });
  ASSERT_EQ(area.Width(), 100);
  ASSERT_EQ(area.Height(), 50);
  // A flat curve: one row of the graph's width, at its level.
  SExtent curve = ExtentOf(picture, [](std::uint32_t pixel) { return pixel == kGraphRed; });
  EXPECT_EQ(curve.left, area.left);
  EXPECT_EQ(curve.right, area.right);
  EXPECT_EQ(curve.Height(), 1);
  EXPECT_NEAR(curve.top - area.top, 24.5, 1.0);

  IParamObject* level = Find<IParamObject>("level");
  ASSERT_NE(level, nullptr);
  level->SetValue(0.25f);
  const CPicture redrawn = Redrawn();
  curve = ExtentOf(redrawn, [](std::uint32_t pixel) { return pixel == kGraphRed; });
  EXPECT_EQ(curve.Width(), 100);
  EXPECT_EQ(curve.Height(), 1);
  EXPECT_NEAR(curve.top - area.top, 36.75, 1.0);
  EXPECT_EQ(ExtentOf(redrawn, [](std::uint32_t pixel) { return pixel != kBackground; }).count, area.count)
    << "nothing drawn outside the graph";
}

TEST_F(CSkinUIGraphElementsInAWindowTest, AGridOverTwoParamsInfosDrawsItsLinesInItsColours)
{
  // Five positions on each axis, their defaults at 0: lines every 25
  // pixels, the origins on the left and bottom edges.
  Build(R"(<PARAM id="across" type="integer" min="0" max="4"/><PARAM id="up" type="integer" min="0" max="4"/>)",
        "<LAYER_STACK>" + Under("under.png", 101, 101) +
          R"(<GRID x_param_info_id="across.info" y_param_info_id="up.info" color="#00FF00" origin_color="#0000FF"
                   width="101" height="101"/></LAYER_STACK>)");
  const CPicture picture = Snapshot();
  const SExtent area = ExtentOf(picture, [](std::uint32_t pixel) { return pixel != kBackground; });
  ASSERT_EQ(area.Width(), 101);
  ASSERT_EQ(area.Height(), 101);
  // Along the middle of a cell: the vertical lines; up its middle: the
  // horizontal ones.
  std::string across;
  std::string up;
  for (int i = 0; i < 101; i += 25)
  {
    const auto letter = [](std::uint32_t pixel) {
      return pixel == kGreen ? 'l' : pixel == kBlue ? 'o' : pixel == kUnder ? '.' : '?';
    };
    across += letter(picture.Pixel(area.left + i, area.top + 12));
    up += letter(picture.Pixel(area.left + 12, area.bottom - i));
  }
  EXPECT_EQ(across, "ollll");
  EXPECT_EQ(up, "ollll");
}

TEST_F(CSkinUIGraphElementsInAWindowTest, AHorizontalRulerShowsItsLabelsInsideItsRectangleAsHighAsTheyNeed)
{
  // The ruler between two bars of its width: its rectangle is the rows
  // between them.
  WriteColorPicture("above.png", 160, 10, kBlue);
  WriteColorPicture("below.png", 160, 10, kGreen);
  Build(R"(<PARAM id="range" min="0" max="10"/>)",
        R"(<IMAGE_ACTION_BUTTON image="above.png"/>
           <RULER param_info_id="range.info" positions_count="3" color="#FFFFFF" width="160" font_size="14"/>
           <IMAGE_ACTION_BUTTON image="below.png"/>)");
  const CPicture picture = Snapshot();
  const SExtent above = ExtentOf(picture, [](std::uint32_t pixel) { return pixel == kBlue; });
  const SExtent below = ExtentOf(picture, [](std::uint32_t pixel) { return pixel == kGreen; });
  ASSERT_EQ(above.Width(), 160);
  ASSERT_EQ(below.Width(), 160);
  const SExtent ink = ExtentOf(picture, [](std::uint32_t pixel) {
    return pixel != kBackground && pixel != kBlue && pixel != kGreen;
  });
  ASSERT_GT(ink.count, 0);
  const int rulerHeight = below.top - above.bottom - 1;
  EXPECT_GT(ink.top, above.bottom);
  EXPECT_LT(ink.bottom, below.top);
  EXPECT_GE(ink.left, above.left);
  EXPECT_LE(ink.right, above.right);
  // A label is a line of text: its ink fills most of it, and a larger
  // font would need more.
  EXPECT_GE(ink.Height() * 2, rulerHeight) << "no room beyond what the labels need";
  EXPECT_GT(rulerHeight, 0);
}

TEST_F(CSkinUIGraphElementsInAWindowTest, WritingTheGraphsZoomChangesItsExtraPixelsAndTellsTheirReaders)
{
  Build(R"(<PARAM id="zoom" min="1" max="10" default="1"/><PARAM id="extra" min="0" max="100000"/>
           <PARAM_LINK from="zoom" to="graph.x_zoom"/><PARAM_LINK from="graph.x_extra_pixels" to="extra"/>)",
        R"(<CURVE_GRAPH id="graph" width="100" height="50"/>)");
  IParamObject* zoom = Find<IParamObject>("zoom");
  IConstParamObject* extraPixels = Find<IConstParamObject>("graph.x_extra_pixels");
  IParamObject* extra = Find<IParamObject>("extra");
  ASSERT_TRUE(zoom && extraPixels && extra);
  EXPECT_EQ(extraPixels->GetValue(), 0.0f);
  int told = 0;
  Tessel::Testing::CFunctionCommand count([&told] { ++told; });
  extraPixels->GetValueChangedEvent().AddListener(&count);

  zoom->SetValue(3.0f);
  EXPECT_EQ(extraPixels->GetValue(), 200.0f) << "(zoom - 1) x width";
  EXPECT_EQ(extra->GetValue(), 200.0f);
  EXPECT_GE(told, 1);
  extraPixels->GetValueChangedEvent().RemoveListener(&count);
}

} // namespace
} // namespace Tessel::SkinEngine
