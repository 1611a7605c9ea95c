#pragma once

#include <memory>

#include "datamodel/Controls/IParamControl.h"
#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/CMouseTarget.h"
#include "widgets/CGUISysParamFineEditDialog.h"
#include "widgets/CPushableWidgetState.h"
#include "widgets/CRightButtonReset.h"

namespace Tessel::DataModel::GUIWidgets {

// Edits a parameter control with the mouse, then passes every event on:
// - a left drag moves the position by the pixels dragged (up or right
//   raises) over the pixel range, which covers the whole range 0..1; it is
//   computed from the gesture's start, so rounding never drifts, and Shift
//   (fine mode) slows it by the control's fine ratio from the point where
//   it was pressed or released on;
// - a wheel notch steps one position of a discrete control, or one pixel's
//   worth of a continuous one;
// - Alt-click and the right button reset to the default;
// - a double click opens the fine-edit dialog at the click.
// Each change is one gesture on the control (press to release for a drag
// and the right button); a wheel notch or a right click inside a drag
// leaves the drag's gesture open. A disabled control takes the gestures but changes
// nothing; a pixel range of 0 stops drags and continuous wheel steps.
//
// Fine mode follows Shift at left presses and releases, drags and wheel
// steps (the wheel switches it off after its step); the control keeps it
// off for boolean and integer parameters.
//
// Threads: the GUI thread.
class CParamKnobMouseControl : public GUI::CMouseTarget
{
public:
  static constexpr float kDefaultPixelRange = 60.0f;

  // None is owned; widget, state and control must outlive this target, next
  // may be null.
  CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget, CPushableWidgetState& state,
                         Controls::IParamControl& control);
  // Deletes the dialog, which ends its gesture.
  ~CParamKnobMouseControl() override;
  CParamKnobMouseControl(const CParamKnobMouseControl&) = delete;
  CParamKnobMouseControl& operator=(const CParamKnobMouseControl&) = delete;

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
  void OnRightButtonDown(const GUI::IMouseEvent& event) override;
  void OnRightButtonUp(const GUI::IMouseEvent& event) override;
  void OnMouseDrag(const GUI::IMouseEvent& event) override;
  void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

  void SetPixelRange(int pixels) { m_pixelRange = static_cast<float>(pixels); }
  float GetPixelRange() const { return m_pixelRange; }
  // Drags along x instead of y.
  void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
  bool IsHorizontal() const { return m_horizontal; }
  // The dialog this control opened last; null when none.
  CGUISysParamFineEditDialog* GetFineEditDialog() { return m_dialog.get(); }

private:
  GUI::CLightWidget& m_widget;
  Controls::IParamControl& m_control;
  CPushableWidgetState& m_state;
  bool m_dragging = false;
  // The fine mode at the drag's last event: a change re-bases the drag.
  bool m_fineAtLastEvent = false;
  Core::C2DPoint m_startPoint;
  Core::C2DPoint m_lastPoint;
  float m_startPosition = 0.0f;
  float m_pixelRange = kDefaultPixelRange;
  bool m_horizontal = false;
  CRightButtonReset m_rightReset;
  std::unique_ptr<CGUISysParamFineEditDialog> m_dialog;
};

} // namespace Tessel::DataModel::GUIWidgets
