/*
 * Checks the published parameters that expose a curve graph's zoom overhang and its two switches.
 * SCurveGraph supplies the viewer and the drawer, and a parameter made from one of them is driven
 * from either end: zooming or resizing the graph must show in the parameter, and writing a switch
 * must show in the graph. Counters and the redraw recorder are attached after the set-up, so they
 * see just the changes under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/graphics/CRecordingDrawers.h"
#include "tests/widgets/CurveGraphFixture.h"
#include "tests/support/SNotificationCount.h"
#include "tests/widgets/ValueText.h"
#include "widgets/CurveGraphPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DSize;
using Tessel::Testing::SCurveGraph;

using Tessel::Testing::TextOf;

TEST(CurveGraphPublishedParams, ExtraPixelsReadTheDrawerAndChangeWithZoomAndSize)
{
  SCurveGraph graph(100, 40, [](float x) { return x; });
  const auto x = CurveGraphPublishedParams::MakeXExtraPixels(graph.graphics, "graph.x_extra_pixels");
  const auto y = CurveGraphPublishedParams::MakeYExtraPixels(graph.graphics, "graph.y_extra_pixels");
  EXPECT_EQ(std::string("graph.x_extra_pixels"), x->GetInfo().GetName());
  EXPECT_EQ(0.0f, x->GetInfo().GetMin());
  EXPECT_EQ(1, x->GetInfo().GetType()) << "whole pixels";
  EXPECT_EQ(0.0f, x->GetValue());
  // Both totals are three for the three changes below, although two of them zoom a single axis: a
  // zoom is expected to be announced for x and y alike.
  Tessel::Testing::SNotificationCount xChanges(x->GetValueChangedEvent());
  Tessel::Testing::SNotificationCount yChanges(y->GetValueChangedEvent());

  // The extra pixels are size x (zoom - 1): 100 x 3 = 300 across, then 40 x 1 = 40 down. Both
  // zooms stay in force through the resize, so 10 x 10 gives 30 and 10.
  graph.viewer.GetXConfigMutable().SetZoom(4.0f);
  EXPECT_EQ(300.0f, x->GetValue());
  graph.viewer.GetYConfigMutable().SetZoom(2.0f);
  EXPECT_EQ(40.0f, y->GetValue());
  graph.graphics.SetSize(C2DSize(10, 10));
  EXPECT_EQ(30.0f, x->GetValue());
  EXPECT_EQ(10.0f, y->GetValue());
  EXPECT_EQ(3, xChanges.count);
  EXPECT_EQ(3, yChanges.count);
}

TEST(CurveGraphPublishedParams, AntiAliasAndOrientationSwitchesReadAndWriteAndRedraw)
{
  SCurveGraph graph(30, 20, [](float x) { return x; });
  // Set before the parameter is made, because the table expects 1 as its default as well as its
  // value.
  graph.graphics.SetAntiAlias(true);
  Tessel::Testing::CRedrawRecorder redraws;
  graph.graphics.GetRedrawEvent().AddListener(redraws);
  const auto antiAlias = CurveGraphPublishedParams::MakeAntiAlias(graph.graphics, "graph.anti_alias");
  const auto orientation = CurveGraphPublishedParams::MakeOrientation(graph.viewer, "graph.orientation");

  struct SCase
  {
    const char* name;
    CurveGraphPublishedParams::ParamWrapper& param;
    std::function<bool()> property;
    const char* off;
    const char* on;
    bool initially;
  };
  const SCase cases[] = {
    {"anti-alias", *antiAlias, [&] { return graph.graphics.GetAntiAlias(); }, "Off", "On", true},
    {"orientation", *orientation, [&] { return graph.viewer.IsVertical(); }, "horizontal", "vertical", false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Objects::IConstParamInfo& info = c.param.GetInfo();
    EXPECT_EQ(0, info.GetType());
    EXPECT_EQ(c.off, Tessel::Testing::TextOf(info, 0.0f));
    EXPECT_EQ(c.on, Tessel::Testing::TextOf(info, 1.0f));
    EXPECT_EQ(c.initially ? 1.0f : 0.0f, info.GetDefault());
    EXPECT_EQ(c.initially ? 1.0f : 0.0f, c.param.GetValue());

    Tessel::Testing::SNotificationCount changes(c.param.GetValueChangedEvent());
    // Drops the requests of the previous case, which would otherwise satisfy the check below even
    // if this write asked for no redraw.
    redraws.requests.clear();
    c.param.SetValue(c.initially ? 0.0f : 1.0f);
    EXPECT_EQ(!c.initially, c.property());
    EXPECT_EQ(c.initially ? 0.0f : 1.0f, c.param.GetValue());
    EXPECT_FALSE(redraws.requests.empty());
    EXPECT_GE(changes.count, 1);
  }
  // Written back from the model, each property draws the other way again.
  orientation->SetValue(0.0f);
  // A switch takes 0.5 as on.
  antiAlias->SetValue(0.5f);
  EXPECT_FALSE(graph.viewer.IsVertical());
  EXPECT_TRUE(graph.graphics.GetAntiAlias());
  // The recorder is declared after the graph and so destroyed before it; it is detached while both
  // exist.
  graph.graphics.GetRedrawEvent().RemoveListener(&redraws);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
