#pragma once

#include <memory>

#include "datamodel/Controls/IParamControl.h"
#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/CMouseTarget.h"
#include "gui/GUI/ILightWidget.h"
#include "widgets/CGUISysParamFineEditDialog.h"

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
class CScratchPadMouseControl : public GUI::CMouseTarget
{
public:
  using Control = Controls::IParamControl;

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

  // Pixels for the whole range of an axis (40 at first).
  void SetXPixelRange(int pixels) { m_xPixelRange = static_cast<float>(pixels); }
  void SetYPixelRange(int pixels) { m_yPixelRange = static_cast<float>(pixels); }
  void SetZPixelRange(int pixels) { m_zPixelRange = static_cast<float>(pixels); }
  float GetXPixelRange() const { return m_xPixelRange; }
  float GetYPixelRange() const { return m_yPixelRange; }
  float GetZPixelRange() const { return m_zPixelRange; }
  // Off: a double click opens no dialog.
  void SetFineEditEnabled(bool enabled) { m_fineEditEnabled = enabled; }
  bool IsFineEditEnabled() const { return m_fineEditEnabled; }
  // The dialog the last double click opened; null before the first.
  CGUISysParamFineEditDialog* GetFineEditDialog() { return m_fineEditDialog.get(); }

private:
  // Fine mode of x and y from Shift; true when either is now fine.
  bool FollowShift(const GUI::IMouseEvent& event);

  GUI::ILightWidget& m_widget;
  Control& m_x;
  Control& m_y;
  Control& m_z;
  bool m_dragging = false;
  bool m_lastFine = false;
  Core::C2DPoint m_dragStart;
  Core::C2DPoint m_lastPoint;
  float m_startX = 0.0f;
  float m_startY = 0.0f;
  float m_xPixelRange = 40.0f;
  float m_yPixelRange = 40.0f;
  float m_zPixelRange = 40.0f;
  bool m_fineEditEnabled = true;
  std::unique_ptr<CGUISysParamFineEditDialog> m_fineEditDialog;
};

} // namespace Tessel::DataModel::GUIWidgets
