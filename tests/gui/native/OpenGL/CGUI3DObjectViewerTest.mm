#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/Objects/CParamInfo.h"
#include "gui/OpenGL/C3DGrid.h"
#include "gui/native/OpenGL/CGUI3DObjectViewer.h"
#include "tests/gui/native/OpenGL/COpenGLWindowTest.h"

namespace Tessel::GUI::OpenGL {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::Objects::CParamInfo;

constexpr int kWidth = 100;
constexpr int kHeight = 80;

// Counts its draws and logs its destruction.
class CCountingObject : public C3DObjectBase
{
public:
  explicit CCountingObject(std::string* log = nullptr) : m_log(log) {}
  ~CCountingObject() override
  {
    if (m_log != nullptr)
      *m_log += "deleted ";
  }
  void DrawObject() override { ++draws; }

  int draws = 0;

private:
  std::string* m_log;
};

// The viewer with its redraw requests counted; each paint leaves the
// picture and the matrices it was drawn with.
class CProbeViewer : public CGUI3DObjectViewer
{
public:
  using CGUI3DObjectViewer::CGUI3DObjectViewer;

  void Invalidate() override
  {
    ++invalidations;
    CGUI3DObjectViewer::Invalidate();
  }

  void DrawScene() override
  {
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    CGUI3DObjectViewer::DrawScene();
  }

  void Paint() override
  {
    CGUI3DObjectViewer::Paint();
    picture.assign(kWidth * kHeight * 4, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
  }

  // The colour at GL window coordinates (bottom-up) as 0xRRGGBB.
  std::uint32_t Pixel(int x, int y) const
  {
    const unsigned char* p = &picture[(y * kWidth + x) * 4];
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
  }

  // Where a point of the scene lands in the last picture.
  void Project(float x, float y, float z, double& wx, double& wy) const
  {
    double wz = 0.0;
    gluProject(x, y, z, modelView, projection, viewport, &wx, &wy, &wz);
  }

  int invalidations = 0;
  std::vector<unsigned char> picture;
  double modelView[16] = {};
  double projection[16] = {};
  int viewport[4] = {};
};

class CGUI3DObjectViewerTest : public Tessel::Testing::COpenGLWindowTest
{
protected:
  // Shown and painted.
  bool OpenViewer(CProbeViewer& viewer) { return Open(viewer) && !viewer.picture.empty(); }
};

TEST_F(CGUI3DObjectViewerTest, VisibleChangesRedrawAndAHiddenRootDrawsNothing)
{
  auto* root = new C3DCompositeObject();
  auto* shown = new CCountingObject();
  auto* branch = new C3DCompositeObject();
  auto* inBranch = new CCountingObject();
  root->AddChild(shown);
  root->AddChild(branch);
  branch->AddChild(inBranch);
  branch->SetVisible(false);
  CProbeViewer viewer(root);
  ASSERT_TRUE(OpenViewer(viewer));
  EXPECT_GT(shown->draws, 0);
  EXPECT_EQ(inBranch->draws, 0);

  struct SCase
  {
    const char* name;
    std::function<void()> change;
    int redraws;
  } cases[] = {
    {"a visible object moves", [&] { shown->SetPosition({1, 0, 0}); }, 1},
    {"an object of a hidden branch moves", [&] { inBranch->SetPosition({1, 0, 0}); }, 0},
    {"the branch is shown", [&] { branch->SetVisible(true); }, 1},
    {"the root is hidden", [&] { root->SetVisible(false); }, 1},
    {"an object under the hidden root moves", [&] { shown->SetPosition({2, 0, 0}); }, 0},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    viewer.invalidations = 0;
    c.change();
    EXPECT_EQ(viewer.invalidations, c.redraws);
  }

  // Hidden, the root draws nothing: the clear colour everywhere.
  shown->draws = 0;
  [View(viewer) display];
  EXPECT_EQ(shown->draws, 0);
  // (The drawable may have no alpha to clear.)
  int coloured = 0;
  for (int py = 0; py < kHeight; ++py)
    for (int px = 0; px < kWidth; ++px)
      coloured += viewer.Pixel(px, py) != 0 ? 1 : 0;
  EXPECT_EQ(coloured, 0);
  viewer.DestroyNative();
}

TEST_F(CGUI3DObjectViewerTest, TheViewerOwnsItsTreeAndStopsListeningWhenItGoes)
{
  std::string log;
  auto* root = new C3DCompositeObject();
  root->AddChild(new CCountingObject(&log));
  {
    CProbeViewer viewer(root);
    EXPECT_EQ(&viewer.GetRoot(), root);
  }
  EXPECT_EQ(log, "deleted ");

  // No scene: an empty one, drawn as such.
  CProbeViewer empty(nullptr);
  ASSERT_TRUE(OpenViewer(empty));
  EXPECT_TRUE(empty.GetRoot().IsVisible());
  empty.DestroyNative();
}

// A colour of the grid: red and green in its ratio, little blue; lines are
// smoothed, so their pixels are the colour at partial coverage.
bool IsGridColoured(std::uint32_t pixel)
{
  const int r = (pixel >> 16) & 0xFF;
  const int g = (pixel >> 8) & 0xFF;
  const int b = pixel & 0xFF;
  return r >= 60 && std::abs(g - r * 200 / 255) <= 12 && b <= 12;
}

// Whether a grid-coloured pixel lies within a pixel of the point.
bool GridNear(const CProbeViewer& viewer, double wx, double wy)
{
  const int cx = static_cast<int>(wx);
  const int cy = static_cast<int>(wy);
  for (int y = cy - 1; y <= cy + 1; ++y)
    for (int x = cx - 1; x <= cx + 1; ++x)
      if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && IsGridColoured(viewer.Pixel(x, y)))
        return true;
  return false;
}

// The extent of the grid-coloured pixels along a row, from a column on.
int RowSpan(const CProbeViewer& viewer, int from, int y)
{
  int first = -1;
  int last = -1;
  for (int x = std::max(from, 0); x < kWidth; ++x)
  {
    if (IsGridColoured(viewer.Pixel(x, y)))
    {
      if (first < 0)
        first = x;
      last = x;
    }
  }
  return first < 0 ? 0 : last - first;
}

TEST_F(CGUI3DObjectViewerTest, AGridInAWindowShowsItsLinesWhereTheyProjectAndZoomsWithTheWheel)
{
  // Three positions on each 0..1 axis, defaults at 0: lines at 0, 0.5 and 1
  // in the plane z = 0, which faces the camera, centred 2 units away.
  CParamInfo x{2, 0.0f, 1.0f, 0.0f};
  CParamInfo y{2, 0.0f, 1.0f, 0.0f};
  CParamInfo z{2, 0.0f, 1.0f, 0.0f};
  auto* grid = new C3DGrid(x, y, z);
  grid->color = {255, 200, 0};
  grid->GetXConfig().SetPositionsCount(3);
  grid->GetYConfig().SetPositionsCount(3);
  grid->GetZConfig().SetPositionsCount(3);
  auto* root = new C3DCompositeObject();
  root->AddChild(grid);
  root->SetPosition({-0.5f, -0.5f, 0.0f});
  CProbeViewer viewer(root);
  viewer.SetTranslationZ(-2.0f);
  ASSERT_TRUE(OpenViewer(viewer));

  struct SPoint
  {
    const char* name;
    float x;
    float y;
    bool onLine;
  } points[] = {
    {"the middle vertical line", 0.5f, 0.25f, true},
    {"the middle horizontal line", 0.75f, 0.5f, true},
    {"the left edge", 0.0f, 0.75f, true},
    {"the top edge", 0.25f, 1.0f, true},
    {"a lower left cell", 0.25f, 0.25f, false},
    {"an upper right cell", 0.75f, 0.75f, false},
  };
  for (const SPoint& p : points)
  {
    SCOPED_TRACE(p.name);
    double wx = 0.0;
    double wy = 0.0;
    // The root's position is part of the scene's frame.
    viewer.Project(p.x - 0.5f, p.y - 0.5f, 0.0f, wx, wy);
    if (p.onLine)
      EXPECT_TRUE(GridNear(viewer, wx, wy)) << wx << ", " << wy;
    else
      EXPECT_EQ(viewer.Pixel(static_cast<int>(wx), static_cast<int>(wy)), 0u) << wx << ", " << wy;
  }

  // The width of the grid's right half along the row of y = 0.25, from the
  // middle line to the right edge (lines of the other planes lie left of
  // the middle or below the grid), as drawn and as projected.
  double middle = 0.0;
  double right = 0.0;
  double row = 0.0;
  viewer.Project(0.0f, -0.25f, 0.0f, middle, row);
  viewer.Project(0.5f, -0.25f, 0.0f, right, row);
  const int before = RowSpan(viewer, static_cast<int>(middle) - 2, static_cast<int>(row));
  EXPECT_NEAR(before, right - middle, 2.0);

  // A wheel step moves the scene away: the same grid, smaller.
  Wheel(viewer, 3);
  EXPECT_FLOAT_EQ(viewer.GetTranslationZ(), -2.9f);
  [View(viewer) display];
  viewer.Project(0.0f, -0.25f, 0.0f, middle, row);
  viewer.Project(0.5f, -0.25f, 0.0f, right, row);
  const int after = RowSpan(viewer, static_cast<int>(middle) - 2, static_cast<int>(row));
  EXPECT_LT(after, before - 4);
  EXPECT_NEAR(after, right - middle, 2.0);
  viewer.DestroyNative();
}

} // namespace
} // namespace Tessel::GUI::OpenGL
