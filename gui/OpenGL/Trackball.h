#pragma once

#include <array>

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DSize.h"
#include "gui/OpenGL/C3DPoint.h"

namespace Tessel::GUI::OpenGL::Trackball {

// The geometry of the OpenGL widget's view transform and of the mouse
// gestures that change it: rotation matrices and their angles, the wheel's
// zoom, panning in the plane of the scene's origin and the trackball's
// rotation. Angles are in radians unless a name says degrees; window
// positions are the widget's toolkit positions, used unflipped as GL window
// coordinates.
//
// Threads: the GUI thread; ReadProjection and Turn with the widget's GL
// context current.

// 16 floats in GL's column-major order.
using CMatrix = std::array<float, 16>;

// The rotation of the view transform: A(x) × B(y) × C(z), each factor
// turning about one axis by minus its angle.
CMatrix RotationMatrix(const C3DPoint& angles);
// The angles whose rotation matrix is m (a rotation). At gimbal lock
// (m[8] = ±1, or beyond through rounding) z is taken as 0 and x and y so
// that their matrix still reproduces m.
C3DPoint AnglesOf(const CMatrix& m);

// The z translation after a wheel turn of delta steps (0.3 each, 0.03 when
// fine), kept within [-10, 0]; z itself for no turn.
float WheelTranslationZ(float z, int delta, bool fine);

// The viewport and the projection matrix that the widget's set-up left in GL.
struct SProjection
{
  int viewport[4] = {0, 0, 0, 0};
  double matrix[16] = {};
};
SProjection ReadProjection();

// The point of the plane z = planeZ under the window position: the line of
// sight through it, unprojected with an identity model-view, met with the
// plane; (0, 0, planeZ) when the line runs parallel to it. False (and out
// untouched) when the projection cannot be inverted.
bool UnprojectToPlane(const SProjection& projection, const Core::C2DPoint& position, float planeZ, C3DPoint& out);
// Moves translation's x and y so that the scene's point under from comes
// under to, in the plane z = translation.z. False, and translation kept,
// when either position cannot be unprojected.
bool Pan(const SProjection& projection, const Core::C2DPoint& from, const Core::C2DPoint& to, C3DPoint& translation);

// The unit sphere's point under a window position, for a sphere centred at
// centre that fills a view of that size (w, h > 1); (0, 0, 0) when the point
// has no length.
C3DPoint MapToSphere(const Core::C2DPoint& position, float centreX, float centreY, const Core::C2DSize& size);
// The trackball's turn from one position to the next in a view of that size,
// about the projection of the scene's origin (translation): the angle in
// degrees and the unit axis. False when nothing turns: the origin cannot be
// projected, or the two sphere points give no axis.
bool DragRotation(const SProjection& projection, const Core::C2DSize& size, const C3DPoint& translation,
                  const Core::C2DPoint& from, const Core::C2DPoint& to, float& degrees, C3DPoint& axis);
// The angles of the turn (degrees about axis) applied after the rotation of
// angles, composed on GL's model-view stack, which is left as it was.
C3DPoint Turn(float degrees, const C3DPoint& axis, const C3DPoint& angles);

} // namespace Tessel::GUI::OpenGL::Trackball
