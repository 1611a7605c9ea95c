#pragma once

#include <vector>

#include "gui/GUI/CKeyboardTarget.h"
#include "widgets/CScratchPadControlBase.h"

namespace Tessel::DataModel::GUIWidgets {

// The keyboard side of a pad that edits up to three parameters. The arrows
// step x (left, right) and y (up, down), the page keys step y five times as
// far, "+" raises and "-" lowers z's value whatever the direction of its
// view, "d" resets all three to their defaults and "e" opens the fine-edit
// dialog on z over the middle of the widget. Shift is fine mode.
//
// A step is one position of a discrete axis, else 1 / the axis's pixel
// range (0 for a range of 0), a fine ratio smaller in fine mode. A stepping
// key captures the axis it moves at its key down unless a gesture holds it
// already; the key up of any key this control accepts ends the captures
// that keys began, and only those (the dialog's gesture is the dialog's).
// Every event is passed on to the next target afterwards.
//
// Threads: the GUI thread.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget, public CScratchPadControlBase
{
public:
  // None is owned; all must outlive the control. next may be null.
  CScratchPadKeyboardControl(GUI::ILightWidget& widget, Control& x, Control& y, Control& z,
                             GUI::IKeyboardTarget* next);
  ~CScratchPadKeyboardControl() override;

  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;
  // The keys above, else the next target's answer.
  bool AcceptsKeyEvent(const GUI::IKeyEvent& event) override;

private:
  // The keys this control handles itself.
  static bool IsOwnKey(const GUI::IKeyEvent& event);
  void FollowShift(const GUI::IKeyEvent& event);
  // Captures the axis and moves it by steps key steps.
  void Step(Control& axis, float steps, float range);

  // The axes whose gestures a key began, in order.
  std::vector<Control*> m_keyGestures;
};

} // namespace Tessel::DataModel::GUIWidgets
