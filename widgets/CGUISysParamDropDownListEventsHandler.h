#pragma once

#include "gui/GUI/IDropDownListEventsHandler.h"

namespace Tessel::DataModel::GUIWidgets {

class CGUISysParamDropDownList;

// Turns the user's choice in a parameter drop-down list into one gesture on
// its parameter.
//
// Threads: the GUI thread.
class CGUISysParamDropDownListEventsHandler : public virtual GUI::IDropDownListEventsHandler
{
public:
  // The list is not owned; it owns this handler.
  explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& list) : m_list(list) {}

  void OnBeginChange() override;
  // Sets the item's position and ends the gesture.
  void OnChange(int index) override;
  void OnEndChange(int index) override;

private:
  CGUISysParamDropDownList& m_list;
};

} // namespace Tessel::DataModel::GUIWidgets
