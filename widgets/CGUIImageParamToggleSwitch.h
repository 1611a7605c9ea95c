#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CPushableWidgetState.h"
#include "widgets/CToggleSwitchUserControl.h"

namespace Tessel::DataModel::GUIWidgets {

// The skin's momentary switch: its parameter is at the top of its range
// while the user holds it and back at the bottom once let go
// (CToggleSwitchUserControl says how). Its control has two positions, so an
// integer parameter of many values only takes its minimum and maximum. The
// picture is the state image alone (pushed while held); a change of the
// parameter made elsewhere does not show.
//
// Threads: the GUI thread.
class CGUIImageParamToggleSwitch : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits param until the control is connected to another parameter; param
  // must outlive that.
  explicit CGUIImageParamToggleSwitch(Param& param);
  ~CGUIImageParamToggleSwitch() override;

  CPushableImageWidgetGraphics* GetGraphics() override { return &m_drawer; }
  const CPushableImageWidgetGraphics* GetGraphics() const override { return &m_drawer; }
  GUI::IMouseTarget& GetUserMouseTarget() override { return m_userControl; }
  GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_userControl; }
  Controls::CParamControl& GetControl() { return m_control; }
  // Binds the widget to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return m_control; }

private:
  static constexpr int kPositionsCount = 2;

  Controls::CParamControl m_control;
  CPushableWidgetState m_state{*this};
  CPushableImageWidgetGraphics m_drawer{m_state};
  CToggleSwitchUserControl m_userControl{CLightWidget::GetUserMouseTarget(), CLightWidget::GetUserKeyboardTarget(),
                                         m_control, m_state};
};

} // namespace Tessel::DataModel::GUIWidgets
