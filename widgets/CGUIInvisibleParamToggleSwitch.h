#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "widgets/CInvisibleWidgetBase.h"
#include "widgets/CPushableWidgetState.h"
#include "widgets/CToggleSwitchUserControl.h"

namespace Tessel::DataModel::GUIWidgets {

// The momentary switch without a picture, laid over the skin's artwork: its
// parameter is at the top of its range while the user holds it and back at
// the bottom once let go (CToggleSwitchUserControl says how). Its control
// has two positions, so an integer parameter of many values only takes its
// minimum and maximum.
//
// Threads: the GUI thread.
class CGUIInvisibleParamToggleSwitch : public CInvisibleWidgetBase
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits param until the control is connected to another parameter; param
  // must outlive that.
  explicit CGUIInvisibleParamToggleSwitch(Param& param);

  GUI::IMouseTarget& GetUserMouseTarget() override { return m_userControl; }
  GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_userControl; }
  Controls::CParamControl& GetControl() { return m_control; }
  // Binds the widget to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return m_control; }
  const CPushableWidgetState& GetPushableState() const { return m_state; }

private:
  static constexpr int kPositionsCount = 2;

  Controls::CParamControl m_control;
  CPushableWidgetState m_state{*this};
  CToggleSwitchUserControl m_userControl{CLightWidget::GetUserMouseTarget(), CLightWidget::GetUserKeyboardTarget(),
                                         m_control, m_state};
};

} // namespace Tessel::DataModel::GUIWidgets
