#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/GUI/EModifier.h"
#include "gui/GUI/EMouseButton.h"
#include "gui/OpenGL/Trackball.h"
#include "gui/native/OpenGL/COpenGLWidget.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/OpenGL/CGLTest.h"
#include "tests/gui/OpenGL/GLFeedback.h"
#include "tests/gui/native/OpenGL/COpenGLWindowTest.h"
#include "tests/support/CFunctionCommand.h"

// Counts the mouse messages that reach it, as the next responder of a view
// that passes them on.
@interface COpenGLWidgetTestHostView : NSView
{
@public
  int downs;
  int ups;
  int drags;
  int rightDowns;
  int rightUps;
  int wheels;
}
@end

@implementation COpenGLWidgetTestHostView
- (void)mouseDown:(NSEvent*)event
{
  (void)event;
  ++downs;
}
- (void)mouseUp:(NSEvent*)event
{
  (void)event;
  ++ups;
}
- (void)mouseDragged:(NSEvent*)event
{
  (void)event;
  ++drags;
}
- (void)rightMouseDown:(NSEvent*)event
{
  (void)event;
  ++rightDowns;
}
- (void)rightMouseUp:(NSEvent*)event
{
  (void)event;
  ++rightUps;
}
- (void)scrollWheel:(NSEvent*)event
{
  (void)event;
  ++wheels;
}
@end

namespace Tessel::GUI::OpenGL {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Tessel::Testing::CFunctionCommand;
using Log = std::vector<std::string>;

constexpr float kPi = 3.14159265358979323846f;

// A mouse or wheel event at a position, with modifiers and buttons held.
class CMouse : public Tessel::Testing::CFakeEvent
{
public:
  CMouse(int x, int y) : position(x, y) {}
  Core::C2DPoint GetPosition() const override { return position; }
  bool IsModifierDown(int modifier) const override { return modifier == this->modifier; }
  bool IsButtonDown(int button) const override
  {
    return (button == kButtonLeft && left) || (button == kButtonRight && right);
  }
  bool IsAnyButtonDown() const override { return left || right; }
  int GetDelta() const override { return delta; }

  Core::C2DPoint position;
  int modifier = -1;
  bool left = true;
  bool right = false;
  int delta = 0;
};

// The widget with its redraw requests counted and the GL state of its scene
// recorded while it paints.
class CProbeWidget : public COpenGLWidget
{
public:
  void Invalidate() override
  {
    ++invalidations;
    COpenGLWidget::Invalidate();
  }

  void DrawScene() override
  {
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    ++scenes;
    COpenGLWidget::DrawScene();
  }

  int invalidations = 0;
  int scenes = 0;
  Trackball::CMatrix modelView{};
  double projection[16] = {};
  int viewport[4] = {};
};

// Logs the six change events and the capture's begin and end.
class CEventLog
{
public:
  explicit CEventLog(COpenGLWidget& widget)
  {
    Listen(widget.GetTranslationXChangedEvent(), "tx");
    Listen(widget.GetTranslationYChangedEvent(), "ty");
    Listen(widget.GetTranslationZChangedEvent(), "tz");
    Listen(widget.GetRotationXChangedEvent(), "rx");
    Listen(widget.GetRotationYChangedEvent(), "ry");
    Listen(widget.GetRotationZChangedEvent(), "rz");
    Listen(widget.GetCapture().GetCaptureBeginEvent(), "begin");
    Listen(widget.GetCapture().GetCaptureEndEvent(), "end");
  }
  CEventLog(const CEventLog&) = delete;
  CEventLog& operator=(const CEventLog&) = delete;
  ~CEventLog()
  {
    for (auto& listener : m_listeners)
      listener->event.RemoveListener(&listener->command);
  }

  Log Take()
  {
    Log taken;
    taken.swap(m_log);
    return taken;
  }

private:
  struct SListener
  {
    SListener(Core::IEventProvider& provider, std::function<void()> function)
      : event(provider), command(std::move(function))
    {
    }
    Core::IEventProvider& event;
    CFunctionCommand command;
  };

  void Listen(Core::IEventProvider& event, const char* name)
  {
    m_listeners.push_back(std::make_unique<SListener>(event, [=] { m_log.push_back(name); }));
    event.AddListener(m_listeners.back()->command);
  }

  std::vector<std::unique_ptr<SListener>> m_listeners;
  Log m_log;
};

// The widget shown and drawn in a window.
class COpenGLWidgetTest : public Tessel::Testing::COpenGLWindowTest
{
protected:
  void SetUp() override
  {
    COpenGLWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(Open(widget));
    ASSERT_GT(widget.scenes, 0);
  }

  void TearDown() override
  {
    widget.DestroyNative();
    COpenGLWindowTest::TearDown();
  }

  // The drag's target, with the left button pressed at from.
  IMouseTarget& PressAt(int x, int y)
  {
    IMouseTarget& target = widget.GetMouseTarget();
    target.OnLeftButtonDown(CMouse(x, y));
    return target;
  }

  CProbeWidget widget;
};

TEST_F(COpenGLWidgetTest, SetupAndPaintIssueTheCameraAndTheViewTransform)
{
  // The camera: 45 degrees over the widget's aspect, near 0.1, far 100, as
  // GLU makes it (GL keeps it in floats).
  const double cotangent = 1.0 / std::tan(22.5 * M_PI / 180.0);
  const double near = 0.1f;
  const double far = 100.0;
  double expected[16] = {};
  expected[0] = cotangent / (100.0f / 80.0f);
  expected[5] = cotangent;
  expected[10] = -(far + near) / (far - near);
  expected[11] = -1.0;
  expected[14] = -2.0 * near * far / (far - near);
  for (int i = 0; i < 16; ++i)
    EXPECT_FLOAT_EQ(static_cast<float>(widget.projection[i]), static_cast<float>(expected[i])) << i;
  EXPECT_EQ(widget.viewport[2], 100);
  EXPECT_EQ(widget.viewport[3], 80);

  // The transform: translation, then the rotation matrix, then the ratios.
  widget.SetTranslationX(0.5f);
  widget.SetTranslationZ(-4.0f);
  widget.SetRotationX(90.0f);
  widget.SetRotationZ(-30.0f);
  widget.SetYRatio(2.0f);
  [View(widget) display];
  Trackball::CMatrix transform = Trackball::RotationMatrix({kPi / 2.0f, 0.0f, -kPi / 6.0f});
  for (int i = 4; i < 8; ++i)
    transform[i] *= 2.0f;
  transform[12] = 0.5f;
  transform[14] = -4.0f;
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(widget.modelView[i], transform[i], 1e-6f) << i;
}

TEST_F(COpenGLWidgetTest, TheSceneIsDrawnInTheStateTheSetupLeaves)
{
  // Read back with the widget's context current, as the view draws.
  struct SState
  {
    const char* name;
    GLenum capability;
  } enabled[] = {{"depth test", GL_DEPTH_TEST},     {"blend", GL_BLEND},
                 {"line smooth", GL_LINE_SMOOTH},   {"point smooth", GL_POINT_SMOOTH},
                 {"polygon smooth", GL_POLYGON_SMOOTH}, {"multisample", GL_MULTISAMPLE}};
  class CStateWidget : public CProbeWidget
  {
  public:
    void DrawScene() override
    {
      on.clear();
      values.clear();
      for (GLenum capability : std::vector<GLenum>{GL_DEPTH_TEST, GL_BLEND, GL_LINE_SMOOTH, GL_POINT_SMOOTH,
                                                   GL_POLYGON_SMOOTH, GL_MULTISAMPLE})
        on.push_back(glIsEnabled(capability) == GL_TRUE);
      for (GLenum name : std::vector<GLenum>{GL_DEPTH_FUNC, GL_BLEND_SRC, GL_BLEND_DST, GL_SHADE_MODEL, GL_PERSPECTIVE_CORRECTION_HINT,
                          GL_LINE_SMOOTH_HINT, GL_POLYGON_SMOOTH_HINT, GL_POINT_SMOOTH_HINT})
      {
        GLint value = 0;
        glGetIntegerv(name, &value);
        values.push_back(value);
      }
      glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
      glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    }
    std::vector<bool> on;
    std::vector<GLint> values;
    float clear[4] = {1, 1, 1, 1};
    float depth = 0.0f;
  };
  CStateWidget probe;
  ASSERT_TRUE(Open(probe, {0, 0, 40, 40}));
  ASSERT_EQ(probe.on.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
  {
    SCOPED_TRACE(enabled[i].name);
    EXPECT_TRUE(probe.on[i]);
  }
  EXPECT_EQ(probe.values, (std::vector<GLint>{GL_LEQUAL, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SMOOTH, GL_NICEST,
                                               GL_NICEST, GL_NICEST, GL_NICEST}));
  EXPECT_EQ(probe.clear[0] + probe.clear[1] + probe.clear[2] + probe.clear[3], 0.0f);
  EXPECT_EQ(probe.depth, 1.0f);
  probe.DestroyNative();
}

TEST_F(COpenGLWidgetTest, SettersStoreRedrawAndNotifyOnlyOnAChange)
{
  CEventLog log(widget);
  struct SCase
  {
    const char* name;
    void (COpenGLWidget::*set)(float);
    float (COpenGLWidget::*get)() const;
    float value;
    Log events;
  } cases[] = {
    {"translation x", &COpenGLWidget::SetTranslationX, &COpenGLWidget::GetTranslationX, 1.5f, {"tx"}},
    {"translation y", &COpenGLWidget::SetTranslationY, &COpenGLWidget::GetTranslationY, -2.0f, {"ty"}},
    {"translation z", &COpenGLWidget::SetTranslationZ, &COpenGLWidget::GetTranslationZ, -7.0f, {"tz"}},
    {"rotation x", &COpenGLWidget::SetRotationX, &COpenGLWidget::GetRotationX, 90.0f, {"rx"}},
    {"rotation y", &COpenGLWidget::SetRotationY, &COpenGLWidget::GetRotationY, -45.0f, {"ry"}},
    {"rotation z", &COpenGLWidget::SetRotationZ, &COpenGLWidget::GetRotationZ, 180.0f, {"rz"}},
    {"x ratio", &COpenGLWidget::SetXRatio, &COpenGLWidget::GetXRatio, 0.5f, {}},
    {"y ratio", &COpenGLWidget::SetYRatio, &COpenGLWidget::GetYRatio, 3.0f, {}},
    {"z ratio", &COpenGLWidget::SetZRatio, &COpenGLWidget::GetZRatio, 0.0f, {}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    widget.invalidations = 0;
    (widget.*c.set)(c.value);
    EXPECT_NEAR((widget.*c.get)(), c.value, 1e-4f);
    EXPECT_EQ(log.Take(), c.events);
    EXPECT_EQ(widget.invalidations, 1);
    (widget.*c.set)((widget.*c.get)());
    (widget.*c.set)(c.value);
    EXPECT_EQ(log.Take(), Log{});
    EXPECT_EQ(widget.invalidations, 1);
  }
  // Degrees in, radians kept (the transform's test sees pi/2), degrees out.
  EXPECT_FLOAT_EQ(widget.GetRotationX(), 90.0f);
}

TEST_F(COpenGLWidgetTest, ARightClickRestoresTheDefaultViewAndFiresAllSixEvents)
{
  widget.SetDefaultTranslationZ(-6.0f);
  widget.SetDefaultRotationY(30.0f);
  widget.SetTranslationX(2.0f);
  widget.SetRotationX(45.0f);
  CEventLog log(widget);
  const Log everything = {"begin", "tx", "ty", "tz", "rx", "ry", "rz", "end"};

  widget.invalidations = 0;
  widget.GetMouseTarget().OnRightButtonDown(CMouse(5, 5));
  EXPECT_EQ(log.Take(), everything);
  EXPECT_EQ(widget.invalidations, 1);
  EXPECT_EQ(widget.GetTranslationX(), 0.0f);
  EXPECT_EQ(widget.GetTranslationZ(), -6.0f);
  EXPECT_EQ(widget.GetRotationX(), 0.0f);
  EXPECT_NEAR(widget.GetRotationY(), 30.0f, 1e-4f);
  EXPECT_FALSE(widget.GetCapture().IsCaptured());

  // Nothing to change: all six all the same.
  widget.GetMouseTarget().OnRightButtonDown(CMouse(5, 5));
  EXPECT_EQ(log.Take(), everything);
}

TEST_F(COpenGLWidgetTest, TheWheelZoomsWithinItsRangeAndFiresOnlyOnAChange)
{
  CEventLog log(widget);
  struct SCase
  {
    const char* name;
    float z;
    int delta;
    bool shift;
    float expected;
  } cases[] = {
    {"a step back", 0.0f, 1, false, -0.3f},
    {"a fine step", 0.0f, 1, true, -0.03f},
    {"to the far end", -9.9f, 1, false, -10.0f},
    {"past the near end", 0.0f, -1, false, 0.0f},
    {"no turn", -2.0f, 0, false, -2.0f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    widget.SetTranslationZ(c.z);
    log.Take();
    widget.invalidations = 0;
    CMouse wheel(50, 40);
    wheel.delta = c.delta;
    wheel.modifier = c.shift ? kModifierShift : -1;
    widget.GetMouseTarget().OnMouseWheel(wheel);
    EXPECT_FLOAT_EQ(widget.GetTranslationZ(), c.expected);
    const bool changed = c.expected != c.z;
    EXPECT_EQ(log.Take(), changed ? (Log{"begin", "tz", "end"}) : (Log{"begin", "end"}));
    EXPECT_EQ(widget.invalidations, changed ? 1 : 0);
  }
}

TEST_F(COpenGLWidgetTest, ALeftDragTurnsTheSceneAboutTheAxisAcrossTheDrag)
{
  widget.SetTranslationZ(-5.0f);
  CEventLog log(widget);
  struct SCase
  {
    const char* name;
    C2DPoint from;
    C2DPoint to;
    // The turn's axis, x or y: glRotatef about +axis turns the angle the
    // other way (the view's angles turn backwards).
    char axis;
    float sign;
  } cases[] = {
    {"rightwards", {40, 40}, {60, 40}, 'y', -1.0f},
    {"leftwards", {60, 40}, {40, 40}, 'y', 1.0f},
    {"downwards", {50, 30}, {50, 50}, 'x', -1.0f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    widget.SetRotationX(0.0f);
    widget.SetRotationY(0.0f);
    widget.SetRotationZ(0.0f);
    log.Take();
    IMouseTarget& target = PressAt(c.from.x, c.from.y);
    target.OnMouseDrag(CMouse(c.to.x, c.to.y));
    const float turned = c.axis == 'x' ? widget.GetRotationX() : widget.GetRotationY();
    const float other = c.axis == 'x' ? widget.GetRotationY() : widget.GetRotationX();
    EXPECT_GT(turned * c.sign, 10.0f);
    EXPECT_NEAR(other, 0.0f, 1e-3f);
    EXPECT_NEAR(widget.GetRotationZ(), 0.0f, 1e-3f);
    // Each drag event: the three rotation events once.
    target.OnMouseDrag(CMouse(c.to.x + 1, c.to.y + 1));
    target.OnLeftButtonUp(CMouse(c.to.x + 1, c.to.y + 1));
    EXPECT_EQ(log.Take(), (Log{"begin", "rx", "ry", "rz", "rx", "ry", "rz", "end"}));
    EXPECT_EQ(widget.GetTranslationX(), 0.0f);
    EXPECT_EQ(widget.GetTranslationZ(), -5.0f);
  }
}

TEST_F(COpenGLWidgetTest, ControlOrBothButtonsPanWithoutTurning)
{
  widget.SetTranslationZ(-5.0f);
  widget.SetRotationY(20.0f);
  CEventLog log(widget);
  struct SCase
  {
    const char* name;
    int modifier;
    bool right;
  } cases[] = {{"control", kModifierControl, false}, {"both buttons", -1, true}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    widget.SetTranslationX(0.0f);
    widget.SetTranslationY(0.0f);
    log.Take();
    IMouseTarget& target = PressAt(50, 40);
    CMouse right(60, 40);
    right.modifier = c.modifier;
    right.right = c.right;
    target.OnMouseDrag(right);
    EXPECT_GT(widget.GetTranslationX(), 0.0f);
    EXPECT_EQ(widget.GetTranslationY(), 0.0f);
    CMouse down(60, 50);
    down.modifier = c.modifier;
    down.right = c.right;
    target.OnMouseDrag(down);
    EXPECT_LT(widget.GetTranslationY(), 0.0f);
    target.OnLeftButtonUp(down);
    EXPECT_EQ(log.Take(), (Log{"begin", "tx", "ty", "end"}));
    EXPECT_NEAR(widget.GetRotationY(), 20.0f, 1e-4f);
    EXPECT_EQ(widget.GetRotationX(), 0.0f);
  }
}

TEST_F(COpenGLWidgetTest, DragsThatCannotBeWorkedOutLeaveTheViewAlone)
{
  CEventLog log(widget);
  // Not pressed: nothing.
  widget.GetMouseTarget().OnMouseDrag(CMouse(60, 40));
  // The scene's origin in the eye's plane (z = 0) has no window position.
  IMouseTarget& target = PressAt(40, 40);
  target.OnMouseDrag(CMouse(60, 40));
  EXPECT_EQ(widget.GetRotationY(), 0.0f);
  target.OnLeftButtonUp(CMouse(60, 40));
  EXPECT_EQ(log.Take(), (Log{"begin", "end"}));

  // One pixel wide: the drag only follows the pointer, from which the next
  // drag starts.
  widget.SetTranslationZ(-5.0f);
  widget.SetSize(C2DSize(1, 80));
  log.Take();
  PressAt(40, 40).OnMouseDrag(CMouse(60, 40));
  EXPECT_EQ(log.Take(), (Log{"begin"}));
  widget.SetSize(C2DSize(100, 80));
  target.OnMouseDrag(CMouse(60, 40));
  EXPECT_EQ(log.Take(), Log{});
  EXPECT_EQ(widget.GetRotationY(), 0.0f);
  target.OnLeftButtonUp(CMouse(60, 40));
}

TEST_F(COpenGLWidgetTest, RealMouseEventsReachTheTrackball)
{
  widget.SetTranslationZ(-5.0f);
  CEventLog log(widget);
  // The widget spans window x 10 to 110 and y 10 to 90 (bottom-up).
  SendMouse(m_window, NSLeftMouseDown, NSMakePoint(50, 50));
  SendMouse(m_window, NSLeftMouseDragged, NSMakePoint(70, 50));
  SendMouse(m_window, NSLeftMouseUp, NSMakePoint(70, 50));
  EXPECT_EQ(log.Take(), (Log{"begin", "rx", "ry", "rz", "end"}));
  EXPECT_LT(widget.GetRotationY(), -10.0f);

  SendMouse(m_window, NSRightMouseDown, NSMakePoint(50, 50));
  SendMouse(m_window, NSRightMouseUp, NSMakePoint(50, 50));
  EXPECT_EQ(log.Take(), (Log{"begin", "tx", "ty", "tz", "rx", "ry", "rz", "end"}));
  EXPECT_EQ(widget.GetRotationY(), 0.0f);
}

TEST_F(COpenGLWidgetTest, WhatTheTrackballHandlesIsNotPassedOnTheRestGoesToCocoa)
{
  // A second widget over the first, in a view that counts what its
  // widget's view passes on to Cocoa (which hands it up the responders).
  COpenGLWidgetTestHostView* host = [[[COpenGLWidgetTestHostView alloc] initWithFrame:NSMakeRect(0, 0, 120, 100)]
    autorelease];
  [m_content addSubview:host];
  IWidget* adapter = CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(host));
  ASSERT_NE(adapter, nullptr);
  COpenGLWidget top;
  top.SetPosition(C2DPoint(10, 10));
  top.SetSize(C2DSize(100, 80));
  ASSERT_TRUE(top.CreateInWidget(*adapter));
  top.SetTranslationZ(-5.0f);
  [View(top) display];

  SendMouse(m_window, NSLeftMouseDown, NSMakePoint(50, 50));
  SendMouse(m_window, NSLeftMouseDragged, NSMakePoint(70, 50));
  SendMouse(m_window, NSLeftMouseUp, NSMakePoint(70, 50));
  SendMouse(m_window, NSRightMouseDown, NSMakePoint(50, 50));
  SendMouse(m_window, NSRightMouseUp, NSMakePoint(50, 50));
  [View(top) scrollWheel:ScrollWheelEvent(m_window, NSMakePoint(50, 50), 1)];
  // The right click reset z to 0 before the wheel's step.
  EXPECT_FLOAT_EQ(top.GetTranslationZ(), -0.3f);
  // Presses, the left release, drags and the wheel stay with the trackball;
  // the left click and the right release go on to Cocoa (a right click has
  // no native handling).
  EXPECT_EQ(host->downs, 0);
  EXPECT_EQ(host->drags, 0);
  EXPECT_EQ(host->rightDowns, 0);
  EXPECT_EQ(host->wheels, 0);
  EXPECT_EQ(host->ups, 1);
  EXPECT_EQ(host->rightUps, 1);
  top.DestroyNative();
}

} // namespace
} // namespace Tessel::GUI::OpenGL

namespace Tessel::GUI::OpenGL {
namespace {

using COpenGLWidgetScene = Tessel::Testing::CGLTest;

TEST_F(COpenGLWidgetScene, ThePlainWidgetShowsAPyramidLeftAndACubeRight)
{
  COpenGLWidget widget;
  const std::vector<Tessel::Testing::SPrimitive> drawn = Tessel::Testing::Capture([&] { widget.DrawScene(); });
  // Four triangles, then six quads of two triangles each.
  ASSERT_EQ(drawn.size(), 16u);
  std::set<std::vector<float>> faceColours;
  for (std::size_t i = 0; i < drawn.size(); ++i)
  {
    SCOPED_TRACE(i);
    ASSERT_EQ(drawn[i].kind, Tessel::Testing::SPrimitive::kPolygon);
    ASSERT_EQ(drawn[i].vertices.size(), 3u);
    const bool pyramid = i < 4;
    for (const Tessel::Testing::SVertex& v : drawn[i].vertices)
    {
      EXPECT_NEAR(std::fabs(v.x - (pyramid ? -1.5f : 1.5f)), pyramid && v.y > 0.0f ? 0.0f : 1.0f, 1e-5f);
      EXPECT_NEAR(std::fabs(v.y), 1.0f, 1e-5f);
      EXPECT_NEAR(std::fabs(v.depth - Tessel::Testing::Depth(0.0f)), pyramid && v.y > 0.0f ? 0.0f : 0.125f, 1e-5f);
    }
    if (pyramid)
    {
      // Each side: a red apex over green and blue corners.
      EXPECT_EQ(drawn[i].vertices[0].red, 1.0f);
      EXPECT_EQ(drawn[i].vertices[1].green + drawn[i].vertices[2].green, 1.0f);
      EXPECT_EQ(drawn[i].vertices[1].blue + drawn[i].vertices[2].blue, 1.0f);
    }
    else
    {
      const Tessel::Testing::SVertex& v = drawn[i].vertices[0];
      faceColours.insert({v.red, v.green, v.blue});
    }
  }
  // Each of the cube's faces in a colour of its own.
  EXPECT_EQ(faceColours.size(), 6u);
}

} // namespace
} // namespace Tessel::GUI::OpenGL
