#pragma once

#include <memory>

#include "datamodel/Controls/IParamControl.h"
#include "gui/GUI/CKeyboardTarget.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUISysParamFineEditDialog.h"

namespace Tessel::DataModel::GUIWidgets {

// Edits a parameter control with keys, then passes every event on: the
// arrows step the position (Up and Right raise it), Page Up and Page Down
// step by the control's page ratio, "+" raises and "-" lowers the value
// (the other way round on a reversed control), "d" resets to the default
// and "e" opens the fine-edit dialog at the widget's top-left corner. A
// stepping key is one gesture on the control, from key down to key up;
// Shift held is fine mode. Other keys are left to the next target, or to
// the platform.
//
// Threads: the GUI thread.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget
{
public:
  // None is owned; widget and control must outlive this target, next may
  // be null.
  CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget, Controls::IParamControl& control);
  // Deletes the dialog, which ends its gesture.
  ~CParamKnobKeyboardControl() override;
  CParamKnobKeyboardControl(const CParamKnobKeyboardControl&) = delete;
  CParamKnobKeyboardControl& operator=(const CParamKnobKeyboardControl&) = delete;

  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;
  // Shift, the arrows, the page keys and "+", "-", "d", "e" (either case
  // for the letters); any other key as the next target answers.
  bool AcceptsKeyEvent(const GUI::IKeyEvent& event) override;

  // Pixels for the whole range: a continuous control steps one of them.
  void SetPixelRange(int pixels) { m_pixelRange = static_cast<float>(pixels); }
  float GetPixelRange() const { return m_pixelRange; }
  // One arrow key's position change.
  float GetStepSize() const;
  // Begins the gesture and moves by count page steps.
  void PageStep(int count);
  // The dialog this control opened last; null when none.
  CGUISysParamFineEditDialog* GetFineEditDialog() { return m_dialog.get(); }

private:
  // Begins the gesture and moves by count arrow steps.
  void Step(float count);

  Controls::IParamControl& m_control;
  float m_pixelRange = 60.0f;
  std::unique_ptr<CGUISysParamFineEditDialog> m_dialog;
  GUI::CLightWidget& m_widget;
  // A key step began the control's gesture; the next accepted key up ends it.
  bool m_keyGesture = false;
};

} // namespace Tessel::DataModel::GUIWidgets
