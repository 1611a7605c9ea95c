#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CButtonUserControl.h"
#include "widgets/CParamKnobGraphics.h"
#include "widgets/CPushableWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {

// The skin's stepping button: each click moves its parameter one position
// on, wrapping to the first after the last unless looping is off
// (CButtonUserControl says when). It draws as the knob does: one frame of
// a film strip per position, the strip of its pushable state. It takes the
// keyboard focus when pressed. It sets no images count of its own: the
// skin gives one, which is also its positions count.
//
// Threads: the GUI thread.
class CGUIImageParamButton : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits param until the control is connected to another parameter; param
  // must outlive that. Loops.
  explicit CGUIImageParamButton(Param& param);
  ~CGUIImageParamButton() override;

  CParamKnobGraphics* GetGraphics() override { return &m_drawer; }
  const CParamKnobGraphics* GetGraphics() const override { return &m_drawer; }
  CButtonUserControl& GetUserMouseTarget() override { return m_userControl; }
  CButtonUserControl& GetUserKeyboardTarget() override { return m_userControl; }
  Controls::CParamControl& GetControl() { return m_control; }
  // Binds the widget to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return m_control; }

  // Off: a click at the last position leaves it there.
  void SetLoop(bool loop) { m_userControl.SetLoop(loop); }

private:
  Controls::CParamControl m_control;
  CPushableWidgetState m_state{*this};
  CParamKnobGraphics m_drawer{m_control, m_state};
  CButtonUserControl m_userControl{CLightWidget::GetUserMouseTarget(), CLightWidget::GetUserKeyboardTarget(), *this,
                                   m_control, m_state};
};

} // namespace Tessel::DataModel::GUIWidgets
