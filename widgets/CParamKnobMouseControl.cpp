/*
 * Turns mouse events into position changes on one parameter control. A left press records the
 * position and point from which later drags compute, opens the control's gesture and shows the
 * pushed state; the release closes both. Every handler ends by handing its event to the base mouse
 * target. Fine mode is written to the control and read back from it, so a control that refuses the
 * mode is dragged at normal speed.
 */
#include "widgets/CParamKnobMouseControl.h"

#include "gui/GUI/EModifier.h"
#include "gui/GUI/LightWidgetScreen.h"
#include "widgets/ParamFineEditOpening.h"
#include "widgets/ParamKnobSteps.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

bool ShiftDown(const GUI::IMouseEvent& event) { return event.IsModifierDown(GUI::kModifierShift); }

} // namespace

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget,
                                               CPushableWidgetState& state, Controls::IParamControl& control)
  : CMouseTarget(next), m_widget(widget), m_control(control), m_state(state)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl() = default;

// With the option modifier down the reset is a complete gesture by itself and m_dragging stays
// unset, so moves that follow change nothing.
void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
  m_control.SetFineMode(ShiftDown(event));
  if (event.IsModifierDown(GUI::kModifierOption))
  {
    m_control.BeginCapture();
    m_control.ResetToDefault();
    m_control.EndCapture();
  }
  else
  {
    m_dragging = true;
    m_startPosition = m_control.GetPosition();
    m_startPoint = m_lastPoint = event.GetPosition();
    // Read back rather than taken from Shift, because the first drag event compares its own
    // read-back with this and a mismatch would re-base the drag.
    m_fineAtLastEvent = m_control.IsFineMode();
    m_control.BeginCapture();
    m_state.SetPushed(true);
  }
  CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
  m_control.SetFineMode(ShiftDown(event));
  m_dragging = false;
  m_control.EndCapture();
  m_state.SetPushed(false);
  CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
  Core::C2DPoint point = event.GetPosition();
  GUI::LightWidgetPointToScreen(m_widget, point);
  OpenParamFineEditDialog(m_dialog, m_control, m_widget, point);
  CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
  m_rightReset.Press(m_control);
  CMouseTarget::OnRightButtonDown(event);
}

void CParamKnobMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
  m_rightReset.Release(m_control);
  CMouseTarget::OnRightButtonUp(event);
}

void CParamKnobMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
  if (m_dragging)
  {
    m_control.SetFineMode(ShiftDown(event));
    const bool fine = m_control.IsFineMode();
    // Without a new base, the pixels already dragged would be rescaled by the changed unit and the
    // position would leap.
    if (fine != m_fineAtLastEvent)
    {
      // The new speed applies from here on: no jump.
      m_startPoint = m_lastPoint;
      m_startPosition = m_control.GetPosition();
    }
    const Core::C2DPoint point = event.GetPosition();
    // Up raises: y grows downward. Wide enough for any two points.
    const long long delta = m_horizontal ? static_cast<long long>(point.x) - m_startPoint.x
                                         : static_cast<long long>(m_startPoint.y) - point.y;
    // Computed from the start point, not added per event. With a range of 60 and a fine unit of 1,
    // dragging 30 pixels up from 0.25 gives 0.25 + 30 / 60 = 0.75. The test keeps a zero range out
    // of the division.
    if (m_pixelRange != 0.0f)
      m_control.SetPosition(m_startPosition + FineUnit(m_control) * static_cast<float>(delta) / m_pixelRange);
    m_lastPoint = point;
    m_fineAtLastEvent = fine;
  }
  CMouseTarget::OnMouseDrag(event);
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  const float step = PositionStep(m_control, m_pixelRange, static_cast<float>(event.GetDelta()));
  // A notch inside a drag stays part of the drag's gesture.
  const bool ownGesture = !m_control.IsCaptured();
  // Must follow the IsCaptured test above: once this call has opened the gesture, the control
  // could no longer tell whether a drag already held it.
  m_control.BeginCapture();
  m_control.SetPosition(m_control.GetPosition() + step);
  if (ownGesture)
    m_control.EndCapture();
  m_control.SetFineMode(false);
  CMouseTarget::OnMouseWheel(event);
}

} // namespace Tessel::DataModel::GUIWidgets
