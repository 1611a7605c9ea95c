#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/Objects/CParamInfo.h"
#include "gui/OpenGL/C3DGrid.h"
#include "tests/gui/OpenGL/CGLTest.h"
#include "tests/gui/OpenGL/GLFeedback.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::Testing;
using Tessel::DataModel::Controls::CParamViewerConfig;
using Tessel::DataModel::GUIWidgets::C3DGrid;
using Tessel::DataModel::Objects::CParamInfo;

namespace {

constexpr int kContinuous = 2;

// A grid over three continuous axes 0..1 with their defaults at 0.
struct SGrid
{
  CParamInfo x{kContinuous, 0.0f, 1.0f, 0.0f};
  CParamInfo y{kContinuous, 0.0f, 1.0f, 0.0f};
  CParamInfo z{kContinuous, 0.0f, 1.0f, 0.0f};
  C3DGrid grid{x, y, z};
};

using C3DGridDrawing = CGLTest;

} // namespace

TEST_F(C3DGridDrawing, DrawsThreePlanesOfLinesAnchoredAtTheDefaults)
{
  SGrid g;
  // Three positions on each axis (a step of 0.5); the default of x is its
  // low end, of y its middle, of z (-1..1) its high end.
  g.y.SetDefault(0.5f);
  g.z.SetMin(-1.0f);
  g.z.SetDefault(1.0f);
  for (CParamViewerConfig* config : {&g.grid.GetXConfig(), &g.grid.GetYConfig(), &g.grid.GetZConfig()})
    config->SetPositionsCount(3);
  g.grid.color = {51, 102, 255};
  g.grid.SetOpacity(0.5f);

  const SColor4 color{0.2f, 0.4f, 1.0f, 0.5f};
  std::vector<SVertex> expected;
  const auto line = [&](float x0, float y0, float z0, float x1, float y1, float z1) {
    expected.push_back(At(x0, y0, z0, color));
    expected.push_back(At(x1, y1, z1, color));
  };
  // x lines from the default up to the high end, then below the default.
  for (float x : {0.0f, 0.5f, 1.0f})
  {
    line(x, 0, 1, x, 1, 1);
    line(x, 0.5f, 0, x, 0.5f, 1);
  }
  for (float y : {0.5f, 1.0f, 0.0f})
  {
    line(0, y, 1, 1, y, 1);
    line(0, y, 0, 0, y, 1);
  }
  for (float z : {1.0f, 0.5f, 0.0f})
  {
    line(0, 0, z, 0, 1, z);
    line(0, 0.5f, z, 1, 0.5f, z);
  }

  const std::vector<SPrimitive> drawn = Capture([&] { g.grid.Draw(); });
  EXPECT_EQ(drawn.size(), expected.size() / 2);
  EXPECT_EQ(LineVertices(drawn), expected);
}

TEST_F(C3DGridDrawing, AnAxisWithoutACountShowsElevenPositions)
{
  SGrid g;
  const std::vector<SVertex> vertices = LineVertices(Capture([&] { g.grid.Draw(); }));
  // Per axis 11 positions of two lines: the tenth step, just above the high
  // end after ten additions of 0.1, is kept by the quarter-step margin.
  ASSERT_EQ(vertices.size(), 3u * 11u * 4u);
  for (int axis = 0; axis < 3; ++axis)
  {
    for (int k = 0; k < 11; ++k)
    {
      SCOPED_TRACE("axis " + std::to_string(axis) + ", position " + std::to_string(k));
      const SVertex& v = vertices[(axis * 11 + k) * 4];
      const float along = axis == 0 ? v.x : axis == 1 ? v.y : (v.depth - 0.5f) * 8.0f;
      EXPECT_NEAR(along, 0.1f * static_cast<float>(k), 1e-6f);
    }
  }
}

TEST_F(C3DGridDrawing, DrawsNothingWhenAnyAxisHasOnePositionOrNoNumbers)
{
  const std::function<void(SGrid&)> cases[] = {
    [](SGrid& g) { g.grid.GetXConfig().SetPositionsCount(1); },
    [](SGrid& g) { g.grid.GetYConfig().SetPositionsCount(1); },
    [](SGrid& g) { g.grid.GetZConfig().SetPositionsCount(1); },
    [](SGrid& g) { g.x.SetMin(-INFINITY); },
    [](SGrid& g) { g.z.SetMax(INFINITY); },
  };
  int row = 0;
  for (const auto& prepare : cases)
  {
    SCOPED_TRACE(row++);
    SGrid g;
    prepare(g);
    EXPECT_TRUE(Capture([&] { g.grid.Draw(); }).empty());
  }
}

TEST_F(C3DGridDrawing, LeavesOutAnAxisOfMoreLinesThanItCanDraw)
{
  SGrid g;
  g.grid.GetYConfig().SetPositionsCount(1000001);
  testing::internal::CaptureStderr();
  const std::vector<SPrimitive> drawn = Capture([&] { g.grid.Draw(); });
  EXPECT_NE(testing::internal::GetCapturedStderr().find("3D grid: the y axis"), std::string::npos);
  // The x and z lines, 11 positions each.
  EXPECT_EQ(drawn.size(), 2u * 11u * 2u);
}

TEST(C3DGrid, AMappingChangeRedrawsWhileVisible)
{
  SGrid g;
  int notified = 0;
  CFunctionCommand count([&] { ++notified; });
  g.grid.GetChangedEvent().AddListener(count);
  g.grid.GetZConfig().SetReverse(true);
  EXPECT_EQ(notified, 1);
  g.grid.SetVisible(false);
  notified = 0;
  g.grid.GetXConfig().SetZoom(2.0f);
  g.y.SetMax(4.0f);
  EXPECT_EQ(notified, 0);
  g.grid.GetChangedEvent().RemoveListener(&count);
}
