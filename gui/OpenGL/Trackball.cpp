/*
 * Turns mouse positions and wheel steps into a new translation or new angles for a 3D view. The
 * caller holds the angles and translation, and nothing is kept here between calls. ReadProjection
 * supplies the snapshot that panning and dragging use to pass between window and scene. The
 * degrees and axis from DragRotation suit Turn, which rebuilds the old rotation with
 * RotationMatrix, puts the turn before it and reads the angles back through AnglesOf.
 */
#include "gui/OpenGL/Trackball.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace Tessel::GUI::OpenGL::Trackball {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Below this a sphere point or an axis counts as having no length.
constexpr float kTiny = 4.37114e-05f;

// The model-view matrix under which window positions are (un)projected: the
// scene's origin is handled by the caller.
constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

constexpr CMatrix kIdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// x × y, both column-major.
CMatrix Multiply(const CMatrix& x, const CMatrix& y)
{
  // Row r of column c is at c * 4 + r, so k runs along row r of x and down column c of y.
  CMatrix product{};
  for (int c = 0; c < 4; ++c)
  {
    for (int r = 0; r < 4; ++r)
    {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k)
        sum += x[k * 4 + r] * y[c * 4 + k];
      product[c * 4 + r] = sum;
    }
  }
  return product;
}

bool Finite(const double* values, int count)
{
  return std::all_of(values, values + count, [](double value) { return std::isfinite(value); });
}

// The window position at a depth, unprojected; false when GLU cannot invert
// the projection or the answer is no point.
bool Unproject(const SProjection& projection, const Core::C2DPoint& position, double depth, double out[3])
{
  return gluUnProject(position.x, position.y, depth, kIdentity, projection.matrix, projection.viewport, &out[0],
                      &out[1], &out[2]) == GL_TRUE &&
         Finite(out, 3);
}

} // namespace

CMatrix RotationMatrix(const C3DPoint& angles)
{
  CMatrix a = kIdentityMatrix;
  a[5] = std::cos(angles.x);
  a[6] = -std::sin(angles.x);
  a[9] = std::sin(angles.x);
  a[10] = std::cos(angles.x);
  CMatrix b = kIdentityMatrix;
  b[0] = std::cos(angles.y);
  b[2] = std::sin(angles.y);
  b[8] = -std::sin(angles.y);
  b[10] = std::cos(angles.y);
  CMatrix c = kIdentityMatrix;
  c[0] = std::cos(angles.z);
  c[1] = -std::sin(angles.z);
  c[4] = std::sin(angles.z);
  c[5] = std::cos(angles.z);
  // C acts on a vertex first and A last. AnglesOf relies on this order and on the signs above, so
  // they must change together.
  return Multiply(Multiply(a, b), c);
}

C3DPoint AnglesOf(const CMatrix& m)
{
  // Tested before asin, which gives NaN once rounding carries m[8] past 1.
  if (m[8] >= 1.0f || m[8] <= -1.0f)
  {
    // cos y = 0: only x - z (or x + z) shows in the matrix, so z is 0 and x
    // takes the whole turn. sign = sin y.
    const float sign = m[8] > 0.0f ? -1.0f : 1.0f;
    return {std::atan2(sign * m[1], sign * m[2]), sign * kPi / 2.0f, 0.0f};
  }
  // m[8] is -sin y. The pairs m[9], m[10] and m[4], m[0] are the sine and cosine of x and of z,
  // both times cos y, which atan2 cancels. As asin stays within ±90 degrees, a y of 120 degrees
  // comes back as 60, with x and z half a turn on.
  const float y = -std::asin(m[8]);
  const float s = std::cos(y) >= 0.0f ? 1.0f : -1.0f;
  return {std::atan2(s * m[9], s * m[10]), y, std::atan2(s * m[4], s * m[0])};
}

float WheelTranslationZ(float z, int delta, bool fine)
{
  // No turn, no change: not even a z set outside the range is clamped.
  if (delta == 0)
    return z;
  const float step = fine ? 0.03f : 0.3f;
  // A positive delta moves the scene away: from -9.9, one coarse step gives -10.2, held at -10.
  return std::clamp(z - static_cast<float>(delta) * step, -10.0f, 0.0f);
}

SProjection ReadProjection()
{
  SProjection projection;
  glGetIntegerv(GL_VIEWPORT, projection.viewport);
  glGetDoublev(GL_PROJECTION_MATRIX, projection.matrix);
  return projection;
}

bool UnprojectToPlane(const SProjection& projection, const Core::C2DPoint& position, float planeZ, C3DPoint& out)
{
  double near[3];
  double far[3];
  if (!Unproject(projection, position, 0.0, near) || !Unproject(projection, position, 1.0, far))
    return false;
  const float nearZ = static_cast<float>(near[2]);
  const float farZ = static_cast<float>(far[2]);
  if (nearZ == farZ)
  {
    out = {0.0f, 0.0f, planeZ};
    return true;
  }
  // The plane's place along the line from near to far: for depths -1 and -11 and a plane at -3.5,
  // t is 0.25. Outside 0 to 1 the line is simply extended.
  const float t = (nearZ - planeZ) / (nearZ - farZ);
  out = {static_cast<float>(near[0] + (far[0] - near[0]) * t), static_cast<float>(near[1] + (far[1] - near[1]) * t),
         planeZ};
  return true;
}

bool Pan(const SProjection& projection, const Core::C2DPoint& from, const Core::C2DPoint& to, C3DPoint& translation)
{
  C3DPoint q0;
  C3DPoint q1;
  // Both points are taken at the scene origin's own depth, so the origin keeps pace with the
  // pointer at any zoom.
  if (!UnprojectToPlane(projection, from, translation.z, q0) || !UnprojectToPlane(projection, to, translation.z, q1))
    return false;
  translation.x = translation.x + q1.x - q0.x;
  // Window y grows downwards here, GL's upwards.
  translation.y = translation.y + q0.y - q1.y;
  return true;
}

C3DPoint MapToSphere(const Core::C2DPoint& position, float centreX, float centreY, const Core::C2DSize& size)
{
  // The view spans 2 units: at width 201 and centre 100, position 200 gives x = 1.
  const float x = 2.0f * (static_cast<float>(position.x) - centreX) / static_cast<float>(size.width - 1);
  const float y = -2.0f * (static_cast<float>(position.y) - centreY) / static_cast<float>(size.height - 1);
  const float radicand = 1.0f - x * x - y * y;
  // Outside the circle z is 0, and the division by length brings the point back to the rim: (3, 4)
  // becomes (0.6, 0.8, 0).
  const float z = radicand > 0.0f ? std::sqrt(radicand) : 0.0f;
  const float length = std::sqrt(x * x + y * y + z * z);
  // Negated so that a NaN length also ends here.
  if (!(length > kTiny))
    return {};
  return {x / length, y / length, z / length};
}

bool DragRotation(const SProjection& projection, const Core::C2DSize& size, const C3DPoint& translation,
                  const Core::C2DPoint& from, const Core::C2DPoint& to, float& degrees, C3DPoint& axis)
{
  // MapToSphere divides by each size less 1.
  if (size.width <= 1 || size.height <= 1)
    return false;
  double window[3];
  if (gluProject(translation.x, translation.y, translation.z, kIdentity, projection.matrix, projection.viewport,
                 &window[0], &window[1], &window[2]) != GL_TRUE ||
      !Finite(window, 2))
    return false;
  const float centreX = static_cast<float>(window[0]);
  // GLU's window y grows upwards and the mouse's downwards: in a view 300 high, 100 becomes 200.
  const float centreY = static_cast<float>(size.height - window[1]);
  const C3DPoint a = MapToSphere(from, centreX, centreY, size);
  const C3DPoint b = MapToSphere(to, centreX, centreY, size);
  // Rounding can take the dot product of unit vectors just past 1, where acos gives NaN.
  const float d = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
  // Dragging from the centre (0, 0, 1) to the right rim (1, 0, 0) gives the axis (0, 1, 0) and 90
  // degrees. Equal or opposite points give no length, hence no axis.
  const C3DPoint cross = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const float length = std::sqrt(cross.x * cross.x + cross.y * cross.y + cross.z * cross.z);
  if (!(length > kTiny))
    return false;
  degrees = std::acos(d) * 180.0f * (1.0f / kPi);
  axis = {cross.x / length, cross.y / length, cross.z / length};
  return true;
}

C3DPoint Turn(float degrees, const C3DPoint& axis, const C3DPoint& angles)
{
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // GL multiplies on the right, so the turn issued first acts last, about the view's axes and not
  // the already rotated scene's.
  glRotatef(degrees, axis.x, axis.y, axis.z);
  glMultMatrixf(RotationMatrix(angles).data());
  CMatrix turned;
  glGetFloatv(GL_MODELVIEW_MATRIX, turned.data());
  glPopMatrix();
  return AnglesOf(turned);
}

} // namespace Tessel::GUI::OpenGL::Trackball
