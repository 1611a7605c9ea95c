/*
 * Checks a 3D colour surface mainly in two ways: Capture returns the primitives that a drawing
 * emits, for comparison vertex by vertex, and Render draws into the viewport and reads the pixels
 * back. SSurface pairs a capture surface with the object that draws it, and planes as values give
 * heights that can be worked out by hand. Other tests count allocations, logged messages and
 * change notifications. The fixture-based tests draw, while the last one calls setters without
 * drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datamodel/Objects/CCaptureSurface.h"
#include "graphics/CHSVColorGradient.h"
#include "gui/OpenGL/C3DColorSurface.h"
#include "tests/gui/OpenGL/CChangeCounter.h"
#include "tests/gui/OpenGL/CGLTest.h"
#include "tests/gui/OpenGL/CGLTestContext.h"
#include "tests/gui/OpenGL/GLFeedback.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel;
using namespace Tessel::Testing;
using namespace Tessel::DataModel::GUIWidgets;
using Tessel::DataModel::Objects::CCaptureSurface;
using Tessel::DataModel::Objects::CParamInfo;
using Tessel::Graphics::CRGBColor;

namespace {

// z = a x + b y + c.
class CPlane : public Math::IBinaryFunction
{
public:
  CPlane(float a, float b, float c) : m_a(a), m_b(b), m_c(c) {}
  float Evaluate(float x, float y) const override { return m_a * x + m_b * y + m_c; }
  IBinaryFunction* Clone() const override { return new CPlane(m_a, m_b, m_c); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

private:
  float m_a;
  float m_b;
  float m_c;
};

void SetAxis(CParamInfo& axis, float min, float max)
{
  // Type 2 makes the axis continuous, so the number of samples comes from the viewer's positions
  // count and not from the axis.
  axis.SetType(2);
  axis.SetMin(min);
  axis.SetMax(max);
}

// A surface over continuous axes 0..1 (heights 0..1), flat at 0.5 until
// set otherwise, sampled xCount x yCount times (-1: without a count).
struct SSurface
{
  explicit SSurface(int xCount = -1, int yCount = -1)
  {
    SetAxis(surface.GetInfo().GetXInfo(), 0, 1);
    SetAxis(surface.GetInfo().GetYInfo(), 0, 1);
    SetAxis(surface.GetInfo().GetZInfo(), 0, 1);
    surface.SetValue(CPlane(0, 0, 0.5f));
    object.GetViewer().GetXConfigMutable().SetPositionsCount(xCount);
    object.GetViewer().GetYConfigMutable().SetPositionsCount(yCount);
  }

  // Must stay declared before object, which is built from it. Members are destroyed in reverse
  // order, so the surface also outlives the object that refers to it.
  CCaptureSurface surface;
  C3DColorSurface object{surface};
};

GLint PolygonMode()
{
  // OpenGL returns two values for this query, the front mode and the back mode, so a single GLint
  // would be overrun.
  GLint modes[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], modes[1]) << "front and back differ";
  return modes[0];
}

struct SPixel
{
  int red;
  int green;
  int blue;
};

// Renders the object onto blue so that x and y from 0 to 1 fall on the
// centres of the pixels 0 to 64, and reads the pixels back.
std::vector<SPixel> Render(GUI::OpenGL::I3DObject& object)
{
  constexpr int size = CGLTestContext::kSize;
  glViewport(0, 0, size, size);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The range is 65/64 wide, which makes a pixel 1/64 wide across 65 pixels and puts the centre of
  // pixel i at i/64: x = 0.5 falls on pixel 32.
  glOrtho(-0.5 / 64.0, 1.0 + 0.5 / 64.0, -0.5 / 64.0, 1.0 + 0.5 / 64.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Blue cannot be mistaken for the greys that the picture test looks for, so untouched pixels can
  // be told apart.
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  object.Draw();
  std::vector<unsigned char> bytes(size * size * 4);
  // Rows arrive bottom first, so pixel (x, y) is found at y * size + x with y pointing up as in
  // the projection. Four bytes a pixel also keep rows on the default pack alignment, without
  // padding.
  glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  std::vector<SPixel> pixels;
  for (int i = 0; i < size * size; ++i)
    pixels.push_back({bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2]});
  return pixels;
}

using C3DColorSurfaceDrawing = CGLTest;

} // namespace

TEST_F(C3DColorSurfaceDrawing, DrawsRowByRowAtTheHeightsColouredAtTheClampedHeights)
{
  // Three x and two y positions under z = 1.5 x + 0.5 y - 0.25, which leaves
  // the height range at both ends.
  SSurface s(3, 2);
  s.surface.SetValue(CPlane(1.5f, 0.5f, -0.25f));
  s.object.SetLowColor({0, 0, 255});
  s.object.SetHighColor({255, 0, 0});
  s.object.SetOpacity(0.5f);

  Graphics::CHSVColorGradient gradient;
  gradient.SetStartColor({0, 0, 255});
  gradient.SetEndColor({255, 0, 0});
  // The vertex keeps its real height and just the colour lookup is clamped: (1, 1) lies at 1.75
  // but has the colour of height 1. The gradient fills in red, green and blue, leaving the alpha
  // at the object's opacity.
  const auto vertex = [&](float x, float y, float height) {
    SColor4 color{0, 0, 0, 0.5f};
    gradient.GetColor(std::min(std::max(height, 0.0f), 1.0f), color.red, color.green, color.blue);
    return At(x, y, height, color);
  };
  // Three by two positions make 2 x 1 cells. Corners run counter-clockwise from the cell's low
  // corner, and the exact comparison depends on that order.
  const std::vector<std::vector<SVertex>> expected = {
    {vertex(0, 0, -0.25f), vertex(0.5f, 0, 0.5f), vertex(0.5f, 1, 1.0f), vertex(0, 1, 0.25f)},
    {vertex(0.5f, 0, 0.5f), vertex(1, 0, 1.25f), vertex(1, 1, 1.75f), vertex(0.5f, 1, 1.0f)}};
  EXPECT_EQ(FilledQuads(Capture([&] { s.object.Draw(); })), expected);
}

TEST_F(C3DColorSurfaceDrawing, WithoutCountsSamples128By128)
{
  SSurface s;
  const std::vector<std::vector<SVertex>> quads = FilledQuads(Capture([&] { s.object.Draw(); }));
  // 128 positions along an axis bound 127 cells.
  ASSERT_EQ(quads.size(), 127u * 127u);
  const float step = 1.0f / 127.0f;
  EXPECT_EQ(step, 0.007874015718698502f);
  const std::vector<SVertex>& first = quads.front();
  EXPECT_EQ(first[0].x, 0.0f);
  EXPECT_EQ(first[0].y, 0.0f);
  EXPECT_EQ(first[2].x, step);
  EXPECT_EQ(first[2].y, step);
  // Corner 2 is the one opposite the start, here the far end of the surface. It gets a tolerance
  // because 127 steps of a rounded 1/127 need not end exactly at 1.
  const SVertex& last = quads.back()[2];
  EXPECT_NEAR(last.x, 1.0f, 1e-5f);
  EXPECT_NEAR(last.y, 1.0f, 1e-5f);
}

TEST_F(C3DColorSurfaceDrawing, DrawStylesDrawTheSameQuadsAsPointsOutlinesOrFilled)
{
  struct Case
  {
    E3DDrawStyle style;
    GLint mode;
  };
  // The value 7 is none of the three styles listed before it and is expected to draw filled, while
  // the getter still returns it as set.
  const Case cases[] = {{k3DDrawPoints, GL_POINT}, {k3DDrawWireframe, GL_LINE}, {k3DDrawSolid, GL_FILL},
                        {static_cast<E3DDrawStyle>(7), GL_FILL}};
  SSurface s(4, 3);
  s.surface.SetValue(CPlane(0.25f, 0.5f, 0.125f));
  std::vector<std::vector<SVertex>> filled = FilledQuads(Capture([&] { s.object.Draw(); }));
  ASSERT_EQ(filled.size(), 6u);
  // Corners are sorted on both sides, so the comparison does not depend on the order in which a
  // polygon mode emits them.
  for (std::vector<SVertex>& quad : filled)
    std::sort(quad.begin(), quad.end());

  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.style);
    // A drawing leaves its polygon mode behind, so the mode is reset to give the cases the same
    // starting state.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    s.object.SetDrawStyle(c.style);
    EXPECT_EQ(s.object.GetDrawStyle(), c.style);
    const std::vector<SPrimitive> drawn = Capture([&] { s.object.Draw(); });
    // The mode stays set after the drawing.
    EXPECT_EQ(PolygonMode(), c.mode);
    std::vector<std::vector<SVertex>> quads =
      c.mode == GL_POINT ? PointQuads(drawn) : c.mode == GL_LINE ? OutlinedQuads(drawn) : FilledQuads(drawn);
    for (std::vector<SVertex>& quad : quads)
      std::sort(quad.begin(), quad.end());
    EXPECT_EQ(quads, filled);
  }
}

TEST_F(C3DColorSurfaceDrawing, PicturesOfTheStylesCoverCellsEdgesOrCorners)
{
  // Two by two cells of mid grey, corners on the pixels 0, 32 and 64.
  SSurface s(3, 3);
  struct Case
  {
    E3DDrawStyle style;
    bool cell;   // the middle of a cell, pixel (16, 16)
    bool edge;   // the middle of an edge, pixel (32, 16)
    bool corner; // a corner, pixel (32, 32)
  };
  const Case cases[] = {{k3DDrawSolid, true, true, true},
                        {k3DDrawWireframe, false, true, true},
                        {k3DDrawPoints, false, false, true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.style);
    s.object.SetDrawStyle(c.style);
    const std::vector<SPixel> pixels = Render(s.object);
    const auto grey = [&](int x, int y) {
      const SPixel& p = pixels[y * CGLTestContext::kSize + x];
      // Half of 255 is 127.5; the range from 126 to 129 leaves room for rounding in either
      // direction.
      return p.red == p.green && p.green == p.blue && p.red >= 126 && p.red <= 129;
    };
    const auto background = [&](int x, int y) {
      const SPixel& p = pixels[y * CGLTestContext::kSize + x];
      return p.red == 0 && p.green == 0 && p.blue == 255;
    };
    EXPECT_TRUE(c.cell ? grey(16, 16) : background(16, 16));
    EXPECT_TRUE(c.edge ? grey(32, 16) : background(32, 16));
    EXPECT_TRUE(c.corner ? grey(32, 32) : background(32, 32));
  }
}

TEST_F(C3DColorSurfaceDrawing, AFrameAllocatesNothingOnceTheRowCachesAreLargeEnough)
{
  SSurface s(16, 24);
  // The first frame may allocate, as it fills the row caches; the count that follows is for a
  // repeated frame.
  Render(s.object);
  {
    CAllocationCounter counter;
    // Drawn directly, since Render allocates vectors of its own that would be counted.
    s.object.Draw();
    EXPECT_EQ(counter.GetCount(), 0u);
  }
  // Longer rows grow the caches once; shorter ones reuse them.
  s.object.GetViewer().GetYConfigMutable().SetPositionsCount(40);
  Render(s.object);
  s.object.GetViewer().GetYConfigMutable().SetPositionsCount(8);
  {
    CAllocationCounter counter;
    s.object.Draw();
    EXPECT_EQ(counter.GetCount(), 0u);
  }
}

TEST_F(C3DColorSurfaceDrawing, DrawsNothingBelowTwoSamplesAboveTheLimitOrAtEndsThatAreNoNumbers)
{
  // A single sample along x has no cell to span, and 100000 along y is over the limit.
  SSurface one(1, -1);
  SSurface many(-1, 100000);
  SSurface infinite;
  infinite.surface.GetInfo().GetXInfo().SetMax(INFINITY);
  for (SSurface* s : {&one, &many, &infinite})
  {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Capture([&] { s->object.Draw(); }).empty());
    const std::string log = testing::internal::GetCapturedStderr();
    // An equality of two conditions: the message must appear for the excessive count and must be
    // absent for the other two objects.
    EXPECT_EQ(log.find("100000 samples along y are too many") != std::string::npos, s == &many) << log;
  }
  // Said once per refused count, not every frame.
  testing::internal::CaptureStderr();
  // The loop above has already drawn this object once with the same count, so this is its second
  // refused frame.
  many.object.Draw();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // A different count is refused afresh and therefore logged again.
  many.object.GetViewer().GetYConfigMutable().SetPositionsCount(200000);
  testing::internal::CaptureStderr();
  many.object.Draw();
  many.object.Draw();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("200000 samples along y"), std::string::npos);
  // The search resumes after the first hit, so a second message from the second drawing would be
  // found.
  EXPECT_EQ(log.find("samples", log.find("samples") + 1), std::string::npos) << log;
}

TEST(C3DColorSurface, SettersAndTheSurfaceNotifyOnRealChangesWhileVisible)
{
  SSurface s;
  CChangeCounter counter(s.object);
  EXPECT_EQ(s.object.GetDrawStyle(), k3DDrawSolid);
  // These are the defaults, so setting them again must stay silent.
  s.object.SetLowColor({0, 0, 0});
  s.object.SetHighColor({255, 255, 255});
  s.object.SetDrawStyle(k3DDrawSolid);
  EXPECT_EQ(counter.Take(), 0);
  s.object.SetLowColor({0, 0, 1});
  s.object.SetHighColor({255, 255, 0});
  s.object.SetDrawStyle(k3DDrawWireframe);
  s.surface.SetValue(CPlane(1, 0, 0));
  // Two colours, one style and one new surface value make four.
  EXPECT_EQ(counter.Take(), 4);

  s.object.SetVisible(false);
  // Hiding is itself a change, so its notification is discarded before the silent steps.
  counter.Take();
  s.surface.SetValue(CPlane(0, 1, 0));
  s.surface.GetInfo().GetZInfo().SetMax(2.0f);
  s.object.SetLowColor({1, 1, 1});
  EXPECT_EQ(counter.Take(), 0);
}
