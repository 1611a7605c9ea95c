/*
 * Checks the trackball's arithmetic: angles to matrices and back, wheel zoom, panning, and turning
 * a drag into an axis and an angle. Most tests are plain computations against values worked out by
 * hand, with Camera and HalfHeightAt supplying the perspective. Those in the TrackballGL fixture
 * need a current GL context and use GL's own matrix stack as the reference. Throughout, angles are
 * in radians while turns passed to or returned from the drag functions are in degrees, and
 * matrices are 16 floats in GL's column-major order.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gui/OpenGL/Trackball.h"
#include "tests/gui/OpenGL/CGLTest.h"

using namespace Tessel;
using namespace Tessel::GUI::OpenGL;
using Core::C2DPoint;
using Core::C2DSize;
using Trackball::CMatrix;
using Trackball::SProjection;

namespace Tessel::GUI::OpenGL {

// For the traces of the tables below.
std::ostream& operator<<(std::ostream& stream, const C3DPoint& p)
{
  return stream << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

} // namespace Tessel::GUI::OpenGL

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;

// A tolerance of 0 demands equal elements, which the tests use to show that something was left
// untouched.
void ExpectNear(const CMatrix& actual, const CMatrix& expected, float tolerance = 1e-5f)
{
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

void ExpectNear(const C3DPoint& actual, const C3DPoint& expected, float tolerance = 1e-5f)
{
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The widget's camera, worked out by hand: 45 degrees, near 0.1, far 100,
// over a width x height viewport.
SProjection Camera(int width, int height)
{
  SProjection projection;
  projection.viewport[2] = width;
  projection.viewport[3] = height;
  const double f = 1.0 / std::tan(45.0 / 2.0 * M_PI / 180.0);
  const double aspect = static_cast<double>(width) / height;
  const double near = 0.1;
  const double far = 100.0;
  projection.matrix[0] = f / aspect;
  projection.matrix[5] = f;
  // Column-major: element 11 makes w equal to -z, and elements 10 and 14 then send z = -near to -1
  // and z = -far to 1 after the division by w.
  projection.matrix[10] = (far + near) / (near - far);
  projection.matrix[11] = -1.0;
  projection.matrix[14] = 2.0 * far * near / (near - far);
  return projection;
}

// Half the visible height of the plane at distance d in front of the camera.
double HalfHeightAt(double d)
{
  return std::tan(45.0 / 2.0 * M_PI / 180.0) * d;
}

} // namespace

TEST(Trackball, EachAngleTurnsAboutItsAxisBackwards)
{
  // In column-major order a positive turn about x would have +s at element 6; the table has -s
  // there, hence "backwards". The y and z rows flip their signs in the same way.
  const float c = std::cos(0.5f);
  const float s = std::sin(0.5f);
  struct SCase
  {
    const char* name;
    C3DPoint angles;
    CMatrix expected;
  } cases[] = {
    {"x", {0.5f, 0, 0}, {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1}},
    {"y", {0, 0.5f, 0}, {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1}},
    {"z", {0, 0, 0.5f}, {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    ExpectNear(Trackball::RotationMatrix(row.angles), row.expected);
  }
}

class TrackballGL : public Tessel::Testing::CGLTest
{
protected:
  static CMatrix ModelView()
  {
    CMatrix m;
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
  }
};

TEST_F(TrackballGL, TheMatrixIsTheProductOfXThenYThenZ)
{
  // GL composes the same turns: each glRotatef multiplies on the right.
  const C3DPoint angles = {0.4f, -0.9f, 2.2f};
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The minus signs match the backwards sense of RotationMatrix. With x issued first, the product
  // is X * Y * Z, so a point is turned about z first and about x last.
  glRotatef(-angles.x * 180.0f / kPi, 1, 0, 0);
  glRotatef(-angles.y * 180.0f / kPi, 0, 1, 0);
  glRotatef(-angles.z * 180.0f / kPi, 0, 0, 1);
  ExpectNear(Trackball::RotationMatrix(angles), ModelView());
  glLoadIdentity();
}

TEST(Trackball, AnglesComeBackFromTheirMatrix)
{
  const std::vector<C3DPoint> cases = {
    {0, 0, 0},        {kHalfPi, 0, 0},  {0, 1.2f, 0},      {0, 0, -3.0f},      {0.3f, -0.7f, 1.1f},
    {-2.5f, 1.5f, 0.2f}, {3.1f, -1.5f, -3.1f}, {1e-4f, -1e-4f, 1e-4f}, {-kHalfPi, 0.9f, kHalfPi},
  };
  for (const C3DPoint& angles : cases)
  {
    SCOPED_TRACE(testing::Message() << angles);
    ExpectNear(Trackball::AnglesOf(Trackball::RotationMatrix(angles)), angles, 2e-4f);
  }
}

TEST(Trackball, AtGimbalLockTheAnglesStillReproduceTheMatrix)
{
  // y = +-90 degrees: x and z turn about one axis; z is taken as 0.
  const std::vector<C3DPoint> cases = {
    {0.3f, kHalfPi, 0.0f}, {0.3f, -kHalfPi, 0.0f}, {-2.0f, kHalfPi, 0.8f}, {1.0f, -kHalfPi, -0.4f}, {0, kHalfPi, 0}};
  for (const C3DPoint& angles : cases)
  {
    SCOPED_TRACE(testing::Message() << angles);
    const CMatrix m = Trackball::RotationMatrix(angles);
    // Element 8 is minus the sine of y, so exactly 1 in magnitude means the lock has been reached.
    ASSERT_EQ(std::fabs(m[8]), 1.0f);
    // Since z comes back as 0, x has to absorb it. For (-2, 90 degrees, 0.8) x becomes -2.8, the
    // difference, and for (1, -90 degrees, -0.4) it becomes 0.6, the sum.
    const C3DPoint back = Trackball::AnglesOf(m);
    EXPECT_EQ(back.y, angles.y);
    EXPECT_EQ(back.z, 0.0f);
    ExpectNear(Trackball::RotationMatrix(back), m);
  }

  // Rounding past 1 (a product of GL's) is the same limit, never a NaN.
  CMatrix beyond = Trackball::RotationMatrix({0.3f, -kHalfPi, 0});
  // The next float above 1 is the smallest overshoot, and already outside the domain of the
  // arcsine.
  beyond[8] = std::nextafter(1.0f, 2.0f);
  const C3DPoint back = Trackball::AnglesOf(beyond);
  EXPECT_NEAR(back.x, 0.3f, 1e-5f);
  EXPECT_EQ(back.y, -kHalfPi);
}

// A step is 0.3 and a fine one 0.03, and a positive delta lowers z: from -9.9 one step would reach
// -10.2 and is held at -10. The last row shows that a delta of 0 returns z as it is, even out of
// range.
TEST(Trackball, TheWheelZoomsInStepsWithinMinusTenAndZero)
{
  struct SCase
  {
    const char* name;
    float z;
    int delta;
    bool fine;
    float expected;
  } cases[] = {
    {"one step", 0.0f, 1, false, -0.3f},
    {"one fine step", 0.0f, 1, true, -0.03f},
    {"three steps back", -3.0f, -3, false, -3.0f + 0.9f},
    {"clamped at -10", -9.9f, 1, false, -10.0f},
    {"stays at -10", -10.0f, 5, true, -10.0f},
    {"clamped at 0", 0.0f, -1, false, 0.0f},
    {"no turn", -4.2f, 0, false, -4.2f},
    {"no turn outside the range", 3.0f, 0, false, 3.0f},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    EXPECT_FLOAT_EQ(Trackball::WheelTranslationZ(row.z, row.delta, row.fine), row.expected);
  }
}

TEST(Trackball, TheSphereIsCentredOnTheGivenPointAndFillsTheView)
{
  // One pixel more than 100 x 80, so that half of the size less 1 is exactly 50 and 40 and the
  // edge pixels land on the rim.
  const C2DSize size(101, 81);
  ExpectNear(Trackball::MapToSphere({50, 40}, 50.0f, 40.0f, size), {0, 0, 1});
  // Half the width to the right and half the height up: the rim.
  ExpectNear(Trackball::MapToSphere({100, 40}, 50.0f, 40.0f, size), {1, 0, 0});
  ExpectNear(Trackball::MapToSphere({50, 0}, 50.0f, 40.0f, size), {0, 1, 0});
  // Outside the sphere the point is pulled onto its rim.
  const C3DPoint corner = Trackball::MapToSphere({100, 80}, 50.0f, 40.0f, size);
  // The corner maps to (1, -1), whose length is the root of 2; dividing by it gives these values.
  // Its y is negative because window y grows downwards.
  ExpectNear(corner, {std::sqrt(0.5f), -std::sqrt(0.5f), 0});
  // Inside: on the sphere.
  const C3DPoint inside = Trackball::MapToSphere({60, 30}, 50.0f, 40.0f, size);
  // 10 pixels of 50 give x = 0.2 and 10 of 40 give y = 0.25; z squared is the rest up to 1, so the
  // divisor is 1.
  EXPECT_NEAR(inside.x, 0.2f / std::sqrt(0.2f * 0.2f + 0.25f * 0.25f + (1 - 0.04f - 0.0625f)), 1e-5f);
  EXPECT_NEAR(inside.x * inside.x + inside.y * inside.y + inside.z * inside.z, 1.0f, 1e-5f);
}

TEST(Trackball, PanningMovesTheSceneWithThePointer)
{
  // The aspect is 1.25 and the half height at distance 5 about 2.07. Ten pixels are 0.2 of the
  // half width or 0.25 of the half height, so both come to about 0.52 units.
  const SProjection camera = Camera(100, 80);
  const double halfHeight = HalfHeightAt(5.0);
  struct SCase
  {
    const char* name;
    C2DPoint from;
    C2DPoint to;
    double dx;
    double dy;
  } cases[] = {
    {"right", {50, 40}, {60, 40}, 0.2 * 1.25 * halfHeight, 0.0},
    {"left, away from the centre", {10, 70}, {0, 70}, -0.2 * 1.25 * halfHeight, 0.0},
    // Window y grows downwards: dragging down moves the scene down.
    {"down", {50, 40}, {50, 50}, 0.0, -0.25 * halfHeight},
    {"nowhere", {30, 20}, {30, 20}, 0.0, 0.0},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    // Non-zero x and y show that the pan is added to the translation; z picks the plane the
    // pointer moves in and has to stay as it is.
    C3DPoint translation = {1.0f, 2.0f, -5.0f};
    ASSERT_TRUE(Trackball::Pan(camera, row.from, row.to, translation));
    EXPECT_NEAR(translation.x, 1.0 + row.dx, 1e-4);
    EXPECT_NEAR(translation.y, 2.0 + row.dy, 1e-4);
    EXPECT_EQ(translation.z, -5.0f);
  }
}

TEST(Trackball, UnprojectingMeetsThePlaneOfTheScene)
{
  C3DPoint point;
  ASSERT_TRUE(Trackball::UnprojectToPlane(Camera(100, 80), {50, 40}, -5.0f, point));
  ExpectNear(point, {0, 0, -5.0f}, 1e-5f);
  // The point here is in GL's window coordinates, with y growing upwards, so (100, 80) is the top
  // right corner and y comes out positive, unlike the pointer positions given to Pan.
  ASSERT_TRUE(Trackball::UnprojectToPlane(Camera(100, 80), {100, 80}, -2.0f, point));
  ExpectNear(point, {static_cast<float>(1.25 * HalfHeightAt(2)), static_cast<float>(HalfHeightAt(2)), -2.0f}, 1e-4f);
}

TEST(Trackball, AProjectionThatCannotBeInvertedLeavesTheViewAsItWas)
{
  SProjection singular;
  // The viewport is filled in so that the matrix alone is what makes the calls fail.
  singular.viewport[2] = 100;
  singular.viewport[3] = 80;
  C3DPoint translation = {1.0f, 2.0f, -5.0f};
  EXPECT_FALSE(Trackball::Pan(singular, {10, 10}, {40, 30}, translation));
  ExpectNear(translation, {1.0f, 2.0f, -5.0f}, 0.0f);

  float degrees = -1.0f;
  C3DPoint axis = {7, 7, 7};
  EXPECT_FALSE(Trackball::DragRotation(singular, {100, 80}, translation, {10, 10}, {40, 30}, degrees, axis));
  EXPECT_EQ(degrees, -1.0f);
  ExpectNear(axis, {7, 7, 7}, 0.0f);
  // The scene's origin in the eye's plane has no window position.
  EXPECT_FALSE(Trackball::DragRotation(Camera(100, 80), {100, 80}, {0, 0, 0}, {10, 10}, {40, 30}, degrees, axis));
}

TEST(Trackball, ADragTurnsAboutTheAxisPerpendicularToIt)
{
  // The origin projects to the window's centre, (50, 40).
  const SProjection camera = Camera(100, 80);
  const C2DSize size(100, 80);
  const C3DPoint translation = {0, 0, -5};
  struct SCase
  {
    const char* name;
    C2DPoint from;
    C2DPoint to;
    C3DPoint axis;
    float extent;  // the view's width or height less 1, along the drag
  } cases[] = {
    {"rightwards across the centre", {40, 40}, {60, 40}, {0, 1, 0}, 99.0f},
    {"leftwards", {60, 40}, {40, 40}, {0, -1, 0}, 99.0f},
    {"downwards", {50, 30}, {50, 50}, {1, 0, 0}, 79.0f},
    {"upwards", {50, 50}, {50, 30}, {-1, 0, 0}, 79.0f},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    float degrees = 0.0f;
    C3DPoint axis;
    ASSERT_TRUE(Trackball::DragRotation(camera, size, translation, row.from, row.to, degrees, axis));
    ExpectNear(axis, row.axis);
    // Symmetric about the centre: twice the angle of one point from the pole.
    const float half = std::asin(2.0f * 10.0f / row.extent);
    EXPECT_NEAR(degrees, 2.0f * half * 180.0f / kPi, 2e-3f);
  }
  // A turn about the view's axis: round the centre.
  float degrees = 0.0f;
  C3DPoint axis;
  // From right of the centre to above it is anticlockwise on the screen, which is a positive turn
  // about the axis pointing at the viewer.
  ASSERT_TRUE(Trackball::DragRotation(camera, size, translation, {60, 40}, {50, 30}, degrees, axis));
  EXPECT_GT(axis.z, 0.0f);
  // No move: nothing turns.
  EXPECT_FALSE(Trackball::DragRotation(camera, size, translation, {60, 40}, {60, 40}, degrees, axis));
  // The pointer does move here, but a view one pixel wide has a width less 1 of 0, which leaves no
  // sphere to turn.
  EXPECT_FALSE(Trackball::DragRotation(camera, {1, 81}, translation, {0, 40}, {0, 50}, degrees, axis));
}

TEST_F(TrackballGL, ATurnIsAppliedAfterTheCurrentRotation)
{
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1, 2, 3);
  // The translation makes this matrix differ from the identity, so a Turn that worked on the
  // modelview matrix without restoring it would show up in the exact comparison below.
  const CMatrix before = ModelView();
  struct SCase
  {
    const char* name;
    float degrees;
    C3DPoint axis;
    C3DPoint angles;
    C3DPoint expected;
  } cases[] = {
    {"a quarter about x", 90.0f, {1, 0, 0}, {0, 0, 0}, {-kHalfPi, 0, 0}},
    {"about z, added to z", 30.0f, {0, 0, 1}, {0, 0, 0.2f}, {0, 0, 0.2f - kPi / 6.0f}},
    {"nothing", 0.0f, {0, 1, 0}, {0.3f, -0.4f, 0.5f}, {0.3f, -0.4f, 0.5f}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    // Positive degrees lower the angle, since the angles count backwards: 30 degrees about z takes
    // 0.2 to about -0.32.
    ExpectNear(Trackball::Turn(row.degrees, row.axis, row.angles), row.expected, 1e-5f);
    ExpectNear(ModelView(), before, 0.0f);
  }
  // A general turn: the new angles' matrix is the turn after the old one.
  const C3DPoint angles = {0.7f, 0.3f, -1.9f};
  const C3DPoint turned = Trackball::Turn(40.0f, {0.6f, 0.0f, 0.8f}, angles);
  glLoadIdentity();
  // The turn is issued before the old matrix is multiplied on, which puts it on the left and so
  // applies it last. The axis has length 1, as 0.36 + 0.64 = 1.
  glRotatef(40.0f, 0.6f, 0.0f, 0.8f);
  glMultMatrixf(Trackball::RotationMatrix(angles).data());
  ExpectNear(Trackball::RotationMatrix(turned), ModelView());
  // The context is shared between tests, so the matrix is not left turned for the next one.
  glLoadIdentity();
}
