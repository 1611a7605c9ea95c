#pragma once

#include "foundation/Core/CCharString.h"
#include "widgets/CGUISysFineEditDialog.h"
#include "widgets/CGUISysStringEditBox.h"

namespace Tessel::DataModel::GUIWidgets {

// The panel in which the user types a string: one edit box that sets the
// string at every keystroke (Escape sets it back).
//
// Threads: the GUI thread.
class CGUISysStringFineEditDialog : public CGUISysFineEditDialog
{
public:
  using StringObject = CGUISysStringEditBox::StringObject;

  // string is not owned and must outlive the dialog; no native window yet.
  explicit CGUISysStringFineEditDialog(StringObject& string);
  ~CGUISysStringFineEditDialog() override;

protected:
  const char* GetEditedName() override { return m_string.GetInfo().GetName(); }
  void KeepOpeningValue() override;
  void RestoreOpeningValue() override;

private:
  CGUISysStringEditBox m_editBox;
  StringObject& m_string;
  Core::CCharString m_openingText;
};

} // namespace Tessel::DataModel::GUIWidgets
