#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "foundation/Core/TCommand.h"
#include "gui/cocoa/CCheckBoxBase.h"
#include "widgets/CGUISysParamCheckBoxEventsHandler.h"

namespace Tessel::DataModel::GUIWidgets {

// A native check box that shows and sets a parameter through its position:
// checked strictly above one half; a click sets the position to 1 or 0.
// The box follows every position change, and each redraw request brings it
// up to date first, so a box created after the parameter moved starts in
// its state.
//
// Threads: the GUI thread.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Shows param until the control is connected to another parameter; param
  // must outlive that.
  explicit CGUISysParamCheckBox(Param& param);
  ~CGUISysParamCheckBox() override;

  // For the owner that binds, enables or configures it.
  Controls::CParamControl& GetControl() { return m_control; }

  // Copies the parameter's state into the box when they differ, then asks
  // for a redraw.
  void Invalidate() override;

protected:
  GUI::IButtonEventsHandler* GetEventsHandler() override { return &m_eventsHandler; }

private:
  Controls::CParamControl m_control;
  Core::TCommand<GUI::IWidgetBase> m_refreshCommand{this, &GUI::IWidgetBase::Invalidate};
  CGUISysParamCheckBoxEventsHandler m_eventsHandler{*this};
};

} // namespace Tessel::DataModel::GUIWidgets
