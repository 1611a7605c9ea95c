#pragma once

#include "gui/GUI/IButtonEventsHandler.h"

namespace Tessel::DataModel::GUIWidgets {

class CGUISysParamCheckBox;

// Turns a click on a parameter check box into one gesture on its
// parameter.
//
// Threads: the GUI thread.
class CGUISysParamCheckBoxEventsHandler : public virtual GUI::IButtonEventsHandler
{
public:
  // The box is not owned; it owns this handler.
  explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& box) : m_box(box) {}

  // The box has already toggled: its new state goes to the parameter.
  void OnClicked() override;

private:
  CGUISysParamCheckBox& m_box;
};

} // namespace Tessel::DataModel::GUIWidgets
