#pragma once

#include "datamodel/Controls/IParamControl.h"
#include "gui/GUI/CKeyboardTarget.h"
#include "gui/GUI/CMouseTarget.h"

namespace Tessel::DataModel::GUIWidgets {

class CPushableWidgetState;

// The clicks and keys of a momentary switch: while the left button or
// Return, an arrow or a page key holds it, its parameter is at the top of
// the range (position 1); let go, it is back at the bottom (position 0).
// A press begins the control's gesture and the release ends it, after the
// position is back. Leaving while held lets it go; coming back while still
// held presses it again, in a new gesture. A double click is one more
// press and release. A key while the mouse holds it changes nothing, and
// either release lets it go; a release also forgets a hold that the
// pointer took away by leaving, so that the pointer coming back later does
// not press a switch that nothing holds. The right button, Alt and Shift
// mean nothing here. Every event then goes on to the next targets.
//
// Threads: the GUI thread.
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
  // None is owned; all must outlive the control.
  CToggleSwitchUserControl(GUI::IMouseTarget& nextMouseTarget, GUI::IKeyboardTarget& nextKeyboardTarget,
                           Controls::IParamControl& control, CPushableWidgetState& state);
  CToggleSwitchUserControl(const CToggleSwitchUserControl&) = delete;
  CToggleSwitchUserControl& operator=(const CToggleSwitchUserControl&) = delete;

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
  void OnMouseEnter(const GUI::IMouseEvent& event) override;
  void OnMouseLeave(const GUI::IMouseEvent& event) override;

  // Return, the arrows and the page keys; other keys are the next target's.
  bool AcceptsKeyEvent(const GUI::IKeyEvent& event) override;
  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;

  // Presses or lets go; the flag it already holds does nothing.
  void SetPressed(bool pressed);
  bool IsPressed() const { return m_pressed; }

private:
  // Let go by the left button or a key: pressed no more, and not again when
  // the pointer comes back.
  void Release();

  Controls::IParamControl& m_control;
  CPushableWidgetState& m_state;
  bool m_pressed = false;
  // Held when the pointer left: coming back presses again.
  bool m_pressedAtLeave = false;
};

} // namespace Tessel::DataModel::GUIWidgets
