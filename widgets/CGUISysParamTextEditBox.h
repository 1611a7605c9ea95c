#pragma once

#include "datamodel/Controls/CParamTextControl.h"
#include "foundation/Core/THolder.h"
#include "gui/cocoa/CTextEditBoxBase.h"

namespace Tessel::DataModel::GUIWidgets {

// A native edit box that shows a parameter's value as text and sets the
// parameter from the text typed, by default only when editing ends
// (Return, Tab, the loss of focus), so that a half-typed number never
// reaches the parameter. Text that does not start with a number leaves the
// parameter as it was, and the box shows its value again.
//
// The text control is held ahead of the box, which edits through it until
// its own destruction.
//
// Threads: the GUI thread.
class CGUISysParamTextEditBox : private Core::THolder<Controls::CParamTextControl>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
  using Param = Controls::CParamTextControl::EditedParam;

  // Shows param until the control is connected to another parameter; param
  // must outlive that.
  explicit CGUISysParamTextEditBox(Param& param);
  ~CGUISysParamTextEditBox() override;

  // The number format and template of the text, for skins and dialogs.
  Objects::CParamDataToText& GetConverter() { return GetHeld().GetConverter(); }
  // Binds the box to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return GetHeld(); }
};

} // namespace Tessel::DataModel::GUIWidgets
