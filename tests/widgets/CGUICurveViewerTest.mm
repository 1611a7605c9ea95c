#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "datamodel/Objects/CCaptureCurve.h"
#include "tests/widgets/CurveGraphFixture.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUICurveViewer.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Tessel::Testing::CFunctionOf;

// A 100 x 51 graph at (20, 20): a curve at position p lies on root row
// 20 + 50 - 50 p.
constexpr C2DRectangle kGraph(20, 20, 100, 51);
constexpr std::uint32_t kInk = 0xFFFFFF;

// A model curve over continuous axes 0..1.
struct SModelCurve
{
  explicit SModelCurve(float value)
  {
    for (Objects::CParamInfo* axis : {&curve.GetInfo().GetXInfo(), &curve.GetInfo().GetYInfo()})
    {
      axis->SetType(2);
      axis->SetMax(1.0f);
    }
    Set(value);
  }
  void Set(float value) { curve.SetValue(CFunctionOf([value](float) { return value; })); }

  Objects::CCaptureCurve curve;
};

class CGUICurveViewerTest : public Tessel::Testing::CWidgetTest
{
protected:
  CGUICurveViewer* AddGraph(SModelCurve& shown)
  {
    auto* graph = new CGUICurveViewer(shown.curve);
    graph->GetGraphics()->SetColor(Graphics::CRGBColor(0xFF, 0xFF, 0xFF));
    graph->SetSize(C2DSize(kGraph.width, kGraph.height));
    graph->SetPosition(C2DPoint(kGraph.x, kGraph.y));
    Root().AddChild(graph, true);
    return graph;
  }

  // The root rows inside the graph on which its middle column is inked.
  std::vector<int> InkedRows()
  {
    NSBitmapImageRep* picture = ShownPicture();
    std::vector<int> rows;
    for (int y = kGraph.y - 1; y <= kGraph.y + kGraph.height; ++y)
      if (Pixel(picture, kGraph.x + kGraph.width / 2, y) == kInk)
        rows.push_back(y);
    [picture release];
    return rows;
  }

  // They outlive the graphs, which go in TearDown.
  SModelCurve first{0.5f};
  SModelCurve second{0.2f};
};

TEST_F(CGUICurveViewerTest, RedrawsWhenItsModelCurveChangesOrIsReplaced)
{
  CGUICurveViewer* graph = AddGraph(first);
  EXPECT_FALSE(graph->IsHitTestEnabled());
  ASSERT_TRUE(ShowWindow());
  EXPECT_EQ(std::vector<int>{45}, InkedRows());

  // The model changes the curve: only the new row shows.
  first.Set(0.8f);
  EXPECT_EQ(std::vector<int>{30}, InkedRows());

  // The skin binds the graph to another curve.
  graph->GetConnector().Connect(second.curve);
  EXPECT_EQ(std::vector<int>{60}, InkedRows());
  first.Set(0.0f);
  EXPECT_EQ(std::vector<int>{60}, InkedRows());

  // Turned vertical, the graph is a column at 0.2 of its width.
  graph->GetViewer().SetVertical(true);
  EXPECT_TRUE(InkedRows().empty());
  NSBitmapImageRep* picture = ShownPicture();
  EXPECT_EQ(kInk, Pixel(picture, kGraph.x + 20, kGraph.y + 25));
  EXPECT_EQ(kRootColor, Pixel(picture, kGraph.x + 21, kGraph.y + 25));
  [picture release];
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
