/*
 * Keeps a view transform as plain numbers and turns it into OpenGL matrices on each paint. Mouse
 * events reach the nested target, which brackets each gesture with the shared capture and changes
 * the view through Drag, Change or ResetView. Each of these stores the new values first, then
 * invalidates, then notifies, so a listener that reads the widget back sees the new state.
 * SetupView sets the projection and GL state that Paint relies on.
 */
#include "gui/native/OpenGL/COpenGLWidget.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "gui/GUI/EModifier.h"
#include "gui/GUI/EMouseButton.h"
#include "gui/OpenGL/Trackball.h"

namespace Tessel::GUI::OpenGL {

using Core::C2DPoint;
using Core::C2DSize;

namespace {

constexpr float kPi = 3.14159265358979323846f;

float ToRadians(float degrees)
{
  return degrees * kPi / 180.0f;
}

float ToDegrees(float radians)
{
  return radians * 180.0f * (1.0f / kPi);
}

// One face of the demonstration scene: a colour and its corners.
struct SFace
{
  float color[3];
  float corners[4][3];
};

void DrawPyramid()
{
  // Apex red, base corners alternating green and blue.
  constexpr float apex[3] = {0.0f, 1.0f, 0.0f};
  // The corners run around the base in order, so each neighbouring pair, with the last joining the
  // first, forms the lower edge of one side.
  constexpr float base[4][3] = {{-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, -1.0f}, {-1.0f, -1.0f, -1.0f}};
  constexpr float colors[2][3] = {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  glBegin(GL_TRIANGLES);
  for (int side = 0; side < 4; ++side)
  {
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3fv(apex);
    // The colour follows the parity of the corner's index, so two sides meeting at a corner agree
    // on it: corner 0 is green both as the first corner of side 0 and, through (3 + 1) % 2 = 0, as
    // the second of side 3.
    glColor3fv(colors[side % 2]);
    glVertex3fv(base[side]);
    glColor3fv(colors[(side + 1) % 2]);
    glVertex3fv(base[(side + 1) % 4]);
  }
  glEnd();
}

void DrawCube()
{
  static constexpr SFace faces[6] = {
    {{0.0f, 1.0f, 0.0f}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},          // top
    {{1.0f, 0.5f, 0.0f}, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},      // bottom
    {{1.0f, 0.0f, 0.0f}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},          // front
    {{1.0f, 1.0f, 0.0f}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},      // back
    {{0.0f, 0.0f, 1.0f}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},      // left
    {{1.0f, 0.0f, 1.0f}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}},          // right
  };
  glBegin(GL_QUADS);
  for (const SFace& face : faces)
  {
    glColor3fv(face.color);
    for (const auto& corner : face.corners)
      glVertex3fv(corner);
  }
  glEnd();
}

} // namespace

// The qualified call fetches the base's own target. The override would return m_mouseTarget
// itself, which would then forward unhandled events to itself.
COpenGLWidget::COpenGLWidget() : m_mouseTarget(*this, COpenGLWidgetBase::GetMouseTarget()) {}

COpenGLWidget::~COpenGLWidget() = default;

void COpenGLWidget::SetupView()
{
  const C2DSize size = GetSize();
  glViewport(0, 0, size.width, size.height);

  glMatrixMode(GL_PROJECTION);
  // gluPerspective multiplies the current matrix, so without this reset a repeated setup would
  // pile one projection on another.
  glLoadIdentity();
  // A view without height has no aspect; it shows nothing either way.
  const float aspect = size.height != 0 ? static_cast<float>(size.width) / static_cast<float>(size.height) : 1.0f;
  // The angle is vertical; the aspect widens it, so 800 by 400 gives 2.0 and shows twice as much
  // across as up. Only depths from 0.1 to 100 in front of the eye are drawn.
  gluPerspective(45.0, aspect, 0.1f, 100.0);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_POLYGON_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  glEnable(GL_MULTISAMPLE);
}

void COpenGLWidget::Paint()
{
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // OpenGL applies the last matrix call to a vertex first: points are scaled along the scene's own
  // axes, then rotated about its origin, then moved. Reordering these calls would make the pan
  // turn with the scene or the ratios stretch along the screen.
  glTranslatef(m_translation.x, m_translation.y, m_translation.z);
  glMultMatrixf(Trackball::RotationMatrix(m_rotation).data());
  glScalef(m_ratio.x, m_ratio.y, m_ratio.z);
  DrawScene();
  glPopMatrix();
}

void COpenGLWidget::DrawScene()
{
  glPushMatrix();
  // Both shapes are 2 wide. The second shift adds to the first, which puts the pyramid's centre at
  // -1.5 and the cube's at 1.5 with a gap of 1 between them.
  glTranslatef(-1.5f, 0.0f, 0.0f);
  DrawPyramid();
  glTranslatef(3.0f, 0.0f, 0.0f);
  DrawCube();
  glPopMatrix();
}

void COpenGLWidget::SetTranslationX(float x)
{
  Change(m_translation.x, x, m_translationXChanged);
}

void COpenGLWidget::SetTranslationY(float y)
{
  Change(m_translation.y, y, m_translationYChanged);
}

void COpenGLWidget::SetTranslationZ(float z)
{
  Change(m_translation.z, z, m_translationZChanged);
}

float COpenGLWidget::GetRotationX() const
{
  return ToDegrees(m_rotation.x);
}

float COpenGLWidget::GetRotationY() const
{
  return ToDegrees(m_rotation.y);
}

float COpenGLWidget::GetRotationZ() const
{
  return ToDegrees(m_rotation.z);
}

void COpenGLWidget::SetRotationX(float degrees)
{
  // The comparison in Change is made in radians: 180 is stored as about 3.14159, and reading it
  // back converts again, so the result may differ from the input by rounding.
  Change(m_rotation.x, ToRadians(degrees), m_rotationXChanged);
}

void COpenGLWidget::SetRotationY(float degrees)
{
  Change(m_rotation.y, ToRadians(degrees), m_rotationYChanged);
}

void COpenGLWidget::SetRotationZ(float degrees)
{
  Change(m_rotation.z, ToRadians(degrees), m_rotationZChanged);
}

void COpenGLWidget::SetXRatio(float ratio)
{
  ChangeRatio(m_ratio.x, ratio);
}

void COpenGLWidget::SetYRatio(float ratio)
{
  ChangeRatio(m_ratio.y, ratio);
}

void COpenGLWidget::SetZRatio(float ratio)
{
  ChangeRatio(m_ratio.z, ratio);
}

void COpenGLWidget::SetDefaultRotationX(float degrees)
{
  m_defaultRotation.x = ToRadians(degrees);
}

void COpenGLWidget::SetDefaultRotationY(float degrees)
{
  m_defaultRotation.y = ToRadians(degrees);
}

void COpenGLWidget::SetDefaultRotationZ(float degrees)
{
  m_defaultRotation.z = ToRadians(degrees);
}

void COpenGLWidget::ResetView()
{
  // Both vectors are replaced before the first event, so no listener sees a half-reset view. The
  // ratios are left as they are.
  m_translation = m_defaultTranslation;
  m_rotation = m_defaultRotation;
  Invalidate();
  m_translationXChanged.Notify();
  m_translationYChanged.Notify();
  m_translationZChanged.Notify();
  m_rotationXChanged.Notify();
  m_rotationYChanged.Notify();
  m_rotationZChanged.Notify();
}

// The early return also ends feedback: a listener that sets the same value again from within the
// event stops at the comparison instead of notifying without end.
void COpenGLWidget::Change(float& stored, float value, Core::CEventProvider& event)
{
  if (stored == value)
    return;
  stored = value;
  Invalidate();
  event.Notify();
}

void COpenGLWidget::ChangeRatio(float& stored, float ratio)
{
  if (stored == ratio)
    return;
  stored = ratio;
  Invalidate();
}

void COpenGLWidget::Drag(const C2DPoint& from, const C2DPoint& to, bool pan)
{
  Trackball::SProjection projection;
  {
    // The block limits CCurrent to reading the projection, so it has ended before any listener is
    // called below.
    COSXOpenGLContext::CCurrent current(GetContext());
    if (!current.IsCurrent())
      return;
    projection = Trackball::ReadProjection();
  }
  if (pan)
  {
    // Pan works on a copy, so a failed pan leaves the view untouched. Only x and y are taken over
    // from it; z stays with the wheel and the setters.
    C3DPoint panned = m_translation;
    if (!Trackball::Pan(projection, from, to, panned))
      return;
    Change(m_translation.x, panned.x, m_translationXChanged);
    Change(m_translation.y, panned.y, m_translationYChanged);
    return;
  }
  float degrees = 0.0f;
  C3DPoint axis;
  if (!Trackball::DragRotation(projection, GetSize(), m_translation, from, to, degrees, axis))
    return;
  {
    // Turn also runs only while the context is current. If it cannot be made so, the old rotation
    // stays and nothing is notified.
    COSXOpenGLContext::CCurrent current(GetContext());
    if (!current.IsCurrent())
      return;
    m_rotation = Trackball::Turn(degrees, axis, m_rotation);
  }
  // A turn about a free axis can alter all three angles at once, so they are stored together and
  // all three events follow without a comparison.
  Invalidate();
  m_rotationXChanged.Notify();
  m_rotationYChanged.Notify();
  m_rotationZChanged.Notify();
}

COpenGLWidget::CMouseTarget::CMouseTarget(COpenGLWidget& widget, IMouseTarget& next)
  : GUI::CMouseTarget(&next), m_widget(widget)
{
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
  // The capture opened here stays open across all the drag events until the button is released,
  // which makes the whole drag one gesture.
  m_widget.m_capture.BeginCapture();
  m_lastPosition = event.GetPosition();
  m_dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(const IMouseEvent&)
{
  m_dragging = false;
  m_widget.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(const IMouseEvent&)
{
  m_widget.m_capture.BeginCapture();
  // This leaves m_dragging alone: when pressed during a left drag, the view resets and the drag
  // carries on from the default view.
  m_widget.ResetView();
  m_widget.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
  if (!m_dragging)
    return;
  const C2DPoint position = event.GetPosition();
  const C2DSize size = m_widget.GetSize();
  if (size.width > 1 && size.height > 1)
  {
    const bool pan = event.IsModifierDown(kModifierControl) ||
                     (event.IsButtonDown(kButtonLeft) && event.IsButtonDown(kButtonRight));
    m_widget.Drag(m_lastPosition, position, pan);
  }
  // Each drag event applies only the step since the previous one. With x positions 10, 15 and 18
  // the steps are 5 and 3; without this update the second would count 8.
  m_lastPosition = position;
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
  m_widget.m_capture.BeginCapture();
  const float z =
    Trackball::WheelTranslationZ(m_widget.m_translation.z, event.GetDelta(), event.IsModifierDown(kModifierShift));
  // When the computed z equals the stored one, Change does nothing, but the capture has still
  // begun and ends below.
  m_widget.Change(m_widget.m_translation.z, z, m_widget.m_translationZChanged);
  m_widget.m_capture.EndCapture();
}

} // namespace Tessel::GUI::OpenGL
