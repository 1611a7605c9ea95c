#pragma once

#include "datamodel/Objects/IConstAction.h"
#include "foundation/Core/TConnectablePointer.h"
#include "gui/GUI/CKeyboardTarget.h"
#include "gui/GUI/CMouseTarget.h"

namespace Tessel::GUI {
class CLightWidget;
}

namespace Tessel::DataModel::GUIWidgets {

class CPushableWidgetState;

// The clicks and keys of a button that runs an action. A left press or
// Return pushes it; the release un-pushes it and runs the action when the
// button was shown pushed: with the pointer over the widget for the mouse,
// wherever the pointer is for Return. Leaving while held shows the button
// up (a release there runs nothing), coming back shows it pushed again. A
// double click is one more press and release, so it runs the action twice.
//
// The control keeps its own pressed flag rather than reading the pushed
// state back: a button disabled while held shows the disabled image, and
// its release still lets the push go, so it does not come back pushed once
// enabled. A disabled action never runs. Every event then goes on to the
// next targets.
//
// Threads: the GUI thread.
class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
  using ActionPointer = Core::TConnectablePointer<Objects::IConstAction>;

  // None is owned; all must outlive the control.
  CActionButtonUserControl(GUI::IMouseTarget& nextMouseTarget, GUI::IKeyboardTarget& nextKeyboardTarget,
                           GUI::CLightWidget& widget, ActionPointer& action, CPushableWidgetState& state);
  CActionButtonUserControl(const CActionButtonUserControl&) = delete;
  CActionButtonUserControl& operator=(const CActionButtonUserControl&) = delete;

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
  void OnMouseEnter(const GUI::IMouseEvent& event) override;
  void OnMouseLeave(const GUI::IMouseEvent& event) override;

  // Return only; other keys are the next target's.
  bool AcceptsKeyEvent(const GUI::IKeyEvent& event) override;
  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
  void Press();
  // Lets the push go; runs the action when run is allowed and the button
  // was shown pushed.
  void Release(bool run);

  GUI::CLightWidget& m_widget;
  ActionPointer& m_action;
  CPushableWidgetState& m_state;
  // Held by the left button or Return, whatever the state shows.
  bool m_pressed = false;
};

} // namespace Tessel::DataModel::GUIWidgets
