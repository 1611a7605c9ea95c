#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "widgets/CButtonUserControl.h"
#include "widgets/CInvisibleWidgetBase.h"
#include "widgets/CPushableWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {

// The stepping button without a picture, laid over the skin's artwork: each
// click moves its parameter one position on, wrapping to the first after
// the last unless looping is off (CButtonUserControl says when). It keeps
// the pushed state its user control drives although nothing shows it.
//
// Threads: the GUI thread.
class CGUIInvisibleParamButton : public CInvisibleWidgetBase
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits param until the control is connected to another parameter; param
  // must outlive that. Loops.
  explicit CGUIInvisibleParamButton(Param& param) : m_control(param) {}

  CButtonUserControl& GetUserMouseTarget() override { return m_userControl; }
  CButtonUserControl& GetUserKeyboardTarget() override { return m_userControl; }
  Controls::CParamControl& GetControl() { return m_control; }
  // Binds the widget to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return m_control; }
  const CPushableWidgetState& GetPushableState() const { return m_state; }

  // Off: a click at the last position leaves it there.
  void SetLoop(bool loop) { m_userControl.SetLoop(loop); }

private:
  Controls::CParamControl m_control;
  CPushableWidgetState m_state{*this};
  CButtonUserControl m_userControl{CLightWidget::GetUserMouseTarget(), CLightWidget::GetUserKeyboardTarget(), *this,
                                   m_control, m_state};
};

} // namespace Tessel::DataModel::GUIWidgets
