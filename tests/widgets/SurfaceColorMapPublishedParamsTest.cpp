/*
 * Checks that the parameters publishing a surface colour map's extra pixels follow the viewer's
 * zooms and the drawer's size. The test changes the viewer or the drawer, then reads both
 * parameters and counts their notifications.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/Controls/CSurfaceViewer.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "tests/support/CFunctionCommand.h"
#include "widgets/CGUISurfaceColorMapDrawer.h"
#include "widgets/SurfaceColorMapPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DSize;

TEST(SurfaceColorMapPublishedParams, ExtraPixelsReadTheDrawerAndAnnounceZoomsAndResizes)
{
  Objects::CCaptureSurface surface;
  Controls::CSurfaceViewer viewer(surface);
  CGUISurfaceColorMapDrawer drawer(viewer);
  drawer.SetSize(C2DSize(100, 40));
  const auto x = SurfaceColorMapPublishedParams::MakeXExtraPixels(drawer, "map.x_extra_pixels");
  const auto y = SurfaceColorMapPublishedParams::MakeYExtraPixels(drawer, "map.y_extra_pixels");
  EXPECT_EQ(std::string("map.x_extra_pixels"), x->GetInfo().GetName());
  EXPECT_EQ(std::string("map.y_extra_pixels"), y->GetInfo().GetName());
  EXPECT_EQ(0.0f, y->GetInfo().GetMin());
  EXPECT_EQ(2147483648.0f, y->GetInfo().GetMax());
  int changes = 0;
  // One counter listens to both parameters, so the 2 expected after each action stands for one
  // notification from x and one from y.
  Tessel::Testing::CFunctionCommand counter([&] { ++changes; });
  x->GetValueChangedEvent().AddListener(&counter);
  y->GetValueChangedEvent().AddListener(&counter);

  // The rows build on each other and must run in this order. From 100 x 40, zoom 4 gives 100 x (4
  // - 1) = 300 and zoom 2 gives 40 x (2 - 1) = 40; the resize keeps both zooms, hence 30 and 10.
  const struct
  {
    const char* what;
    std::function<void()> action;
    float x;
    float y;
  } rows[] = {
    {"x zoom 4", [&] { viewer.GetXConfigMutable().SetZoom(4.0f); }, 300.0f, 0.0f},
    {"y zoom 2", [&] { viewer.GetYConfigMutable().SetZoom(2.0f); }, 300.0f, 40.0f},
    {"a resize", [&] { drawer.SetSize(C2DSize(10, 10)); }, 30.0f, 10.0f},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.what);
    changes = 0;
    row.action();
    // Either value may have changed: both announce it.
    EXPECT_EQ(2, changes);
    EXPECT_EQ(row.x, x->GetValue());
    EXPECT_EQ(row.y, y->GetValue());
  }
  // The counter is destroyed before the parameters, being declared after them, so it leaves both
  // events first.
  x->GetValueChangedEvent().RemoveListener(&counter);
  y->GetValueChangedEvent().RemoveListener(&counter);
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
