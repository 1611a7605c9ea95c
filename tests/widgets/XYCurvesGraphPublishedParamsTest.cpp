/*
 * Checks the parameter objects that publish an XY curve graph's properties, against a real graph
 * drawn from two identity curves. One test changes the viewers' zoom and the graph's size and
 * expects the read-only pixel counts to follow. The other writes through each parameter and looks
 * for the value in the graph itself, a redraw request and one change notification. Its cases share
 * one graph and one redraw recorder, so the recorder is emptied before each write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/graphics/CRecordingDrawers.h"
#include "tests/widgets/ValueText.h"
#include "tests/support/SNotificationCount.h"
#include "tests/widgets/XYCurvesGraphFixture.h"
#include "widgets/XYCurvesGraphPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DSize;
using Tessel::Testing::SXYCurvesGraph;
namespace Published = XYCurvesGraphPublishedParams;

const std::function<float(float)> kPublishedIdentity = [](float t) { return t; };

TEST(XYCurvesGraphPublishedParams, ExtraPixelsReadEachValueAxisZoomAndChangeWithItAndTheSize)
{
  SXYCurvesGraph graph(100, 40, kPublishedIdentity, kPublishedIdentity);
  const auto x = Published::MakeXExtraPixels(graph.graphics, "xy.x_extra_pixels");
  const auto y = Published::MakeYExtraPixels(graph.graphics, "xy.y_extra_pixels");
  EXPECT_EQ(std::string("xy.y_extra_pixels"), y->GetInfo().GetName());
  EXPECT_EQ(0.0f, x->GetValue());
  Tessel::Testing::SNotificationCount xChanges(x->GetValueChangedEvent());

  graph.xViewer.GetYConfigMutable().SetZoom(4.0f);
  // The x curve's values run across the graph, so its viewer's y zoom acts on the width: 100 * (4
  // - 1) = 300 pixels lie beyond the visible part.
  EXPECT_EQ(300.0f, x->GetValue());
  graph.yViewer.GetYConfigMutable().SetZoom(2.0f);
  EXPECT_EQ(40.0f, y->GetValue());
  graph.graphics.SetSize(C2DSize(10, 10));
  // Both zooms outlast the resize: 10 * (4 - 1) = 30 across and 10 * (2 - 1) = 10 down.
  EXPECT_EQ(30.0f, x->GetValue());
  EXPECT_EQ(10.0f, y->GetValue());
  // One notification for each of the three steps above, though x's value moved only twice (0 to
  // 300 to 30): a notification does not imply a new value.
  EXPECT_EQ(3, xChanges.count);
}

TEST(XYCurvesGraphPublishedParams, ReadWritePropertiesReadWriteAndRedrawTheGraph)
{
  SXYCurvesGraph graph(30, 20, kPublishedIdentity, kPublishedIdentity);
  Tessel::Testing::CRedrawRecorder redraws;
  graph.graphics.GetRedrawEvent().AddListener(redraws);
  const auto antiAlias = Published::MakeAntiAlias(graph.graphics, "xy.anti_alias");
  const auto style = Published::MakeGraphStyle(graph.graphics, "xy.graph_style");
  const auto positions = Published::MakePositionsCount(graph.graphics, "xy.positions_count");

  struct SCase
  {
    const char* name;
    Published::ParamWrapper& param;
    // Reads the graph directly, so a parameter that merely remembered what was written to it would
    // fail.
    std::function<float()> property;
    int type;
    float max;
    const char* first; // the texts of 0 and 1, or null
    const char* second;
    float initially;
    float written;
  };
  const SCase cases[] = {
    {"anti-alias", *antiAlias, [&] { return float(graph.graphics.GetAntiAlias()); }, 0, 1.0f, "Off", "On", 0, 1},
    {"graph style", *style, [&] { return float(graph.graphics.GetGraphStyle()); }, 1, 1.0f, "Dots", "Curve", 0, 1},
    {"positions count", *positions, [&] { return float(graph.graphics.GetPositionsCount()); }, 1,
     float(CXYCurvesGraphics::kMaxPositionsCount), nullptr, nullptr, 1024, 300},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Objects::IConstParamInfo& info = c.param.GetInfo();
    EXPECT_EQ(c.type, info.GetType());
    EXPECT_EQ(0.0f, info.GetMin());
    EXPECT_EQ(c.max, info.GetMax());
    EXPECT_EQ(c.initially, info.GetDefault());
    EXPECT_EQ(c.initially, c.param.GetValue());
    if (c.first)
    {
      EXPECT_EQ(c.first, Tessel::Testing::TextOf(info, 0.0f));
      EXPECT_EQ(c.second, Tessel::Testing::TextOf(info, 1.0f));
    }

    Tessel::Testing::SNotificationCount changes(c.param.GetValueChangedEvent());
    // Drops requests left by earlier cases, so that a redraw found below comes from this write.
    redraws.requests.clear();
    c.param.SetValue(c.written);
    EXPECT_EQ(c.written, c.property());
    EXPECT_EQ(c.written, c.param.GetValue());
    EXPECT_FALSE(redraws.requests.empty());
    EXPECT_EQ(1, changes.count);
  }

  // Written from the model: a fraction truncates, a count beyond the
  // ceiling is stored as the ceiling, an unknown style is dots.
  positions->SetValue(1e9f);
  EXPECT_EQ(float(CXYCurvesGraphics::kMaxPositionsCount), positions->GetValue());
  positions->SetValue(99.9f);
  EXPECT_EQ(99, graph.graphics.GetPositionsCount());
  style->SetValue(5.0f);
  EXPECT_EQ(CXYCurvesGraphics::kDots, graph.graphics.GetGraphStyle());
  antiAlias->SetValue(0.0f);
  EXPECT_FALSE(graph.graphics.GetAntiAlias());
  // The recorder is declared after the graph and so destroyed before it; it must leave the graph's
  // event while it still exists.
  graph.graphics.GetRedrawEvent().RemoveListener(&redraws);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
