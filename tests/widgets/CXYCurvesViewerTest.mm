#include <gtest/gtest.h>

#include <cstdint>

#include "tests/widgets/CurveGraphFixture.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CXYCurvesViewer.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Tessel::Testing::SUnitCurve;

// A 101 x 51 graph at (20, 20): the point (x, y) of two unit positions lies
// on root pixel (20 + 100 x, 70 - 50 y).
constexpr C2DRectangle kViewerGraph(20, 20, 101, 51);
constexpr std::uint32_t kViewerInk = 0xFFFFFF;

class CXYCurvesViewerTest : public Tessel::Testing::CWidgetTest
{
protected:
  bool Inked(float x, float y)
  {
    return ShownPixel(kViewerGraph.x + static_cast<int>(100 * x), kViewerGraph.y + 50 - static_cast<int>(50 * y)) == kViewerInk;
  }

  // They outlive the graph, which goes in TearDown.
  SUnitCurve identity{[](float t) { return t; }};
  SUnitCurve other{[](float t) { return 1.0f - t; }};
};

TEST_F(CXYCurvesViewerTest, PlotsTheTwoCurvesAgainstEachOtherAndFollowsThemAndTheirBinding)
{
  auto* graph = new CXYCurvesViewer(identity.curve, identity.curve);
  EXPECT_FALSE(graph->IsHitTestEnabled());
  graph->GetGraphics()->SetColor(Graphics::CRGBColor(0xFF, 0xFF, 0xFF));
  graph->SetSize(C2DSize(kViewerGraph.width, kViewerGraph.height));
  graph->SetPosition(C2DPoint(kViewerGraph.x, kViewerGraph.y));
  Root().AddChild(graph, true);
  ASSERT_TRUE(ShowWindow());
  // The rising diagonal, corner to corner.
  EXPECT_TRUE(Inked(0.0f, 0.0f));
  EXPECT_TRUE(Inked(0.5f, 0.5f));
  EXPECT_TRUE(Inked(1.0f, 1.0f));
  EXPECT_FALSE(Inked(0.0f, 1.0f));

  // The skin binds the y viewer to another curve: the falling diagonal.
  graph->GetYConnector().Connect(other.curve);
  EXPECT_TRUE(Inked(0.0f, 1.0f));
  EXPECT_TRUE(Inked(1.0f, 0.0f));
  EXPECT_FALSE(Inked(0.0f, 0.0f));

  // The model changes the x curve: every point on one column.
  identity.Set([](float) { return 0.25f; });
  EXPECT_TRUE(Inked(0.25f, 0.0f));
  EXPECT_TRUE(Inked(0.25f, 1.0f));
  EXPECT_FALSE(Inked(0.0f, 1.0f));
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
