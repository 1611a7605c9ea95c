#pragma once

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/CCapture.h"
#include "foundation/Core/CEventProvider.h"
#include "gui/GUI/CMouseTarget.h"
#include "gui/OpenGL/C3DPoint.h"
#include "gui/cocoa/COpenGLWidgetBase.h"

namespace Tessel::GUI::OpenGL {

// A 3D view: a 45-degree perspective camera and a view transform
// (translation, rotation, per-axis ratios) that the user changes with the
// mouse. Dragging turns the scene like a trackball about its origin;
// dragging with control or with both buttons pans it; the wheel moves it
// nearer or farther (z within [-10, 0]); a right click brings back the
// default view. Each translation and rotation axis announces its changes,
// and the capture object frames each gesture, so that the view can be
// published as parameters. Angles are set and read in degrees and kept in
// radians. DrawScene draws what the view shows, here a demonstration
// pyramid and cube.
//
// Threads: the GUI thread.
class COpenGLWidget : public COpenGLWidgetBase
{
public:
  COpenGLWidget();
  ~COpenGLWidget() override;

  // COpenGLWidgetBase
  // The camera over the widget's size and the GL state of the scene.
  void SetupView() override;
  // The scene under the view transform.
  void Paint() override;
  // The scene in the transformed frame.
  virtual void DrawScene();

  // CWidget: the trackball's target.
  IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }

  // Setters compare first; a change redraws and, but for the ratios,
  // notifies that axis' event.
  float GetTranslationX() const { return m_translation.x; }
  float GetTranslationY() const { return m_translation.y; }
  float GetTranslationZ() const { return m_translation.z; }
  void SetTranslationX(float x);
  void SetTranslationY(float y);
  void SetTranslationZ(float z);
  // Degrees.
  float GetRotationX() const;
  float GetRotationY() const;
  float GetRotationZ() const;
  void SetRotationX(float degrees);
  void SetRotationY(float degrees);
  void SetRotationZ(float degrees);
  float GetXRatio() const { return m_ratio.x; }
  float GetYRatio() const { return m_ratio.y; }
  float GetZRatio() const { return m_ratio.z; }
  void SetXRatio(float ratio);
  void SetYRatio(float ratio);
  void SetZRatio(float ratio);
  // The view ResetView returns to; stored only.
  void SetDefaultTranslationX(float x) { m_defaultTranslation.x = x; }
  void SetDefaultTranslationY(float y) { m_defaultTranslation.y = y; }
  void SetDefaultTranslationZ(float z) { m_defaultTranslation.z = z; }
  void SetDefaultRotationX(float degrees);
  void SetDefaultRotationY(float degrees);
  void SetDefaultRotationZ(float degrees);

  Core::IEventProvider& GetTranslationXChangedEvent() { return m_translationXChanged; }
  Core::IEventProvider& GetTranslationYChangedEvent() { return m_translationYChanged; }
  Core::IEventProvider& GetTranslationZChangedEvent() { return m_translationZChanged; }
  Core::IEventProvider& GetRotationXChangedEvent() { return m_rotationXChanged; }
  Core::IEventProvider& GetRotationYChangedEvent() { return m_rotationYChanged; }
  Core::IEventProvider& GetRotationZChangedEvent() { return m_rotationZChanged; }
  // Begun and ended around each mouse gesture.
  Core::CCapture& GetCapture() { return m_capture; }

  // The default view, redrawn, and all six events notified (tx, ty, tz,
  // rx, ry, rz), changed or not.
  void ResetView();

  // The trackball: handles presses of the left and right buttons, drags
  // and the wheel, and passes nothing of those on; every other event goes
  // to the widget's native target.
  class CMouseTarget : public GUI::CMouseTarget
  {
  public:
    CMouseTarget(COpenGLWidget& widget, IMouseTarget& next);

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    // While dragging with the left button: pans with control or both
    // buttons, else turns. A view of width or height 1 or less only
    // follows the pointer.
    void OnMouseDrag(const IMouseEvent& event) override;
    // z by 0.3 a step, 0.03 with shift.
    void OnMouseWheel(const IMouseWheelEvent& event) override;

  private:
    bool m_dragging = false;
    Core::C2DPoint m_lastPosition;
    COpenGLWidget& m_widget;
  };

private:
  // Store, redraw and notify, each only on a change.
  void Change(float& stored, float value, Core::CEventProvider& event);
  void ChangeRatio(float& stored, float ratio);
  // A drag from one window position to the next: panned or turned; nothing
  // without the GL state to do it with.
  void Drag(const Core::C2DPoint& from, const Core::C2DPoint& to, bool pan);

  C3DPoint m_translation;
  C3DPoint m_defaultTranslation;
  C3DPoint m_ratio{1.0f, 1.0f, 1.0f};
  // Radians.
  C3DPoint m_rotation;
  C3DPoint m_defaultRotation;
  CMouseTarget m_mouseTarget;
  Core::CEventProvider m_translationXChanged;
  Core::CEventProvider m_translationYChanged;
  Core::CEventProvider m_translationZChanged;
  Core::CEventProvider m_rotationXChanged;
  Core::CEventProvider m_rotationYChanged;
  Core::CEventProvider m_rotationZChanged;
  Core::CCapture m_capture;
};

} // namespace Tessel::GUI::OpenGL
