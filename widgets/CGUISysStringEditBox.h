#pragma once

#include "datamodel/Controls/CStringControl.h"
#include "foundation/Core/THolder.h"
#include "gui/cocoa/CTextEditBoxBase.h"

namespace Tessel::DataModel::GUIWidgets {

// A native edit box over a string object: every keystroke sets the string,
// unless change on type is switched off, when only the end of editing
// does. The string's own changes show in the box.
//
// The string control is held ahead of the box, which edits through it until
// its own destruction.
//
// Threads: the GUI thread.
class CGUISysStringEditBox : private Core::THolder<Controls::CStringControl>, public GUI::Widgets::CTextEditBoxBase
{
public:
  using StringObject = Controls::CStringControl::EditedStringObject;

  // Shows string until the control is connected to another one; string
  // must outlive that.
  explicit CGUISysStringEditBox(StringObject& string);
  ~CGUISysStringEditBox() override;

  // Binds the box to the string a skin names.
  Core::TIConnect<StringObject>& GetConnector() { return GetHeld(); }
};

} // namespace Tessel::DataModel::GUIWidgets
