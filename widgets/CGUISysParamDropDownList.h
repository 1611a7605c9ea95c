#pragma once

#include <memory>

#include "datamodel/Controls/CParamControl.h"
#include "foundation/Core/TCommand.h"
#include "gui/cocoa/CDropDownListWidgetBase.h"
#include "widgets/CGUISysParamDropDownListEventsHandler.h"

namespace Tessel::DataModel::GUIWidgets {

// A native drop-down list over a parameter's position: of n items, item i
// stands for the position i / (n - 1); the only item of a one-item list
// for 0. The owner adds the items. The list shows the item nearest to the
// position (halves up) after every position change and redraw request; a
// list without items shows nothing and changes nothing.
//
// Threads: the GUI thread.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Shows param until the control is connected to another parameter; param
  // must outlive that.
  explicit CGUISysParamDropDownList(Param& param);
  ~CGUISysParamDropDownList() override;

  // For the owner that binds, enables or configures it.
  Controls::CParamControl& GetControl() { return m_control; }

  // Selects the item of the parameter's position, then asks for a redraw.
  void Invalidate() override;

protected:
  GUI::IDropDownListEventsHandler* GetEventsHandler() override { return &m_eventsHandler; }

private:
  Controls::CParamControl m_control;
  CGUISysParamDropDownListEventsHandler m_eventsHandler{*this};
  std::unique_ptr<Core::TCommand<CGUISysParamDropDownList>> m_refreshCommand;
};

} // namespace Tessel::DataModel::GUIWidgets
