#pragma once

#include "datamodel/Controls/IParamControl.h"
#include "gui/GUI/CKeyboardTarget.h"
#include "gui/GUI/CMouseTarget.h"
#include "widgets/CRightButtonReset.h"

namespace Tessel::GUI {
class CLightWidget;
}

namespace Tessel::DataModel::GUIWidgets {

class CPushableWidgetState;

// The clicks and keys of a button that steps its parameter one position
// per click, wrapping from the last position to the first unless looping
// is off. A left press or Return, an arrow or a page key pushes it and
// begins the control's gesture; the release steps, then ends the gesture:
// for the mouse only when released over the button, for a key wherever the
// pointer is. Leaving while held lets the push go without a step; coming
// back while still held pushes again, in a new gesture. A double click is
// one more press and release, so it steps twice. Alt-click and the right
// button reset to the default within a gesture of their own, key "d" (lower
// case only) outside any.
//
// Fine mode follows Shift at left presses and releases, so Shift held at
// the release of a click steps in fine positions; the keys leave it alone
// (the control keeps it off for boolean and integer parameters).
//
// The control keeps its own pressed flag rather than reading the pushed
// state back: a button disabled while held shows the disabled image, yet
// its release still ends the gesture and lets the push go, so the host's
// control is released and the button does not come back pushed once
// enabled. Only a release of a press shown pushed steps, which a disabled
// button never shows. Every event then goes on to the next targets.
//
// Threads: the GUI thread.
class CButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
  // None is owned; all must outlive the control. Loops.
  CButtonUserControl(GUI::IMouseTarget& nextMouseTarget, GUI::IKeyboardTarget& nextKeyboardTarget,
                     GUI::CLightWidget& widget, Controls::IParamControl& control, CPushableWidgetState& state);
  CButtonUserControl(const CButtonUserControl&) = delete;
  CButtonUserControl& operator=(const CButtonUserControl&) = delete;

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
  void OnRightButtonDown(const GUI::IMouseEvent& event) override;
  void OnRightButtonUp(const GUI::IMouseEvent& event) override;
  void OnMouseEnter(const GUI::IMouseEvent& event) override;
  void OnMouseLeave(const GUI::IMouseEvent& event) override;

  // Return, the arrows, the page keys and "d"; other keys are the next
  // target's.
  bool AcceptsKeyEvent(const GUI::IKeyEvent& event) override;
  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;

  // Presses, or lets go and steps when step is set and the press shows
  // pushed; the flag it already holds does nothing.
  void SetPushed(bool pushed, bool step);
  bool IsPressed() const { return m_pressed; }
  void SetLoop(bool loop) { m_loop = loop; }
  bool IsLoop() const { return m_loop; }

private:
  // One position on, or back to the first after the last when looping.
  void Step();
  // Let go by the left button or a key: pressed no more, and not again
  // when the pointer comes back.
  void Release(bool step);

  GUI::CLightWidget& m_widget;
  Controls::IParamControl& m_control;
  CPushableWidgetState& m_state;
  bool m_loop = true;
  bool m_pressed = false;
  // Held when the pointer left: coming back pushes again.
  bool m_pressedAtLeave = false;
  CRightButtonReset m_rightReset;
};

} // namespace Tessel::DataModel::GUIWidgets
