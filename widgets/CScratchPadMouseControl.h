#pragma once

#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/CMouseTarget.h"
#include "widgets/CScratchPadControlBase.h"

namespace Tessel::DataModel::GUIWidgets {

// The mouse side of a pad that edits up to three parameters at once. A
// left drag moves x with the horizontal and y with the vertical pointer
// movement (up raises y), relative to where the press found them: the
// pointer's travel divided by an axis's pixel range is added to its start
// position, so a range of 40 pixels sweeps the whole axis, a negative range
// reverses it and 0 stops it. Shift is fine mode; switching it mid-drag
// starts afresh from where the axes are, so nothing jumps. The wheel moves
// z. Alt-click and the right button reset all three axes to their defaults;
// a double click opens the fine-edit dialog on z.
//
// Every change is one gesture of the axes it moves: a drag captures x and
// y from press to release, the right button all three from press to
// release, a wheel step and an Alt-click capture and release within the
// event. Every event is passed on to the next target afterwards.
//
// Threads: the GUI thread.
class CScratchPadMouseControl : public GUI::CMouseTarget, public CScratchPadControlBase
{
public:
  // None is owned; all must outlive the control. next may be null.
  CScratchPadMouseControl(GUI::ILightWidget& widget, Control& x, Control& y, Control& z, GUI::IMouseTarget* next);
  ~CScratchPadMouseControl() override;

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
  void OnRightButtonDown(const GUI::IMouseEvent& event) override;
  void OnRightButtonUp(const GUI::IMouseEvent& event) override;
  void OnMouseDrag(const GUI::IMouseEvent& event) override;
  void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

private:
  // Fine mode of x and y from Shift; true when either is now fine.
  bool FollowShift(const GUI::IMouseEvent& event);

  bool m_dragging = false;
  bool m_lastFine = false;
  Core::C2DPoint m_dragStart;
  Core::C2DPoint m_lastPoint;
  float m_startX = 0.0f;
  float m_startY = 0.0f;
};

} // namespace Tessel::DataModel::GUIWidgets
