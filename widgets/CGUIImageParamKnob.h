#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CParamKnobGraphics.h"
#include "widgets/CParamKnobKeyboardControl.h"
#include "widgets/CParamKnobMouseControl.h"
#include "widgets/CPushableWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {

// The skin's knob: shows a parameter as one frame of a film strip, the
// strip of its pushable state, and edits it by drag, wheel, keys, resets
// and the fine-edit dialog (see its mouse and keyboard controls). It takes
// the keyboard focus when pressed. Its frames are its positions: a knob of
// N frames has N positions, one per wheel notch or arrow key.
//
// Destroying it deletes its controls' dialogs, which ends their gestures.
//
// Threads: the GUI thread.
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits param until the control is connected to another parameter; param
  // must outlive that. Two frames, vertical strips, vertical drag, 60
  // pixels for the whole range.
  explicit CGUIImageParamKnob(Param& param);
  ~CGUIImageParamKnob() override;

  CParamKnobGraphics* GetGraphics() override { return &m_drawer; }
  const CParamKnobGraphics* GetGraphics() const override { return &m_drawer; }
  CParamKnobMouseControl& GetUserMouseTarget() override { return m_mouseControl; }
  CParamKnobKeyboardControl& GetUserKeyboardTarget() override { return m_keyboardControl; }
  Controls::CParamControl& GetControl() { return m_control; }
  // Binds the widget to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return m_control; }

  // Pixels of drag for the whole range, for the mouse and the keys.
  void SetPixelRange(int pixels);
  // Drags along x instead of y.
  void SetHorizontalDrag(bool horizontal) { m_mouseControl.SetHorizontal(horizontal); }

private:
  Controls::CParamControl m_control;
  CPushableWidgetState m_state{*this};
  CParamKnobGraphics m_drawer{m_control, m_state};
  CParamKnobMouseControl m_mouseControl{&CLightWidget::GetUserMouseTarget(), *this, m_state, m_control};
  CParamKnobKeyboardControl m_keyboardControl{&CLightWidget::GetUserKeyboardTarget(), *this, m_control};
};

} // namespace Tessel::DataModel::GUIWidgets
