/*
 * Edits three parameter axes from one widget: left drags move x and y together, the wheel moves z,
 * and resets act on all three. A left press stores both start positions and the start point, and
 * each drag event computes the two positions afresh from them. Shift is applied through
 * FollowShift for drags and directly on z for the wheel. Handlers finish by passing the event to
 * the base mouse target.
 */
#include "widgets/CScratchPadMouseControl.h"

#include "gui/GUI/EModifier.h"
#include "gui/GUI/IMouseEvent.h"
#include "gui/GUI/IMouseWheelEvent.h"
#include "gui/GUI/LightWidgetScreen.h"
#include "widgets/ScratchPadGestures.h"

namespace Tessel::DataModel::GUIWidgets {

using ScratchPadGestures::FineFactor;

CScratchPadMouseControl::CScratchPadMouseControl(GUI::ILightWidget& widget, Control& x, Control& y, Control& z,
                                                 GUI::IMouseTarget* next)
  : CMouseTarget(next), CScratchPadControlBase(widget, x, y, z)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

// Leaves z alone, since the wheel sets that axis's mode itself. The result comes from the
// controls, not from Shift, so it is true only if at least one axis took the mode.
bool CScratchPadMouseControl::FollowShift(const GUI::IMouseEvent& event)
{
  const bool shift = event.IsModifierDown(GUI::kModifierShift);
  m_x.SetFineMode(shift);
  m_y.SetFineMode(shift);
  return m_x.IsFineMode() || m_y.IsFineMode();
}

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
  if (event.IsModifierDown(GUI::kModifierOption))
  {
    // Three separate passes, so that the three gestures are open together while the values change,
    // and none closes before the last reset.
    for (Control* axis : {&m_x, &m_y, &m_z})
      axis->BeginCapture();
    for (Control* axis : {&m_x, &m_y, &m_z})
      axis->ResetToDefault();
    for (Control* axis : {&m_x, &m_y, &m_z})
      axis->EndCapture();
  }
  else
  {
    m_dragging = true;
    m_startX = m_x.GetPosition();
    m_startY = m_y.GetPosition();
    m_dragStart = event.GetPosition();
    m_lastPoint = m_dragStart;
    m_lastFine = FollowShift(event);
    m_x.BeginCapture();
    m_y.BeginCapture();
  }
  CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
  if (m_dragging)
  {
    const bool fine = FollowShift(event);
    // Speed changed since the last event: restart from the last point and the current positions,
    // so pixels already dragged keep the effect they had.
    if (fine != m_lastFine)
    {
      m_dragStart = m_lastPoint;
      m_startX = m_x.GetPosition();
      m_startY = m_y.GetPosition();
    }
    // Both axes slow down when either is fine. Differences in 64 bits:
    // pointer positions far apart do not overflow.
    const Core::C2DPoint point = event.GetPosition();
    const float dx = static_cast<float>(static_cast<long long>(point.x) - m_dragStart.x);
    const float dy = static_cast<float>(static_cast<long long>(m_dragStart.y) - point.y);
    // With a range of 40 and a factor of 1, dragging 10 pixels right from 0.5 gives 0.5 + 10 / 40
    // = 0.75. A zero range leaves its axis still while the other goes on moving.
    if (m_xPixelRange != 0.0f)
      m_x.SetPosition(m_startX + dx * FineFactor(m_x, fine) / m_xPixelRange);
    if (m_yPixelRange != 0.0f)
      m_y.SetPosition(m_startY + dy * FineFactor(m_y, fine) / m_yPixelRange);
    m_lastPoint = point;
    m_lastFine = fine;
  }
  CMouseTarget::OnMouseDrag(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
  // After an option-click no drag is open and its captures have already ended, so the release must
  // not end them again.
  if (m_dragging)
  {
    m_dragging = false;
    m_x.EndCapture();
    m_y.EndCapture();
  }
  FollowShift(event);
  CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
  m_z.BeginCapture();
  m_z.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  const float delta = static_cast<float>(event.GetDelta());
  const float discrete = ScratchPadGestures::DiscreteStep(m_z);
  float step = 0.0f;
  // A negative result marks a continuous axis, which steps by pixels instead: a delta of 2 over a
  // range of 40 at factor 1 moves z by 0.05. With a zero range the step stays 0.
  if (discrete >= 0.0f)
    step = delta * discrete;
  else if (m_zPixelRange != 0.0f)
    step = delta * FineFactor(m_z, m_z.IsFineMode()) / m_zPixelRange;
  m_z.SetPosition(m_z.GetPosition() + step);
  // Fine mode lasts for this one step, so it does not linger on z after the wheel stops.
  m_z.SetFineMode(false);
  m_z.EndCapture();
  CMouseTarget::OnMouseWheel(event);
}

void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
  for (Control* axis : {&m_x, &m_y, &m_z})
  {
    // The captures stay open until the right button's release, which ends them on the same three
    // axes.
    axis->BeginCapture();
    axis->ResetToDefault();
  }
  CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
  for (Control* axis : {&m_x, &m_y, &m_z})
    axis->EndCapture();
  CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
  Core::C2DPoint screen = event.GetPosition();
  // Converts the point in place from widget to screen coordinates, which OpenFineEditDialog
  // expects; the dialog it opens edits z.
  GUI::LightWidgetPointToScreen(m_widget, screen);
  OpenFineEditDialog(screen);
  CMouseTarget::OnLeftDoubleClick(event);
}

} // namespace Tessel::DataModel::GUIWidgets
