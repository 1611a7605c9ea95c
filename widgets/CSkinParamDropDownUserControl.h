#pragma once

#include "gui/GUI/CKeyboardTarget.h"
#include "gui/GUI/CMouseTarget.h"

namespace Tessel::DataModel::Controls {
class CParamControl;
}

namespace Tessel::DataModel::GUIWidgets {

// The resets in front of a menu button: a right click puts the parameter
// back to its default as one gesture, "d" or "D" without one. Every event
// then goes on to the button's own controls (after the reset for a key,
// before it for the click).
//
// Threads: the GUI thread.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
  // None is owned; all must outlive the control.
  CSkinParamDropDownUserControl(GUI::IMouseTarget& nextMouseTarget, GUI::IKeyboardTarget& nextKeyboardTarget,
                                Controls::CParamControl& control);
  CSkinParamDropDownUserControl(const CSkinParamDropDownUserControl&) = delete;
  CSkinParamDropDownUserControl& operator=(const CSkinParamDropDownUserControl&) = delete;

  void OnRightClick(const GUI::IMouseEvent& event) override;
  bool AcceptsKeyEvent(const GUI::IKeyEvent& event) override;
  void OnKeyDown(const GUI::IKeyEvent& event) override;

private:
  Controls::CParamControl& m_control;
};

} // namespace Tessel::DataModel::GUIWidgets
